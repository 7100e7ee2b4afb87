#pragma once
#include <map>
#include <string>
#include <string_view>

#include "data/app/AttributionEvents.h"
#include "framework/core/SceneSingleton.h"

// The attribution service: the game's events under their names, purchases and the ad networks that served an
// advertisement, through the attribution service the settings choose (a local file of JSON lines on the desktop,
// nothing sent off the machine).
class AppsFlyerManager : public SceneSingleton<AppsFlyerManager> {
public:
    void Init() override {}
    // Once: fills the event names from the table and starts the client with the developer key of the settings
    // ("services.attributionKey").
    void AppFlyerInit();
    // The event of that member with the value {"af_param_1": "1"}; nothing before AppFlyerInit, or for a value
    // without a name.
    void SendEvent(APPSFLYER_EVENT event);
    // "af_purchase" with currency, content id, content, quantity and revenue, in that order.
    void SendInappEvent(const std::string& content_id, const std::string& content, const std::string& currency,
                        const std::string& revenue, const std::string& quantity);
    // "af_ads_{0}" of the ad network's name in lower case, carrying "af_param_1" = "1"; nothing for an empty name.
    void SendEventAds(const std::string& ads_name);

    // The event name of a member in the table; empty for a value outside it.
    static std::string_view TokenOf(APPSFLYER_EVENT event);
    // The member's name ("HINT_5"), as a purchase reports its product; empty for a value outside the table.
    static std::string_view MemberName(APPSFLYER_EVENT event);
    // The number of rows of the table.
    static int TokenCount();
    // The store price as the revenue text: digits with a point, whatever the interface language.
    static std::string RevenueText(double price);

    std::map<APPSFLYER_EVENT, std::string> _keyDic;
    bool _isInit = false;
};

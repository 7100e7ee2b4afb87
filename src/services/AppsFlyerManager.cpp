/*
 * Sends the game's attribution events, purchases and served ad networks through the platform's
 * attribution client. The static lookups search the token table directly and work at any time,
 * whereas SendEvent reads a copy of it that AppFlyerInit puts into _keyDic, so before that call it
 * finds no name and sends nothing. Purchases and ad networks carry fixed event names and depend on
 * neither the table nor the init flag.
 */
#include "services/AppsFlyerManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "data/app/AppServices.h"
#include "engine/system/Settings.h"
#include "platform/Attribution.h"
#include "services/AppsFlyerTokens.h"

namespace {

// A binary search, so it relies on the rows being in ascending order of event. lower_bound stops
// at the first row not below the event, which for a value without a row is a later row or the end;
// hence both checks.
const attribution_tokens::Row* FindRow(APPSFLYER_EVENT event) {
    const auto rows = attribution_tokens::Rows();
    const auto it =
        std::lower_bound(rows.begin(), rows.end(), event,
                         [](const attribution_tokens::Row& row, APPSFLYER_EVENT e) { return row.event < e; });
    return it != rows.end() && it->event == event ? &*it : nullptr;
}

}  // namespace

std::string_view AppsFlyerManager::TokenOf(APPSFLYER_EVENT event) {
    const attribution_tokens::Row* row = FindRow(event);
    return row ? row->token : std::string_view();
}

std::string_view AppsFlyerManager::MemberName(APPSFLYER_EVENT event) {
    const attribution_tokens::Row* row = FindRow(event);
    return row ? row->member : std::string_view();
}

int AppsFlyerManager::TokenCount() {
    return static_cast<int>(attribution_tokens::Rows().size());
}

std::string AppsFlyerManager::RevenueText(double price) {
    // to_chars never follows the locale, so "0.99" stays "0.99" under a language that writes "0,99".
    if (!std::isfinite(price) || price < 0) price = 0;
    char text[64];
    // Writes the shortest digits that read back as the same double, so 4.99 gives "4.99" and 5.0
    // gives "5". No terminator is written, so the string is built from the range up to result.ptr.
    // A negative, infinite or NaN price has become 0 by here.
    const auto result = std::to_chars(text, text + sizeof text, price);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("0");
}

void AppsFlyerManager::AppFlyerInit() {
    if (_isInit) return;
    for (const attribution_tokens::Row& row : attribution_tokens::Rows()) _keyDic[row.event] = std::string(row.token);
    // The data room's senders reach the same table through this seam.
    AppServices::SetAttributionEventNames([](APPSFLYER_EVENT event) { return std::string(TokenOf(event)); });
    platform::Attribution& client = platform::Attribution::Current();
    client.Start(engine::Settings::GetString("services.attributionKey"));
    client.SetCustomerUserId(client.DeviceId());
    _isInit = true;
}

void AppsFlyerManager::SendEvent(APPSFLYER_EVENT event) {
    const auto it = _keyDic.find(event);
    // Uses find, because operator[] would add an empty entry for an unknown event.
    if (it == _keyDic.end() || it->second.empty()) return;
    platform::Attribution::Current().SendEvent(it->second, {{"af_param_1", "1"}});
}

void AppsFlyerManager::SendInappEvent(const std::string& content_id, const std::string& content,
                                      const std::string& currency, const std::string& revenue,
                                      const std::string& quantity) {
    platform::Attribution::Current().SendEvent("af_purchase", {{"af_currency", currency},
                                                               {"af_content_id", content_id},
                                                               {"af_content", content},
                                                               {"af_quantity", quantity},
                                                               {"af_revenue", revenue}});
}

void AppsFlyerManager::SendEventAds(const std::string& ads_name) {
    if (ads_name.empty()) return;
    std::string name = ads_name;
    // tolower is undefined for negative values, so each char goes through unsigned char first.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    platform::Attribution::Current().SendEvent("af_ads_" + name, {{"af_param_1", "1"}});
}

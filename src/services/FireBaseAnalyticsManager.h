#pragma once
#include <cstdint>
#include <string>

#include "framework/core/SceneSingleton.h"
#include "platform/Analytics.h"
#include "services/AnalyticsRecords.h"

// The game's only writer of analytics events: it turns the game's records and enums into named events with their
// parameters in a fixed order, through the analytics service the settings choose (platform::Analytics; on the
// desktop a local file of JSON lines). Every sender but SendLog and SetPurchaseLog logs at once, started or not.
class FireBaseAnalyticsManager : public SceneSingleton<FireBaseAnalyticsManager> {
public:
    static constexpr const char* EVENT_WEEKEND_FIRST = "WEEKEND_FIRST";
    static constexpr const char* EVENT_WEEKEND_SECOND = "WEEKEND_SECOND";
    static constexpr const char* EVENT_WEEKEND_THIRD = "WEEKEND_THIRD";
    static constexpr const char* EVENT_WEEKEND_FOURTH = "WEEKEND_FOURTH";
    static constexpr const char* _parameterInappItem = "inapp_item";

    void Init() override {}
    // Once: collection on, the sign-up method property, the sign-up of a new player and the login event.
    void FirebaseAnalyticeInit();

    // AppManager marks a run that created a new user tree; the first SendSignupLog consumes it.
    static bool IsNewUser() { return _isNewUser; }
    static void SetIsNewUser(bool value) { _isNewUser = value; }

    // "sign_up", only while a new player is marked (the mark is cleared first).
    static void SendSignupLog();
    // The id every event reports: the linked account's when signed in to it, else the first signed-in service's,
    // else the player's own id.
    static std::string GetUserId();
    // A new match key: a random UUID, 36 lower-case characters with hyphens.
    static std::string GetPlayGameKey();
    // "yyyy-MM-dd HH:mm:ss UTC" of now, or of UTC ticks.
    static std::string GetNowUTCString();
    static std::string GetDateString(int64_t utcTicks);

    // "game_start"; nothing for a missing record.
    static void SendGameStartLog(const Firebase_Game_Start_Log* log);
    // "game_end" of a match record; false (nothing sent) for a missing record. The caller then drops its record
    // (CardManager::Firebase_GameLong_SendComplete), so a match is reported once.
    static bool SendGameEndLog(const Firebase_Game_Data* data);
    // "buy_log" of a completed purchase: the store product id and the catalogue's price.
    static void SendBuyLog(const std::string& inapp_id, float item_price);
    // The predefined add-payment-info event; only once started.
    static void SetPurchaseLog(const std::string& itemId, double value, const std::string& currency,
                               const std::string& transactionId);
    // "currency_log": a change of stars and blue stars (spending negative) with the balances after it.
    static void SendCurrencyLog(Firebase_Currency_Type log_type, int add_star_yellow, int add_star_blue);
    // The predefined earn and spend events of stars ("star") and blue stars ("bluestar").
    static void SendEarnVirtualCurrencyStar(int earnCount, VIRTUALCURRENCY_PLACEMENT placeMent,
                                            VIRTUALCURRENCY_SOURCE source);
    static void SendEarnVirtualCurrencyBlueStar(int earnCount, VIRTUALCURRENCY_PLACEMENT placeMent,
                                                VIRTUALCURRENCY_SOURCE source);
    static void SendSpendVirtualCurrencyStar(int spendCount, VIRTUALCURRENCY_SPEND_DESCRIPTION itemName);
    static void SendSpendVirtualCurrencyStar(int spendCount, const std::string& itemName);
    static void SendSpendVirtualCurrencyBlueStar(int spendCount, VIRTUALCURRENCY_SPEND_DESCRIPTION itemName);
    // Any named event a caller builds; nothing before the manager has started.
    static void SendLog(const std::string& eventName, const platform::AnalyticsParameters& parameters);

    bool _isInit = false;

private:
    static inline bool _isNewUser = false;
};

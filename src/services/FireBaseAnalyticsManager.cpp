/*
 * Turns game state and match records into analytics events, each a name with a parameter list, and
 * hands them to the platform's analytics client through the local Log. The senders add what their
 * callers don't supply, such as the user id, the current restaurant and menu, the UTC time and the
 * star balances, read at the moment of sending. FirebaseAnalyticeInit switches collection on and
 * reports sign-up and login. SetPurchaseLog and SendLog drop their event until that has finished,
 * while the other senders log without checking it.
 */
#include "services/FireBaseAnalyticsManager.h"

#include <array>
#include <cstdio>
#include <random>

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/user/UserEnums.h"
#include "data/user/UserInfoData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "data/user/UserSystemData.h"
#include "engine/timing/Clock.h"

namespace {

using platform::AnalyticsParameters;

// The analytics service's own names for its predefined events and parameters.
constexpr const char* kEventLogin = "login";
constexpr const char* kEventAddPaymentInfo = "add_payment_info";
constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
constexpr const char* kParamVirtualCurrencyName = "virtual_currency_name";
constexpr const char* kParamValue = "value";
constexpr const char* kParamItemName = "item_name";
constexpr const char* kParamCurrency = "currency";
constexpr const char* kParamTransactionId = "transaction_id";
constexpr const char* kUserPropertySignUpMethod = "sign_up_method";
constexpr const char* kSignUpMethod = "Google";
constexpr const char* kVirtualCurrencyCode = "USD";

#if defined(__ANDROID__)
// Sent as "store_cd" of "buy_log"; chosen at build time, "G" for Android builds and "A" for the
// rest.
constexpr const char* kStoreCode = "G";
#else
constexpr const char* kStoreCode = "A";
#endif

// Has no check of _isInit, which lets FirebaseAnalyticeInit send the sign-up event before it sets
// that flag. A sender that must wait for the start has to test the flag itself.
void Log(const std::string& name, const AnalyticsParameters& parameters) {
    platform::Analytics::Current().LogEvent(name, parameters);
}

// The restaurant shown in the tower and its current menu, as "era" and "stage".
struct Place {
    int era = 0;
    int stage = 0;
};
// The menu index counts from 0 and the reported stage from 1, so index 0 goes out as stage 1. Both
// values follow the tower at the time of the call, so an event sent later reports the place shown
// then.
Place CurrentPlace() {
    ITowerView& tower = AppServices::Tower();
    return {tower.CurrentCookStoreId(), tower.CurrentCookMenuIndex() + 1};
}

// May be null, so the helpers and senders here test it and fall back to 0, an empty string or "L"
// instead of failing.
AppManager* App() {
    return AppManager::Existing();
}

// "L" is also the answer when there is no app or no option data yet.
std::string Hand() {
    AppManager* app = App();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    return option && option->card_pos == CardPos::Right ? "R" : "L";
}

// Games played in the draw mode.
int PlayedGames(bool threeCards) {
    AppManager* app = App();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    if (!play) return 0;
    return threeCards ? play->total3CardGameCount : play->totalGameCount;
}

// Looks a name up by the enum's number, so an array must list its names in the order of the
// values, without gaps. The cast to size_t turns a negative value into a huge index, so one
// comparison covers both ends: with 23 names, 22 gives the last one, while 23 and -1 give "".
template <class Enum, size_t N>
const char* NameOf(Enum value, const std::array<const char*, N>& names) {
    const auto index = static_cast<size_t>(value);
    return index < N ? names[index] : "";
}

// Shared by both star currencies, so their earn events carry the same parameters. The count is
// widened to int64_t, and a placement or source outside its enum goes out as an empty string.
void Earn(const char* currency, int count, VIRTUALCURRENCY_PLACEMENT placement, VIRTUALCURRENCY_SOURCE source) {
    Log(kEventEarnVirtualCurrency, {{kParamVirtualCurrencyName, std::string(currency)},
                                    {kParamValue, int64_t{count}},
                                    {"placement", std::string(EnumName(placement))},
                                    {"source", std::string(EnumName(source))},
                                    {kParamCurrency, std::string(kVirtualCurrencyCode)}});
}

// Takes the item name as text, which lets the enum overloads and the free-text overload share it.
void Spend(const char* currency, int count, const std::string& itemName) {
    Log(kEventSpendVirtualCurrency, {{kParamVirtualCurrencyName, std::string(currency)},
                                     {kParamValue, int64_t{count}},
                                     {kParamItemName, itemName},
                                     {kParamCurrency, std::string(kVirtualCurrencyCode)}});
}

}  // namespace

// The size is written out, so a new enum member needs both a larger number and its name at the
// matching position. A larger number alone would leave a null pointer at the end, which
// std::string must not be built from.
const char* EnumName(Firebase_Currency_Type value) {
    static constexpr std::array<const char*, 23> kNames = {"stage",         "restaurant_reward",
                                                           "store_free_rv", "inapp",
                                                           "deck",          "table",
                                                           "lucky_spin",    "bravik",
                                                           "achieve",       "double_coin",
                                                           "mission",       "continue_win",
                                                           "attendance",    "daily",
                                                           "coupon",        "ribbon",
                                                           "update",        "share_fb",
                                                           "menu_clear",    "restaurant_clear",
                                                           "bear",          "ribbon_retry",
                                                           "weekend"};
    return NameOf(value, kNames);
}

// The spelling follows the enum members exactly, including the capital in "card_Effect", because
// these texts are what the events carry.
const char* EnumName(VIRTUALCURRENCY_PLACEMENT value) {
    static constexpr std::array<const char*, 17> kNames = {
        "game_clear",      "game_clear_combo", "card_Effect",       "card_package", "item_shop",
        "super_sale",      "daily_mission",    "achievement",       "attend",       "push",
        "restaurant",      "weekend",          "resmanager_refund", "menu_clear",   "restaurant_clear",
        "special_package", "ultimate_package"};
    return NameOf(value, kNames);
}

const char* EnumName(VIRTUALCURRENCY_SOURCE value) {
    static constexpr std::array<const char*, 2> kNames = {"free", "iap"};
    return NameOf(value, kNames);
}

const char* EnumName(VIRTUALCURRENCY_SPEND_DESCRIPTION value) {
    static constexpr std::array<const char*, 11> kNames = {
        "card_purchase",  "table_purchase",  "ribbon_level1", "ribbon_level2", "ribbon_level3", "hire_manager",
        "lucky_roulette", "keep_winsinarow", "ads_bear",      "result_double", "ribbon_retry"};
    return NameOf(value, kNames);
}

void FireBaseAnalyticsManager::FirebaseAnalyticeInit() {
    if (_isInit) return;
    platform::Analytics& analytics = platform::Analytics::Current();
    // Collection goes on first, ahead of the user property and the two events that follow.
    analytics.SetCollectionEnabled(true);
    analytics.SetUserProperty(kUserPropertySignUpMethod, kSignUpMethod);
    SendSignupLog();
    analytics.LogEvent(kEventLogin, {});
    // Set last, so SetPurchaseLog and SendLog let nothing through until the sign-up and login
    // events have been handed over.
    _isInit = true;
}

void FireBaseAnalyticsManager::SendSignupLog() {
    if (!_isNewUser) return;
    // Cleared before sending, so a further call does not report the same sign-up again.
    _isNewUser = false;
    Log("sign_up", {{"user_id", GetUserId()}, {"reg_dt", GetNowUTCString()}, {"method", std::string(kSignUpMethod)}});
}

// Picks the id in three steps: the account the player's record is linked to, then whichever
// account is logged in, then the game's own uid. Each lambda returns an empty string when its
// service is not logged in, and empty means "try the next". The id can therefore change between
// events when the player logs in or out.
std::string FireBaseAnalyticsManager::GetUserId() {
    AppManager* app = App();
    const UserSystemData* system = app ? app->UserSystem() : nullptr;
    const ISignInServices& accounts = AppServices::SignIn();
    const auto facebook = [&] { return accounts.IsFacebookLogedIn() ? accounts.FacebookUserId() : std::string(); };
    const auto apple = [&] { return accounts.IsAppleLogin() ? accounts.AppleUserID() : std::string(); };
    const auto games = [&] { return accounts.IsLogin() ? accounts.UserID() : std::string(); };

    std::string linked;
    // Without system data the player counts as unlinked, and linked stays empty.
    switch (system ? system->syncPlatform : PLATFORM_KIND::NONE) {
        case PLATFORM_KIND::NONE:
            break;
        case PLATFORM_KIND::FACEBOOK:
            linked = facebook();
            break;
        case PLATFORM_KIND::AppleLogin:
            linked = apple();
            break;
        default:  // the game services, and any other value a stored record holds
            linked = games();
            break;
    }
    if (!linked.empty()) return linked;
    // Reached when no link is set or the linked service gave no id. The order decides between
    // several logins: a record linked to Apple with Apple logged out, but both Facebook and the
    // game services logged in, reports the Facebook id.
    for (const auto& candidate : {facebook(), apple(), games()})
        if (!candidate.empty()) return candidate;
    const UserInfoData* info = app ? app->UserInfo() : nullptr;
    // The last resort; empty when the user data is not there, so callers may send an empty
    // user_id.
    return info ? info->uid : std::string();
}

// Builds a random version 4 UUID as text from two 64-bit halves: high supplies the first three
// groups (8, 4 and 4 digits), low the last two (4 and 12). Nothing is stored here, so a caller
// that needs the same key at the start and the end of a match has to keep it.
std::string FireBaseAnalyticsManager::GetPlayGameKey() {
    // The system's own source, not the game's seeded generator: a key drawn from that would be predictable from
    // the seed, and drawing it would move the deals and prizes that follow.
    std::random_device device;
    // random_device yields 32-bit values, so two draws are joined for each half. The first is
    // widened before the shift, since shifting a 32-bit value by 32 is undefined.
    const auto draw64 = [&device] { return (uint64_t{device()} << 32) | uint64_t{device()}; };
    uint64_t high = draw64();
    uint64_t low = draw64();
    // Bits 12 to 15 of high are the first digit of the third group. Low bits of 0xABCD become
    // 0x0BCD after the mask and 0x4BCD after the OR, so that group prints as "4bcd".
    high = (high & ~uint64_t{0xF000}) | uint64_t{0x4000};          // version 4
    // Clears the top two bits of low and sets the highest, which leaves binary 10 followed by two
    // random bits. A top digit of 0xF becomes 0x3 and then 0xB, so the fourth group starts with 8,
    // 9, a or b.
    low = (low & ~(uint64_t{0xC} << 60)) | (uint64_t{0x8} << 60);  // the RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminator.
    char text[37];
    // The casts make each argument the exact type its format reads, as a variadic call does not
    // convert them. The shifts and masks keep every group within its width; the last mask leaves
    // 48 bits, which is 12 digits.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

std::string FireBaseAnalyticsManager::GetNowUTCString() {
    return GetDateString(engine::Clock::Current().NowUtc());
}

std::string FireBaseAnalyticsManager::GetDateString(int64_t utcTicks) {
    // A negative tick count is treated as 0, so the conversion gets no time before the start of
    // the tick scale.
    const engine::DateTime t = engine::ToDateTime(utcTicks < 0 ? 0 : utcTicks);
    // The text takes 23 characters with a four-digit year, plus the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// Sends the record just as the caller filled it. Unlike SendGameEndLog it looks nothing up, so the
// user id, place, counts and hand must already be set.
void FireBaseAnalyticsManager::SendGameStartLog(const Firebase_Game_Start_Log* log) {
    if (!log) return;
    Log("game_start", {{"user_id", log->user_id},
                       {"start_dt", log->start_dt},
                       {"play_key", log->play_key},
                       {"era", int64_t{log->era}},
                       {"stage", int64_t{log->stage}},
                       {"Deck_No", int64_t{log->Deck_No}},
                       {"PS", int64_t{log->PS}},
                       {"game_mode", int64_t{log->game_mode}},
                       {"point_own", int64_t{log->point_own}},
                       {"hand", log->hand}});
}

// Combines the pending match record with values read now. The key, end time, score and item counts
// come from the record; the user id, era, stage, PS and hand come from the current state. If the
// record is sent some time after the match, these describe the moment of sending. Returns false
// only for a null record; true means the event was handed to the client, not that it was
// delivered.
bool FireBaseAnalyticsManager::SendGameEndLog(const Firebase_Game_Data* data) {
    if (!data) return false;
    const bool three = data->game_mode == GameMode::Three;
    const Place place = CurrentPlace();
    Firebase_Game_End_Log end;
    end.play_key = data->play_key;
    end.user_id = GetUserId();
    end.end_dt = GetDateString(data->end_dt);
    end.era = place.era;
    end.stage = place.stage;
    end.Deck_No = data->game_no;
    end.TS = data->play_time;
    end.complete = data->game_win ? "C" : "F";
    // Any mode other than Three is reported as 1.
    end.game_mode = three ? 3 : 1;
    // Reads the counter of the same draw mode as it stands at this call, so whether it includes
    // this match depends on when the caller raises it.
    end.PS = PlayedGames(three);
    end.get_point = data->get_point;
    end.point_own = data->own_point;
    end.get_star = data->get_star;
    end.total_action = data->total_action;
    end.Item_M = data->item_magic;
    end.Item_S = data->item_suffle;
    end.Item_H = data->item_hint;
    end.Item_U = data->item_undo;
    end.Ad_gift = data->ad_gift;
    end.Ad_pointdouble = data->ad_double ? 1 : 0;
    end.hand = Hand();
    Log("game_end", {{"user_id", end.user_id},
                     {"end_dt", end.end_dt},
                     {"play_key", end.play_key},
                     {"era", int64_t{end.era}},
                     {"stage", int64_t{end.stage}},
                     {"Deck_No", int64_t{end.Deck_No}},
                     {"PS", int64_t{end.PS}},
                     {"TS", int64_t{end.TS}},
                     {"complete", end.complete},
                     {"game_mode", int64_t{end.game_mode}},
                     {"get_point", int64_t{end.get_point}},
                     {"point_own", int64_t{end.point_own}},
                     {"get_star", int64_t{end.get_star}},
                     {"total_action", int64_t{end.total_action}},
                     {"Item_M", int64_t{end.Item_M}},
                     {"Item_S", int64_t{end.Item_S}},
                     {"Item_H", int64_t{end.Item_H}},
                     {"Item_U", int64_t{end.Item_U}},
                     {"Ad_gift", int64_t{end.Ad_gift}},
                     {"Ad_pointdouble", int64_t{end.Ad_pointdouble}},
                     {"hand", end.hand}});
    return true;
}

void FireBaseAnalyticsManager::SendBuyLog(const std::string& inapp_id, float item_price) {
    const Place place = CurrentPlace();
    // Filled by position, in the order Firebase_Buy_Log declares its members. The first four are
    // all strings, so swapping two of them there would still compile and send values under the
    // wrong names.
    Firebase_Buy_Log buy{GetUserId(), GetNowUTCString(), kStoreCode, inapp_id, item_price, place.era, place.stage};
    Log("buy_log", {{"user_id", buy.user_id},
                    {"crt_dt", buy.crt_dt},
                    {"store_cd", buy.store_cd},
                    {"inapp_id", buy.inapp_id},
                    {"price", double{buy.price}},
                    {"era", int64_t{buy.era}},
                    {"stage", int64_t{buy.stage}}});
}

void FireBaseAnalyticsManager::SetPurchaseLog(const std::string& itemId, double value, const std::string& currency,
                                              const std::string& transactionId) {
    const FireBaseAnalyticsManager* self = Existing();
    // Before the start has finished the purchase is dropped, not queued for later.
    if (!self || !self->_isInit) return;
    Log(kEventAddPaymentInfo, {{_parameterInappItem, itemId},
                               {kParamTransactionId, transactionId},
                               {kParamCurrency, currency},
                               {kParamValue, value}});
}

// The deltas are the caller's numbers, while the balances are read here. They include the change
// only if the caller applied it before this call: with 100 stars and a gain of 20, cur_yellowstar
// is 120 when sent after the change and 100 when sent before it. Without item data both balances
// go out as 0.
void FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type log_type, int add_star_yellow,
                                               int add_star_blue) {
    AppManager* app = App();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    const Place place = CurrentPlace();
    Log("currency_log", {{"user_id", GetUserId()},
                         {"delta_dt", GetNowUTCString()},
                         {"era", int64_t{place.era}},
                         {"stage", int64_t{place.stage}},
                         {"cur_bluestar", int64_t{item ? item->_blueStar : 0}},
                         {"delta_bluestar", int64_t{add_star_blue}},
                         {"cur_yellowstar", int64_t{item ? item->star : 0}},
                         {"delta_yellowstar", int64_t{add_star_yellow}},
                         {"in_out", std::string(EnumName(log_type))}});
}

void FireBaseAnalyticsManager::SendEarnVirtualCurrencyStar(int earnCount, VIRTUALCURRENCY_PLACEMENT placeMent,
                                                           VIRTUALCURRENCY_SOURCE source) {
    // The currency text must stay the same as in the spend events, or earned and spent stars would
    // be counted as different currencies.
    Earn("star", earnCount, placeMent, source);
}

void FireBaseAnalyticsManager::SendEarnVirtualCurrencyBlueStar(int earnCount, VIRTUALCURRENCY_PLACEMENT placeMent,
                                                               VIRTUALCURRENCY_SOURCE source) {
    Earn("bluestar", earnCount, placeMent, source);
}

void FireBaseAnalyticsManager::SendSpendVirtualCurrencyStar(int spendCount,
                                                            VIRTUALCURRENCY_SPEND_DESCRIPTION itemName) {
    // A value outside the enum is sent with an empty item name.
    Spend("star", spendCount, EnumName(itemName));
}

void FireBaseAnalyticsManager::SendSpendVirtualCurrencyStar(int spendCount, const std::string& itemName) {
    // Takes an item name that has no enum member and sends it unchanged.
    Spend("star", spendCount, itemName);
}

void FireBaseAnalyticsManager::SendSpendVirtualCurrencyBlueStar(int spendCount,
                                                                VIRTUALCURRENCY_SPEND_DESCRIPTION itemName) {
    Spend("bluestar", spendCount, EnumName(itemName));
}

// Passes an event built elsewhere on unchanged. As with SetPurchaseLog, a call made without a
// manager or before its start has finished is dropped silently.
void FireBaseAnalyticsManager::SendLog(const std::string& eventName, const platform::AnalyticsParameters& parameters) {
    const FireBaseAnalyticsManager* self = Existing();
    if (!self || !self->_isInit) return;
    Log(eventName, parameters);
}

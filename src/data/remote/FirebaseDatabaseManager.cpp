/*
 * Carries the remote configuration from the database client's thread into the manager's members
 * and from there into the game's tables. GetConfigData starts the read and its callback merely
 * posts to the inbox; Update drains that on the frame loop, where OnConfigData lets ReadValues
 * fill the members and, after a full read, registers the watch that keeps the weekend rate
 * current. RefreshData then writes what was read over the tables, and CheckMailBox sums the mails
 * into one gift. Init has to run first, since it creates the inbox the callbacks capture.
 */
#include "data/remote/FirebaseDatabaseManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <utility>
#include <variant>

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/remote/RemoteConfigRanges.h"
#include "data/tables/DataManager.h"
#include "data/user/UserEventRecords.h"
#include "engine/backend/Text.h"
#include "engine/objects/World.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "framework/core/Extensions.h"
#include "framework/serial/JsonRecord.h"
#include "platform/database/RealtimeDatabase.h"

namespace {

// Declared ahead of the other constants because the inbox filters on it; the full read and the
// change handler use the same key.
constexpr std::string_view kWeekendEventRate = "WEEKENDEVENTRATE";

}  // namespace

// What the database client's thread hands to the frame loop. Change events are bounded: a server that floods the
// watch must not grow the queue or make one frame read thousands of values, and only the events the manager acts
// on are kept at all.
struct FirebaseDatabaseManager::Inbox {
    using Item = std::variant<platform::ReadResult, platform::ChildEvent>;
    // Counts the change events held between two drains. If 20 arrive within one frame, the first
    // 16 are queued and 4 are merely counted as refused.
    static constexpr size_t MaxPendingChanges = 16;

    // Read results are not bounded: each one answers a GetConfigData call, and dropping it would
    // leave _getConfigData false with the completion handler uncalled.
    void Post(platform::ReadResult result) {
        std::lock_guard lock(mutex);
        items.emplace_back(std::move(result));
    }
    void Post(platform::ChildEvent change) {
        // Tested before the lock is taken, so a change to another child of the branch neither uses
        // up a slot nor makes the frame loop wait.
        if (change.error.empty() && change.snapshot.Key() != kWeekendEventRate) return;
        std::lock_guard lock(mutex);
        if (pendingChanges >= MaxPendingChanges) {
            ++refusedChanges;
            return;
        }
        ++pendingChanges;
        items.emplace_back(std::move(change));
    }
    // The items in arrival order, and how many change events were left out since the last call.
    std::vector<Item> Take(size_t& refused) {
        // The list and both counters are taken under one lock, so an event posted meanwhile counts
        // wholly for this drain or wholly for the next. The caller works on the returned list
        // after the lock is released, and the database thread does not wait while values are
        // parsed.
        std::lock_guard lock(mutex);
        refused = std::exchange(refusedChanges, 0);
        pendingChanges = 0;
        return std::exchange(items, {});
    }

    // Guards items, pendingChanges and refusedChanges; floodedFrames is touched by DrainInbox
    // alone and needs no lock.
    std::mutex mutex;
    std::vector<Item> items;
    // Change events in items; read results are left out, so this can be smaller than items.size().
    size_t pendingChanges = 0;
    size_t refusedChanges = 0;
    size_t floodedFrames = 0;  // the frame loop's own
};

namespace {

constexpr std::string_view kCommon = "COMMON";

// The conversions of a scalar's text form; blank text converts to nothing.
std::optional<int> IntOf(std::string_view text) {
    if (StringExtension::Trim(text).empty()) return std::nullopt;
    return StringExtension::ToInt(text);
}

std::optional<float> FloatOf(std::string_view text) {
    if (StringExtension::Trim(text).empty()) return std::nullopt;
    const auto value = StringExtension::ToFloat(text);
    // NaN or an infinity would poison every sum and timer it reaches.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Accepts the two words in any letter case with blanks around them. Other spellings such as "1" or
// "yes" convert to nothing, which makes the reader answer false and ends the read.
std::optional<bool> BoolOf(std::string_view text) {
    const std::string_view word = StringExtension::Trim(text);
    const auto is = [word](std::string_view expected) { return engine::EqualsAsciiIgnoreCase(word, expected); };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

// A value the tree holds but that lies outside its range: the field keeps what it had and the read goes on.
void Refuse(std::string_view path, std::string_view why) {
    engine::Log::Warning("remote configuration: " + std::string(path) + " " + std::string(why) +
                         "; the value is not taken");
}

// The tree's values, one child path at a time. Every reader answers false, leaving the field as it was, when
// the value is missing or does not convert. A value that converts but lies outside its range (RemoteConfigRanges.h)
// also leaves the field as it was, with one log line, and answers true: the read goes on.
class TreeReader {
public:
    explicit TreeReader(const platform::DataSnapshot& config) : _config(config) {}

    // An index of 0 or more addresses an element below the key, -1 the key itself. The value goes
    // through a local, so a refused number cannot touch the field.
    bool Int(std::string_view branch, std::string_view key, int& out, IntRange range, int index = -1) const {
        int value = 0;
        if (!Scalar(branch, key, index, value, IntOf)) return false;
        if (range.Holds(value)) {
            out = value;
        } else {
            Refuse(Path(branch, key, index), "= " + remote_range::Describe(value, range));
        }
        return true;
    }
    bool Float(std::string_view branch, std::string_view key, float& out, FloatRange range, int index = -1) const {
        float value = 0;
        if (!Scalar(branch, key, index, value, FloatOf)) return false;
        if (range.Holds(value)) {
            out = value;
        } else {
            Refuse(Path(branch, key, index), "= " + remote_range::Describe(value, range));
        }
        return true;
    }
    bool Bool(std::string_view branch, std::string_view key, bool& out) const {
        return Scalar(branch, key, -1, out, BoolOf);
    }
    bool String(std::string_view branch, std::string_view key, std::string& out) const {
        std::optional<std::string> value;
        // The optional overload answers true with nothing in value when the text was too long; out
        // then keeps its old text and the read still goes on.
        if (!String(branch, key, value)) return false;
        if (value) out = std::move(*value);
        return true;
    }
    bool String(std::string_view branch, std::string_view key, std::optional<std::string>& out) const {
        std::string value;
        // This conversion cannot fail, so an empty text counts as a value and replaces the field;
        // false here means that the child has no text.
        if (!Scalar(branch, key, -1, value, [](std::string_view text) { return std::optional<std::string>(text); }))
            return false;
        if (value.size() <= remote_range::kMaxTextLength) {
            out = std::move(value);
        } else {
            Refuse(Path(branch, key), "is " + std::to_string(value.size()) + " characters long");
        }
        return true;
    }

    // The raw JSON of a child, std::nullopt when it is missing.
    std::optional<std::string> Raw(std::string_view path) const { return _config.Child(path).GetRawJsonValue(); }

    // A structured value read from the child's raw JSON by the JSON reader.
    template <class T>
    bool Json(std::string_view path, T& out) const {
        const auto raw = Raw(path);
        return raw && Parse(*raw, out);
    }
    // The same, taken only when `problem` (one of remote_range::Problem) finds all of it in range.
    template <class T, class Problem>
    bool Json(std::string_view path, T& out, Problem problem) const {
        // Read into a fresh value, because out must stay whole if the check refuses it. Unreadable
        // JSON answers false and stops the read, while a refused value answers true.
        T value{};
        if (!Json(path, value)) return false;
        TakeChecked(path, std::move(value), problem, out);
        return true;
    }

    // Static and separate from Json so that a caller who has already fetched and parsed the raw
    // text, as for the menu prices, gets the same check and log line.
    template <class T, class Problem>
    static void TakeChecked(std::string_view path, T value, Problem problem, T& out) {
        if (auto why = problem(Contents(value))) {
            Refuse(path, *why);
            return;
        }
        out = std::move(value);
    }

    // Chosen for optional fields: the plain type is parsed first, so a failure leaves an earlier
    // value in place instead of emptying the field, and success always leaves it filled.
    template <class T>
    static bool Parse(std::string_view raw, std::optional<T>& out) {
        T value;
        if (!Parse(raw, value)) return false;
        out = std::move(value);
        return true;
    }
    template <class T>
    static bool Parse(std::string_view raw, T& out) {
        // Two things can fail, the text as JSON and the JSON as a T; out is assigned after both
        // have succeeded.
        const auto json = JsonRecord::Parse(raw);
        if (!json) return false;
        auto value = JsonRecord::FromJson<T>(*json);
        if (!value) return false;
        out = std::move(*value);
        return true;
    }

    // Path("COMMON", "DailyRewardCoin", 2) gives "COMMON/DailyRewardCoin/2"; with the default
    // index the last part is left off.
    static std::string Path(std::string_view branch, std::string_view key, int index = -1) {
        std::string path(branch);
        path += '/';
        path += key;
        if (index >= 0) path += "/" + std::to_string(index);
        return path;
    }

private:
    template <class T>
    static const T& Contents(const T& value) {
        return value;
    }
    template <class T>
    static const T& Contents(const std::optional<T>& value) {
        // Dereferenced without a test: TakeChecked is reached after a successful Parse, which has
        // filled the optional.
        return *value;
    }

    // The common path of the scalar readers: fetch the text, convert it, then assign. Convert
    // returns an optional, and an empty one leaves out untouched just as missing text does.
    template <class T, class Convert>
    bool Scalar(std::string_view branch, std::string_view key, int index, T& out, Convert convert) const {
        const std::string path = Path(branch, key, index);
        const auto text = _config.Child(path).ValueText();
        if (!text) return false;
        auto value = convert(*text);
        if (!value) return false;
        out = std::move(*value);
        return true;
    }

    // Borrowed, not copied: the snapshot has to outlive the reader, which ReadValues ensures by
    // keeping the reader local.
    const platform::DataSnapshot& _config;
};

}  // namespace

void FirebaseDatabaseManager::Init() {
    // Shared with the callbacks, which hold the inbox and not this manager: one that fires after
    // the manager is gone still posts into live memory.
    _inbox = std::make_shared<Inbox>();
    _marketUrl = engine::Settings::GetString("links.market");
    _quenmarkPage = engine::Settings::GetString("links.moreGamesPage");
    _fbShareUrl = engine::Settings::GetString("links.shareVideo");
    // Hands over the local setting at once, so that AppManager has an address even if the remote
    // read is skipped or fails; ReadValues replaces it later.
    if (AppManager* app = AppManager::Existing()) app->SetMarketUrl(_marketUrl);
}

void FirebaseDatabaseManager::FirebaseDataInit() {
    // May be called repeatedly: it does nothing once the root is taken, and an offline call
    // changes nothing, so a later one can still succeed.
    if (_isInit || !AppManager::IsNetworkConnected()) return;
    const std::string url = engine::Settings::GetString("services.realtimeDatabaseUrl");
    // The address is set before InitializeFirebase takes the root; an empty setting leaves the
    // client's address as it is.
    if (!url.empty()) platform::RealtimeDatabase::Current()->SetDatabaseUrl(url);
    InitializeFirebase();
}

void FirebaseDatabaseManager::InitializeFirebase() {
    const AppManager* app = AppManager::Existing();
    if (!_root && app && app->_isCompleteDependency) _root = platform::RealtimeDatabase::Current();
    // Only a taken root counts: a call before the dependency check leaves the next call free to take it.
    _isInit = _root != nullptr;
}

// Ends in one of two ways. Either a read is started and completion follows from a later Update, or
// no read is possible and the completion handler runs inside this call, so callers must set
// onCompleteConfigData beforehand.
void FirebaseDatabaseManager::GetConfigData() {
    _getConfigData = false;
    const bool online = AppManager::IsNetworkConnected();
    // Second chance for a root that an earlier call could not take, being offline or ahead of the
    // dependency check.
    if (online && !_root) FirebaseDataInit();
    const AppManager* app = AppManager::Existing();
    if (online && _root && app && app->_isCompleteDependency) {
        // The callback may run on the client's thread, so it touches nothing but the inbox.
        _root->GetValueAsync(std::string(kConfigNode),
                             [inbox = _inbox](platform::ReadResult result) { inbox->Post(std::move(result)); });
        return;
    }
    // The skipped read counts as finished, so whoever waits on the flag goes on with the values
    // already in the members.
    _getConfigData = true;
    if (onCompleteConfigData) onCompleteConfigData();
}

void FirebaseDatabaseManager::OnConfigData(const platform::ReadResult& result) {
    // A result that arrives after the read has ended is not read in. With two GetConfigData calls
    // before one drain, the first result fills the members and the second merely calls the handler
    // again.
    if (_getConfigData) {
        if (onCompleteConfigData) onCompleteConfigData();
        return;
    }
    _successGetFirebaseData = !result.faulted;
    // Both flags tell that the database answered, not that every value was taken: ReadValues may
    // still stop part way, and then the watch is not added.
    if (!result.faulted) {
        isCompleteGetConfig = true;
        if (ReadValues(result.snapshot)) AddCommonWatch();
    }
    // Set before the handler runs, so that the handler already sees the read as finished.
    _getConfigData = true;
    if (onCompleteConfigData) onCompleteConfigData();
}

// Members are written as the read advances and are not rolled back. If COMMON/BravikTime is
// missing, _blueStarCost already has its remote value while _threeCardBonus and everything after
// it keep what they had. A new key placed early can therefore cut off all later ones on a tree
// that lacks it.
bool FirebaseDatabaseManager::ReadValues(const platform::DataSnapshot& config) {
    namespace range = remote_range;
    const TreeReader tree(config);
    const std::string_view os = _os;
    const std::string_view common = kCommon;

    if (!tree.String(os, "MarketUrl", _marketUrl)) return false;
    // Passed on right away, so a stop further down does not hold the address back.
    if (AppManager* app = AppManager::Existing()) app->SetMarketUrl(_marketUrl);

    if (!tree.Int(common, "DailyMissionReward", _dailyMissionRewardCount, range::kItemCount) ||
        !tree.Int(common, "DailyMissionStar", _dailyMissionStarCount, range::kStarReward) ||
        !tree.Int(common, "WInsInARowReward", _winsInARowRewardCount, range::kStarReward) ||
        !tree.Int(common, "RotateOrEmpty", _coin1, range::kScoreStep) ||
        !tree.Int(common, "UpToResult", _coin2, range::kScoreStep) ||
        !tree.Int(common, "DownFromWaste", _coin3, range::kScoreStep) ||
        !tree.Int(common, "AppearOneCircle", _coin4, range::kScoreStep) ||
        !tree.Int(common, "ComboComplete", _coin5, range::kScoreStep) ||
        !tree.Int(common, "UltimateBluestar", _ultimateBlueStar, range::kBlueStarReward) ||
        !tree.Int(common, "SpecialBluestar", _specialBlueStar, range::kBlueStarReward) ||
        !tree.Int(common, "CardPackageBluestar", _cardPackageBlueStar, range::kBlueStarReward) ||
        !tree.Int(common, "BlueStarCost", _blueStarCost, range::kBlueStarPrice) ||
        !tree.Int(common, "BlueStarRefund", _blueStarRefund, range::kBlueStarRefund) ||
        !tree.Int(common, "FreeBlueStarRewardCount", _freeBlueStarRewardCount, range::kBlueStarReward) ||
        !tree.Int(common, "FreeBlueStarAdsCount", _freeBlueStarAdsCount, range::kAdCount) ||
        !tree.Int(common, "ResultBluestarBonus", _resultBluestarBonus, range::kBlueStarReward) ||
        !tree.Int(common, "BravikTime", _bravikTime, range::kHireMinutes) ||
        !tree.Float(common, "ThreeCardBonus", _threeCardBonus, range::kThreeCardBonus) ||
        !tree.Int(common, "FirstItemCount", _firstItemCount, range::kItemCount))
        return false;
    // A refund above the price would pay the player for hiring.
    if (_blueStarRefund > _blueStarCost) {
        // The separate ranges cannot relate two fields, so the values now in force are compared,
        // whichever of them came from the tree. With a price of 1 and a refund still at its
        // default 2, the refund becomes 1.
        Refuse(TreeReader::Path(common, "BlueStarRefund"),
               "= " + std::to_string(_blueStarRefund) + " is more than the price " + std::to_string(_blueStarCost));
        _blueStarRefund = _blueStarCost;
    }

    // The array's size decides how many elements are asked for: here 0, 1 and 2 must all exist,
    // and further remote elements are ignored. The same holds for the two loops below.
    for (int i = 0; i < static_cast<int>(_gameCountFullBanner.size()); ++i) {
        if (!tree.Int(os, "GameCountFullBanner", _gameCountFullBanner[static_cast<size_t>(i)], range::kGamesBetweenAds,
                      i))
            return false;
    }
    for (int i = 0; i < static_cast<int>(_dailyRewardCoin.size()); ++i) {
        if (!tree.Int(common, "DailyRewardCoin", _dailyRewardCoin[static_cast<size_t>(i)], range::kCoinReward, i))
            return false;
    }
    for (int i = 0; i < static_cast<int>(_balloonAppearTime.size()); ++i) {
        if (!tree.Float(common, "BalloonAppearTime", _balloonAppearTime[static_cast<size_t>(i)], range::kBalloonGap, i))
            return false;
    }

    if (!tree.Float(common, "BalloonFirstAppearTime", _balloonFirstAppearTime, range::kBalloonFirst) ||
        !tree.Float(common, "BalloonStayTime", _balloonStayTime, range::kBalloonStay) ||
        !tree.Int(common, "BalloonCount", _balloonCount, range::kAdCount) ||
        !tree.String(os, "QuenmarkPage", _quenmarkPage) ||
        !tree.Int(common, "CardShopOpen", _cardShopOpen, range::kLobbyVisits) ||
        !tree.Int(common, "CardCollectBonus", _cardCollectBonus, range::kDeckBonus) ||
        !tree.Int(common, "MatchHintCount", _matchHintCount, range::kItemCount) ||
        !tree.String(common, "FBShareUrl", _fbShareUrl))
        return false;

    // Builds a list check for one range. The inner lambda copies the range, since it outlives the
    // parameter it was made from.
    const auto ints = [](IntRange r) { return [r](const std::vector<int>& list) { return range::Problem(list, r); }; };
    const auto floats = [](FloatRange r) {
        return [r](const std::vector<float>& list) { return range::Problem(list, r); };
    };
    // A generic lambda, because the overload of Problem can be picked only when the record type is
    // known; the overloaded name itself could not be passed as an argument.
    const auto records = [](const auto& value) { return range::Problem(value); };

    // The menu prices alone may be left out.
    const std::string menuPricePath = TreeReader::Path(common, "MenuPrice");
    // A missing or empty child skips this block and leaves _menuPrice as it was, but text that is
    // present and does not parse still ends the read.
    if (const auto raw = tree.Raw(menuPricePath); raw && !raw->empty()) {
        std::optional<std::vector<int>> prices;
        if (!TreeReader::Parse(*raw, prices)) return false;
        TreeReader::TakeChecked(menuPricePath, std::move(prices), ints(range::kMenuPrice), _menuPrice);
    }

    if (!tree.Json(TreeReader::Path(common, "CardDeckPrice"), _cardDeckPrice, ints(range::kStarPrice)) ||
        !tree.Json(TreeReader::Path(common, "CardDeckCoinBonus"), _cardDeckCoinBonus, ints(range::kDeckBonus)) ||
        !tree.Json(TreeReader::Path(common, "RestaurantConfig"), _restaurantConfig, records) ||
        !tree.Bool(common, "MailBoxCheck", _mailBoxesCheck))
        return false;
    // Lies beside COMMON, not below it, and is required only when the switch just read is on. With
    // the switch off the mails are not fetched, and CheckMailBox finds nothing unless an earlier
    // read filled them.
    if (_mailBoxesCheck && !tree.Json("MailBox", _mailBoxes, records)) return false;

    if (!tree.Json(TreeReader::Path(common, "Ribbon"), _ribbonData, records) ||
        !tree.Json(TreeReader::Path(common, "TimeBonusMin"), _timeBonusMin, ints(range::kTimeBonusCoins)) ||
        !tree.Json(TreeReader::Path(common, "TimeBonusPercent"), _timeBonusPercent, floats(range::kTimeBonusFactor)) ||
        !tree.Float(common, "FullBannerDelay", _fullBannerDelay, range::kFullBannerDelay) ||
        !tree.Json(TreeReader::Path(common, "DailyMission"), _dailyMission, records) ||
        !tree.Json(TreeReader::Path(common, "LuckyCardEnable"), _luckyCardDay, records) ||
        !tree.Json(TreeReader::Path(common, "LuckySetting"), _luckySetting, records) ||
        !tree.String(os, "AppVersion", AppVersion))
        return false;

    // The rate has its own parser and therefore bypasses Json. An unreadable rate makes the whole
    // read answer false, so no watch is added, although all values above stay taken.
    const std::string ratePath = TreeReader::Path(common, kWeekendEventRate);
    const auto rateJson = tree.Raw(ratePath);
    if (!rateJson) return false;
    auto rate = WeekendEventRate::FromRemoteJson(*rateJson);
    if (!rate) return false;
    TakeWeekendEventRate(ratePath, std::move(*rate));
    return true;
}

// Used by the full read and by the watch, so both apply the same check. The rate is replaced as a
// whole, and the path serves the log line alone.
void FirebaseDatabaseManager::TakeWeekendEventRate(std::string_view path, WeekendEventRate rate) {
    if (const auto why = rate.Problem()) {
        Refuse(path, *why);
        return;
    }
    _weekendEventRate = std::move(rate);
}

void FirebaseDatabaseManager::AddCommonWatch() {
    // A repeated read must not subscribe twice: _commonWatch holds a single handle, and OnDestroy
    // could then release just the later subscription.
    if (_isEventAdded || !_root) return;
    std::string path(kConfigNode);
    path += '/';
    path += kCommon;
    _commonWatch = _root->SubscribeChildChanged(
        std::move(path), [inbox = _inbox](platform::ChildEvent change) { inbox->Post(std::move(change)); });
    _isEventAdded = true;
}

void FirebaseDatabaseManager::ConfigCommonChildChanged(const platform::ChildEvent& change) {
    // Events that carry an error pass the inbox's filter and end here, with the rate in force
    // unchanged.
    if (!change.error.empty() || change.snapshot.Key() != kWeekendEventRate) return;
    // The snapshot is the changed child itself, so its JSON is read directly; the path below is
    // built for the log.
    const auto raw = change.snapshot.GetRawJsonValue();
    if (!raw) return;
    std::string path(kCommon);
    path += '/';
    path += kWeekendEventRate;
    if (auto rate = WeekendEventRate::FromRemoteJson(*raw)) TakeWeekendEventRate(path, std::move(*rate));
}

// An optional that was not read leaves its table alone, so this may also follow a skipped or
// partial read. Without a DataManager the table writes are left out, but the score steps and the
// spin cost are still passed on.
void FirebaseDatabaseManager::RefreshData() {
    DataManager* data = DataManager::Instance();
    if (data) {
        if (_menuPrice) data->SetMenuPriceData(*_menuPrice);
        if (_restaurantConfig) {
            data->SetRestaurantConfig(*_restaurantConfig);
            // Runs after the new cool times are in the table, since the redraw would otherwise
            // show the old ones.
            if (hooks.refreshCookStoreTime) hooks.refreshCookStoreTime();
        }
        if (_cardDeckPrice) data->RefreshCardDeckPrice(*_cardDeckPrice);
        if (_cardDeckCoinBonus) data->RefreshCardDeckCoinBonus(*_cardDeckCoinBonus);
        // Passed as the optional itself: the callee tests it, and leaves the targets alone once
        // today's mission reward has been taken.
        data->RefreshDailyMissionDescValue(_dailyMission);
    }
    if (hooks.refreshScoreData) hooks.refreshScoreData();
    if (_luckySetting) {
        // A static member, so it takes the new cost with or without a DataManager.
        UserLuckyCardData::LUCKY_STAR_COST = _luckySetting->SpinCost;
        if (data) data->SetLuckySettingData(*_luckySetting);
    }
    // Unlike the price lists, which stop at the table's end, a longer ribbon list appends rows.
    if (_ribbonData && data) data->SetCookRibbonData(*_ribbonData);
}

std::optional<CRecieveItem> FirebaseDatabaseManager::CheckMailBox() {
    if (!_mailBoxes) return std::nullopt;
    AppManager* app = AppManager::Existing();
    UserSystemData* system = app ? app->UserSystem() : nullptr;
    // Without the record that notes the claim, a grant now would be granted again at every start.
    if (!system) return std::nullopt;

    // Fixed before the loop: mails are tested against the old mark, not against the rising
    // maximum, so their order in the list does not matter. With mark 4 and valid mails 7 and then
    // 5, both are added and the mark ends at 7.
    const int claimed = system->mailBoxId;
    const engine::Ticks now = AppManager::Now();
    ISignInServices& accounts = AppServices::SignIn();
    const std::string gameServiceId = accounts.UserID();
    const std::string socialId = accounts.FacebookUserId();

    std::optional<CRecieveItem> gift;
    int largest = claimed;
    for (const MailBox& mail : *_mailBoxes) {
        if (!mail.IsValidMail(claimed, now, gameServiceId, socialId)) continue;
        // Created by the first valid mail, so a valid mail without items still yields a gift,
        // though an empty one, and still moves the mark.
        if (!gift) gift.emplace();
        // Ids and counts belong together by position, and the shorter list decides: three ids with
        // two counts grant two items.
        const size_t pairs = std::min(mail.ItemIds.size(), mail.ItemCnt.size());
        for (size_t i = 0; i < pairs; ++i) {
            const int count = mail.ItemCnt[i];
            // The Set operations add, so two mails of 100 coins give 200, stopping at the limits
            // of int. An id without a case adds nothing.
            switch (mail.ItemIds[i]) {
                case MAILBOX_ITEM::COIN:
                    gift->SetCoin(count);
                    break;
                case MAILBOX_ITEM::STAR:
                    gift->SetStar(count);
                    break;
                case MAILBOX_ITEM::UNDO:
                    gift->SetUndo(count);
                    break;
                case MAILBOX_ITEM::HINT:
                    gift->SetHint(count);
                    break;
                case MAILBOX_ITEM::SHUFFLE:
                    gift->SetShuffle(count);
                    break;
                case MAILBOX_ITEM::MAGIC:
                    gift->SetMagic(count);
                    break;
                case MAILBOX_ITEM::BLUESTAR:
                    gift->SetBlueStar(count);
                    break;
            }
        }
        largest = std::max(largest, mail.MailBoxId);
    }
    // Nothing was claimed, so the mark stays and no save is made.
    if (!gift) return std::nullopt;
    system->SetMailBoxId(largest);
    // app needs no test here, because system was obtained through it. The save precedes the
    // return, so the claim is recorded before the caller can hand out the gift.
    app->UserSystemSave();
    return gift;
}

bool FirebaseDatabaseManager::CheckLuckyCardEnable() const {
    const int day = engine::ToDateTime(AppManager::Now()).dayOfWeek;
    // The remote list may be shorter than a week: with five entries, day 6 lies past the end and
    // counts as off.
    return day >= 0 && static_cast<size_t>(day) < _luckyCardDay.size() && _luckyCardDay[static_cast<size_t>(day)];
}

void FirebaseDatabaseManager::DrainInbox() {
    // Before Init there is no inbox, and Update may already be running.
    if (!_inbox) return;
    size_t refused = 0;
    auto items = _inbox->Take(refused);
    if (refused > 0) {
        // A flood that lasts would log every frame: the first few frames of it, then ever more sparingly.
        const size_t frames = ++_inbox->floodedFrames;
        // True for powers of two alone: frames 1, 2, 4 and 8 log, while 6 does not, as 6 & 5 is 4.
        // The count is not reset between floods, and the first number in the message covers this
        // drain only.
        if ((frames & (frames - 1)) == 0) {
            engine::Log::Warning("remote configuration: " + std::to_string(refused) +
                                 " change event(s) arrived faster than a frame takes them; left out (" +
                                 std::to_string(frames) + " frame(s) so far)");
        }
    }
    // Arrival order matters: a rate change that came after a read result must be applied after it.
    // The list is local, so if a handler starts another read, its result goes to the inbox and
    // waits for a later drain.
    for (auto& item : items) {
        if (auto* result = std::get_if<platform::ReadResult>(&item)) {
            OnConfigData(*result);
        } else {
            ConfigCommonChildChanged(std::get<platform::ChildEvent>(item));
        }
    }
}

// The point in the frame where remote values enter the members; without it a started read would
// not complete.
void FirebaseDatabaseManager::Update() {
    DrainInbox();
}

void FirebaseDatabaseManager::OnDestroy() {
    // Unsubscribing needs both the root and a registered watch; clearing the flag afterwards makes
    // a second call do nothing.
    if (_isEventAdded && _root) _root->Unsubscribe(_commonWatch);
    _isEventAdded = false;
}

#include "data/remote/FirebaseDatabaseManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <utility>
#include <variant>

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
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

constexpr std::string_view kWeekendEventRate = "WEEKENDEVENTRATE";

}  // namespace

// What the database client's thread hands to the frame loop. Change events are bounded: a server that floods the
// watch must not grow the queue or make one frame read thousands of values, and only the events the manager acts
// on are kept at all.
struct FirebaseDatabaseManager::Inbox {
    using Item = std::variant<platform::ReadResult, platform::ChildEvent>;
    static constexpr size_t MaxPendingChanges = 16;

    void Post(platform::ReadResult result) {
        std::lock_guard lock(mutex);
        items.emplace_back(std::move(result));
    }
    void Post(platform::ChildEvent change) {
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
        std::lock_guard lock(mutex);
        refused = std::exchange(refusedChanges, 0);
        pendingChanges = 0;
        return std::exchange(items, {});
    }

    std::mutex mutex;
    std::vector<Item> items;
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

std::optional<bool> BoolOf(std::string_view text) {
    const std::string_view word = StringExtension::Trim(text);
    const auto is = [word](std::string_view expected) { return engine::EqualsAsciiIgnoreCase(word, expected); };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

// The tree's values, one child path at a time. Every reader answers false, leaving the field as it was, when
// the value is missing or does not convert.
class TreeReader {
public:
    explicit TreeReader(const platform::DataSnapshot& config) : _config(config) {}

    bool Int(std::string_view branch, std::string_view key, int& out, int index = -1) const {
        return Scalar(branch, key, index, out, IntOf);
    }
    bool Float(std::string_view branch, std::string_view key, float& out, int index = -1) const {
        return Scalar(branch, key, index, out, FloatOf);
    }
    bool Bool(std::string_view branch, std::string_view key, bool& out) const {
        return Scalar(branch, key, -1, out, BoolOf);
    }
    bool String(std::string_view branch, std::string_view key, std::string& out) const {
        return Scalar(branch, key, -1, out, [](std::string_view text) { return std::optional<std::string>(text); });
    }
    bool String(std::string_view branch, std::string_view key, std::optional<std::string>& out) const {
        std::string text;
        if (!String(branch, key, text)) return false;
        out = std::move(text);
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

    template <class T>
    static bool Parse(std::string_view raw, std::optional<T>& out) {
        T value;
        if (!Parse(raw, value)) return false;
        out = std::move(value);
        return true;
    }
    template <class T>
    static bool Parse(std::string_view raw, T& out) {
        const auto json = JsonRecord::Parse(raw);
        if (!json) return false;
        auto value = JsonRecord::FromJson<T>(*json);
        if (!value) return false;
        out = std::move(*value);
        return true;
    }

    static std::string Path(std::string_view branch, std::string_view key) {
        std::string path(branch);
        path += '/';
        path += key;
        return path;
    }

private:
    template <class T, class Convert>
    bool Scalar(std::string_view branch, std::string_view key, int index, T& out, Convert convert) const {
        std::string path = Path(branch, key);
        if (index >= 0) path += "/" + std::to_string(index);
        const auto text = _config.Child(path).ValueText();
        if (!text) return false;
        auto value = convert(*text);
        if (!value) return false;
        out = std::move(*value);
        return true;
    }

    const platform::DataSnapshot& _config;
};

}  // namespace

void FirebaseDatabaseManager::Init() {
    _inbox = std::make_shared<Inbox>();
    _marketUrl = engine::Settings::GetString("links.market");
    _quenmarkPage = engine::Settings::GetString("links.moreGamesPage");
    _fbShareUrl = engine::Settings::GetString("links.shareVideo");
    if (AppManager* app = AppManager::Existing()) app->SetMarketUrl(_marketUrl);
}

void FirebaseDatabaseManager::FirebaseDataInit() {
    if (_isInit || !AppManager::IsNetworkConnected()) return;
    const std::string url = engine::Settings::GetString("services.realtimeDatabaseUrl");
    if (!url.empty()) platform::RealtimeDatabase::Current()->SetDatabaseUrl(url);
    InitializeFirebase();
}

void FirebaseDatabaseManager::InitializeFirebase() {
    const AppManager* app = AppManager::Existing();
    if (!_root && app && app->_isCompleteDependency) _root = platform::RealtimeDatabase::Current();
    // Only a taken root counts: a call before the dependency check leaves the next call free to take it.
    _isInit = _root != nullptr;
}

void FirebaseDatabaseManager::GetConfigData() {
    _getConfigData = false;
    const bool online = AppManager::IsNetworkConnected();
    if (online && !_root) FirebaseDataInit();
    const AppManager* app = AppManager::Existing();
    if (online && _root && app && app->_isCompleteDependency) {
        _root->GetValueAsync(std::string(kConfigNode),
                             [inbox = _inbox](platform::ReadResult result) { inbox->Post(std::move(result)); });
        return;
    }
    _getConfigData = true;
    if (onCompleteConfigData) onCompleteConfigData();
}

void FirebaseDatabaseManager::OnConfigData(const platform::ReadResult& result) {
    if (_getConfigData) {
        if (onCompleteConfigData) onCompleteConfigData();
        return;
    }
    _successGetFirebaseData = !result.faulted;
    if (!result.faulted) {
        isCompleteGetConfig = true;
        if (ReadValues(result.snapshot)) AddCommonWatch();
    }
    _getConfigData = true;
    if (onCompleteConfigData) onCompleteConfigData();
}

bool FirebaseDatabaseManager::ReadValues(const platform::DataSnapshot& config) {
    const TreeReader tree(config);
    const std::string_view os = _os;
    const std::string_view common = kCommon;

    if (!tree.String(os, "MarketUrl", _marketUrl)) return false;
    if (AppManager* app = AppManager::Existing()) app->SetMarketUrl(_marketUrl);

    if (!tree.Int(common, "DailyMissionReward", _dailyMissionRewardCount) ||
        !tree.Int(common, "DailyMissionStar", _dailyMissionStarCount) ||
        !tree.Int(common, "WInsInARowReward", _winsInARowRewardCount) || !tree.Int(common, "RotateOrEmpty", _coin1) ||
        !tree.Int(common, "UpToResult", _coin2) || !tree.Int(common, "DownFromWaste", _coin3) ||
        !tree.Int(common, "AppearOneCircle", _coin4) || !tree.Int(common, "ComboComplete", _coin5) ||
        !tree.Int(common, "UltimateBluestar", _ultimateBlueStar) ||
        !tree.Int(common, "SpecialBluestar", _specialBlueStar) ||
        !tree.Int(common, "CardPackageBluestar", _cardPackageBlueStar) ||
        !tree.Int(common, "BlueStarCost", _blueStarCost) || !tree.Int(common, "BlueStarRefund", _blueStarRefund) ||
        !tree.Int(common, "FreeBlueStarRewardCount", _freeBlueStarRewardCount) ||
        !tree.Int(common, "FreeBlueStarAdsCount", _freeBlueStarAdsCount) ||
        !tree.Int(common, "ResultBluestarBonus", _resultBluestarBonus) ||
        !tree.Int(common, "BravikTime", _bravikTime) || !tree.Float(common, "ThreeCardBonus", _threeCardBonus) ||
        !tree.Int(common, "FirstItemCount", _firstItemCount))
        return false;

    for (int i = 0; i < static_cast<int>(_gameCountFullBanner.size()); ++i) {
        if (!tree.Int(os, "GameCountFullBanner", _gameCountFullBanner[static_cast<size_t>(i)], i)) return false;
    }
    for (int i = 0; i < static_cast<int>(_dailyRewardCoin.size()); ++i) {
        if (!tree.Int(common, "DailyRewardCoin", _dailyRewardCoin[static_cast<size_t>(i)], i)) return false;
    }
    for (int i = 0; i < static_cast<int>(_balloonAppearTime.size()); ++i) {
        if (!tree.Float(common, "BalloonAppearTime", _balloonAppearTime[static_cast<size_t>(i)], i)) return false;
    }

    if (!tree.Float(common, "BalloonFirstAppearTime", _balloonFirstAppearTime) ||
        !tree.Float(common, "BalloonStayTime", _balloonStayTime) || !tree.Int(common, "BalloonCount", _balloonCount) ||
        !tree.String(os, "QuenmarkPage", _quenmarkPage) || !tree.Int(common, "CardShopOpen", _cardShopOpen) ||
        !tree.Int(common, "CardCollectBonus", _cardCollectBonus) ||
        !tree.Int(common, "MatchHintCount", _matchHintCount) || !tree.String(common, "FBShareUrl", _fbShareUrl))
        return false;

    // The menu prices alone may be left out.
    const auto menuPrice = tree.Raw(TreeReader::Path(common, "MenuPrice"));
    if (menuPrice && !menuPrice->empty() && !TreeReader::Parse(*menuPrice, _menuPrice)) return false;

    if (!tree.Json(TreeReader::Path(common, "CardDeckPrice"), _cardDeckPrice) ||
        !tree.Json(TreeReader::Path(common, "CardDeckCoinBonus"), _cardDeckCoinBonus) ||
        !tree.Json(TreeReader::Path(common, "RestaurantConfig"), _restaurantConfig) ||
        !tree.Bool(common, "MailBoxCheck", _mailBoxesCheck))
        return false;
    if (_mailBoxesCheck && !tree.Json("MailBox", _mailBoxes)) return false;

    if (!tree.Json(TreeReader::Path(common, "Ribbon"), _ribbonData) ||
        !tree.Json(TreeReader::Path(common, "TimeBonusMin"), _timeBonusMin) ||
        !tree.Json(TreeReader::Path(common, "TimeBonusPercent"), _timeBonusPercent) ||
        !tree.Float(common, "FullBannerDelay", _fullBannerDelay) ||
        !tree.Json(TreeReader::Path(common, "DailyMission"), _dailyMission) ||
        !tree.Json(TreeReader::Path(common, "LuckyCardEnable"), _luckyCardDay) ||
        !tree.Json(TreeReader::Path(common, "LuckySetting"), _luckySetting) ||
        !tree.String(os, "AppVersion", AppVersion))
        return false;

    const auto rateJson = tree.Raw(TreeReader::Path(common, kWeekendEventRate));
    if (!rateJson) return false;
    auto rate = WeekendEventRate::FromRemoteJson(*rateJson);
    if (!rate) return false;
    _weekendEventRate = std::move(*rate);
    return true;
}

void FirebaseDatabaseManager::AddCommonWatch() {
    if (_isEventAdded || !_root) return;
    std::string path(kConfigNode);
    path += '/';
    path += kCommon;
    _commonWatch = _root->SubscribeChildChanged(
        std::move(path), [inbox = _inbox](platform::ChildEvent change) { inbox->Post(std::move(change)); });
    _isEventAdded = true;
}

void FirebaseDatabaseManager::ConfigCommonChildChanged(const platform::ChildEvent& change) {
    if (!change.error.empty() || change.snapshot.Key() != kWeekendEventRate) return;
    const auto raw = change.snapshot.GetRawJsonValue();
    if (!raw) return;
    if (auto rate = WeekendEventRate::FromRemoteJson(*raw)) _weekendEventRate = std::move(*rate);
}

void FirebaseDatabaseManager::RefreshData() {
    DataManager* data = DataManager::Instance();
    if (data) {
        if (_menuPrice) data->SetMenuPriceData(*_menuPrice);
        if (_restaurantConfig) {
            data->SetRestaurantConfig(*_restaurantConfig);
            if (hooks.refreshCookStoreTime) hooks.refreshCookStoreTime();
        }
        if (_cardDeckPrice) data->RefreshCardDeckPrice(*_cardDeckPrice);
        if (_cardDeckCoinBonus) data->RefreshCardDeckCoinBonus(*_cardDeckCoinBonus);
        data->RefreshDailyMissionDescValue(_dailyMission);
    }
    if (hooks.refreshScoreData) hooks.refreshScoreData();
    if (_luckySetting) {
        UserLuckyCardData::LUCKY_STAR_COST = _luckySetting->SpinCost;
        if (data) data->SetLuckySettingData(*_luckySetting);
    }
    if (_ribbonData && data) data->SetCookRibbonData(*_ribbonData);
}

std::optional<CRecieveItem> FirebaseDatabaseManager::CheckMailBox() {
    if (!_mailBoxes) return std::nullopt;
    AppManager* app = AppManager::Existing();
    UserSystemData* system = app ? app->UserSystem() : nullptr;
    // Without the record that notes the claim, a grant now would be granted again at every start.
    if (!system) return std::nullopt;

    const int claimed = system->mailBoxId;
    const engine::Ticks now = AppManager::Now();
    IAccountServices& accounts = AppServices::Accounts();
    const std::string gameServiceId = accounts.UserID();
    const std::string socialId = accounts.FacebookUserId();

    std::optional<CRecieveItem> gift;
    int largest = claimed;
    for (const MailBox& mail : *_mailBoxes) {
        if (!mail.IsValidMail(claimed, now, gameServiceId, socialId)) continue;
        if (!gift) gift.emplace();
        const size_t pairs = std::min(mail.ItemIds.size(), mail.ItemCnt.size());
        for (size_t i = 0; i < pairs; ++i) {
            const int count = mail.ItemCnt[i];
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
    if (!gift) return std::nullopt;
    system->SetMailBoxId(largest);
    app->UserSystemSave();
    return gift;
}

bool FirebaseDatabaseManager::CheckLuckyCardEnable() const {
    const int day = engine::ToDateTime(AppManager::Now()).dayOfWeek;
    return day >= 0 && static_cast<size_t>(day) < _luckyCardDay.size() && _luckyCardDay[static_cast<size_t>(day)];
}

void FirebaseDatabaseManager::DrainInbox() {
    if (!_inbox) return;
    size_t refused = 0;
    auto items = _inbox->Take(refused);
    if (refused > 0) {
        // A flood that lasts would log every frame: the first few frames of it, then ever more sparingly.
        const size_t frames = ++_inbox->floodedFrames;
        if ((frames & (frames - 1)) == 0) {
            engine::Log::Warning("remote configuration: " + std::to_string(refused) +
                                 " change event(s) arrived faster than a frame takes them; left out (" +
                                 std::to_string(frames) + " frame(s) so far)");
        }
    }
    for (auto& item : items) {
        if (auto* result = std::get_if<platform::ReadResult>(&item)) {
            OnConfigData(*result);
        } else {
            ConfigCommonChildChanged(std::get<platform::ChildEvent>(item));
        }
    }
}

void FirebaseDatabaseManager::Update() {
    DrainInbox();
}

void FirebaseDatabaseManager::OnDestroy() {
    if (_isEventAdded && _root) _root->Unsubscribe(_commonWatch);
    _isEventAdded = false;
}

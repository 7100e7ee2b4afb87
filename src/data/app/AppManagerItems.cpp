// AppManager: the wallet, items, owned and equipped skins, options, statistics and the new badges.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "data/user/UserRecordSupport.h"
#include "engine/backend/Text.h"
#include "engine/objects/World.h"
#include "engine/system/Settings.h"
#include "engine/timing/Time.h"
#include "framework/device/NativeManager.h"
#include "platform/DeviceInfo.h"

namespace {

using user_records::SaturatingAdd;

// Attribution events (their names live in the attribution table).
constexpr int kLuckyCardBuyEvent = int(APPSFLYER_EVENT::LUCKY_CARD_BUY);
// Decks 2 to 38 send the events 96 to 132 in order.
constexpr int kFirstDeckEventDeck = 2;
constexpr int kLastDeckEventDeck = 38;
constexpr int kDeckEventOffset = int(APPSFLYER_EVENT::CORVELLUM_CARD) - kFirstDeckEventDeck;

// Decks that come with a table of their own.
constexpr int kAliceDeck = 12;
constexpr int kAliceTable = 7;
constexpr int kOzDeck = 25;
constexpr int kOzTable = 14;

// Main-mission categories counted here.
constexpr int kMissionWinsInARow = 0;
constexpr int kMissionDecksBought = 6;

// Menus of the base theme have ids up to this.
constexpr int kBaseThemeMaxMenuId = 9999;

constexpr int kSeasonHalloween = 1000;
constexpr int kSeasonChristmas = 2000;

constexpr int kGraphDays = 7;

// The compiled-in daily reward coins, for when the remote configuration is not running.
constexpr std::array<int, 5> kDailyRewardCoin = {300, 500, 700, 900, 1500};

// Countries whose players are offered the consent dialog.
constexpr std::array<std::string_view, 28> kConsentCountries = {
    "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR",
    "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};

// The table's attribution event; 0 for tables that send none (1, 7 and 14, and ids outside the skins).
int TableAttributionEvent(int id) {
    if (id >= 2 && id <= 6) return int(APPSFLYER_EVENT::TABLE_GREEN) - 2 + id;
    if (id >= 8 && id <= 13) return int(APPSFLYER_EVENT::TABLE_AQUAMARINE) - 8 + id;
    if (id == 15) return int(APPSFLYER_EVENT::TABLE_HALLOWEEN);
    if (id == 16) return int(APPSFLYER_EVENT::TABLE_CHRISTMAS);
    return 0;
}

void SendAttribution(int event) {
    AppServices::SendAttributionEvent(static_cast<APPSFLYER_EVENT>(event));
}

void PlayEffect(SoundClip clip) {
    if (ISoundVolume* sound = AppServices::Sound()) sound->PlayEFT(clip);
}

// The board's id comes from the settings like every other id; a build that names none has no board to post to.
void ReportScore(int64_t score, std::string_view settingKey) {
    const std::string board = engine::Settings::GetString(settingKey);
    if (!board.empty()) AppServices::SignIn().ReportScore(score, board);
}

std::string CardBadgeKey(int id) {
    return "card_" + std::to_string(id);
}

std::string TableBadgeKey(int id) {
    return "table_" + std::to_string(id);
}

FirebaseDatabaseManager* RunningRemoteConfig() {
    if (!engine::World::Exists() || FirebaseDatabaseManager::IsApplicationQuitting()) return nullptr;
    return engine::FindObjectOfType<FirebaseDatabaseManager>(true);
}

// ---- Days of the play graph ----

// A stored day far outside the calendar (a corrupt record) is pulled to its edge so that day arithmetic cannot
// overflow; such an entry then simply lies long ago or far ahead.
engine::Ticks DayOf(engine::Ticks ticks) {
    static const engine::Ticks kLastTick = engine::MakeTicks(9999, 12, 31, 23, 59, 59);
    return engine::StartOfDay(std::clamp<engine::Ticks>(ticks, 0, kLastTick));
}

int64_t DaysBetween(engine::Ticks fromDay, engine::Ticks toDay) {
    return (toDay - fromDay) / engine::kTicksPerDay;
}

// The 7 days ending today, oldest first, with no matches.
std::vector<PlayCountGraph> WeekEndingOn(engine::Ticks today) {
    std::vector<PlayCountGraph> week;
    for (int k = kGraphDays - 1; k >= 0; --k) {
        PlayCountGraph day;
        day._dateTime = today - k * engine::kTicksPerDay;
        week.push_back(day);
    }
    return week;
}

void KeepLastWeek(std::vector<PlayCountGraph>& graph) {
    if (graph.size() > std::size_t(kGraphDays)) graph.erase(graph.begin(), graph.end() - kGraphDays);
}

// Appends the days after lastDay up to today (d of them), the last with `todayCount`. Only the last week survives
// the trim, so a gap of years appends no more than a week.
void AppendDaysUntilToday(std::vector<PlayCountGraph>& graph, engine::Ticks lastDay, int64_t d, int todayCount) {
    for (int64_t k = std::max<int64_t>(0, d - kGraphDays); k < d; ++k) {
        PlayCountGraph day;
        day._dateTime = lastDay + (k + 1) * engine::kTicksPerDay;
        day.count = k == d - 1 ? todayCount : 0;
        graph.push_back(day);
    }
}

}  // namespace

// ---- Currencies and items ----

void AppManager::SetCoinAdd(int coin, bool is_event) {
    UserItemData* item = UserItem();
    if (!item) return;
    item->AddCoin(coin, ThemeID());
    if (is_event) AppEventMessage(AppEventType::CoinChange);
}

void AppManager::SetStarAdd(int star, bool is_event) {
    UserItemData* item = UserItem();
    if (!item) return;
    item->star = SaturatingAdd(item->star, star);
    if (is_event) AppEventMessage(AppEventType::StarChange);
}

void AppManager::SetBlueStarAdd(int blueStar, bool is_event) {
    UserItemData* item = UserItem();
    if (!item) return;
    item->_blueStar = SaturatingAdd(item->_blueStar, blueStar);
    if (is_event) AppEventMessage(AppEventType::BlueStarChange);
}

void AppManager::SetHintItem(int count) {
    if (UserItemData* item = UserItem()) item->hint = SaturatingAdd(item->hint, count);
}

void AppManager::SetUndoItem(int count) {
    if (UserItemData* item = UserItem()) item->undo = SaturatingAdd(item->undo, count);
}

void AppManager::SetShuffleItem(int count) {
    if (UserItemData* item = UserItem()) item->shuffle = SaturatingAdd(item->shuffle, count);
}

void AppManager::SetMagicItem(int count) {
    if (UserItemData* item = UserItem()) item->magic = SaturatingAdd(item->magic, count);
}

int AppManager::GetCoinTheme() {
    const UserItemData* item = UserItem();
    return item ? item->GetCoin(ThemeID()) : 0;
}

int AppManager::GetTotalCoin() {
    UserItemData* item = UserItem();
    if (!item) return 0;
    if (item->totalCoin < 0) {
        // Fixed once it is stored: without the menu table the cleared menus would be missing from it for good.
        const DataManager* data = app_data::ExistingDataManager();
        if (!data || !data->IsLoadedData) return item->GetCoin(0);
        item->totalCoin = SaturatingAdd(GetClearMenuTotalCost(), item->GetCoin(0));
    }
    return item->totalCoin;
}

int AppManager::GetClearMenuTotalCost() {
    const DataManager* data = app_data::ExistingDataManager();
    if (!data) return 0;
    int total = 0;
    for (const ExportCookMenu& menu : data->exportCookMenuList) {
        if (menu.mid <= kBaseThemeMaxMenuId && menu.IsClear()) total = SaturatingAdd(total, menu.cost);
    }
    return total;
}

// ---- Ownership ----

int AppManager::OwnCardCount() {
    const UserItemData* item = UserItem();
    return item ? item->CardDeckOwnCount() : 0;
}

int AppManager::OwnTableCount() {
    const UserItemData* item = UserItem();
    return item ? item->TableOwnCount() : 0;
}

bool AppManager::IsOwnCard(int id) {
    const UserItemData* item = UserItem();
    return item && item->IsCardDeckOwn(id);
}

bool AppManager::IsOwnTable(int id) {
    const UserItemData* item = UserItem();
    return item && item->IsTableOwnID(id);
}

bool AppManager::PurchaseCardDeckId(int id, bool isSound) {
    UserItemData* item = UserItem();
    if (!item) return false;
    bool gained = false;
    if (!item->IsCardDeckOwn(id)) {
        const UserLuckyCardData* lucky = UserLuckyCard();
        if (lucky && lucky->IsLuckyRewardItem(id)) SendAttribution(kLuckyCardBuyEvent);
        // A stored null list would otherwise swallow a deck the player has paid for.
        if (!item->cardOwnDeck) item->cardOwnDeck.emplace();
        item->cardOwnDeck->push_back(id);
        if (UserMainMissionData* mission = UserMission()) mission->UpdateCount(kMissionDecksBought, 1);
        if (isSound) PlayEffect(SoundClip::CARD_BUY);
        if (id >= kFirstDeckEventDeck && id <= kLastDeckEventDeck) SendAttribution(id + kDeckEventOffset);
        if (id == kAliceDeck) PurchaseTableId(kAliceTable, false);
        if (id == kOzDeck) PurchaseTableId(kOzTable, false);
        gained = true;
    }
    SetUserCardBuffData();
    GuestCollectAllCheck();
    return gained;
}

bool AppManager::PurchaseTableId(int id, bool isSound) {
    UserItemData* item = UserItem();
    if (!item || item->IsTableOwnID(id)) return false;
    if (!item->tableOwn) item->tableOwn.emplace();
    item->tableOwn->push_back(id);
    if (isSound) PlayEffect(SoundClip::CARD_BUY);
    if (const int event = TableAttributionEvent(id)) SendAttribution(event);
    return true;
}

void AppManager::SetEquipCardDeckId(int id) {
    UserItemData* item = UserItem();
    if (!item) return;
    item->currentCardDeck = id;
    PlayEffect(SoundClip::CARD_EQUIP);
    if (id != kAliceDeck && id != kOzDeck) return;
    item->currentTable = id == kAliceDeck ? kAliceTable : kOzTable;
    AppServices::CardTable().SwitchBgColor();
}

void AppManager::SetEquipTableId(int id) {
    UserItemData* item = UserItem();
    if (!item) return;
    item->currentTable = id;
    PlayEffect(SoundClip::CARD_EQUIP);
}

std::optional<std::vector<ExportCardDeck*>> AppManager::GetUserCardDeckBuffList(CARD_BUFF_KIND kind) {
    const UserItemData* item = UserItem();
    DataManager* data = app_data::ExistingDataManager();
    if (!item || !item->cardOwnDeck || !data) return std::nullopt;
    std::vector<ExportCardDeck*> decks;
    for (int id : *item->cardOwnDeck) {
        ExportCardDeck* deck = data->exportCardDeckDic.get(id);
        if (deck && deck->buffKind == kind) decks.push_back(deck);
    }
    if (decks.empty()) return std::nullopt;
    return decks;
}

void AppManager::SetUserCardBuffData() {
    const UserItemData* item = UserItem();
    const DataManager* data = app_data::ExistingDataManager();
    int percent = 0;
    if (item && item->cardOwnDeck && data) {
        for (int id : *item->cardOwnDeck) {
            const ExportCardDeck* deck = data->exportCardDeckDic.get(id);
            if (deck && deck->buffKind == CARD_BUFF_KIND::SALE_MENU) percent = SaturatingAdd(percent, deck->buffValue);
        }
    }
    DataManager::SetCookMenuSale(percent);
}

ResultCoinStar AppManager::GetResultCardEffect() {
    ResultCoinStar result;
    const UserItemData* item = UserItem();
    const DataManager* data = app_data::ExistingDataManager();
    if (!item || !item->cardOwnDeck || !data) return result;
    for (int id : *item->cardOwnDeck) {
        const ExportCardDeck* deck = data->exportCardDeckDic.get(id);
        if (!deck) continue;
        switch (deck->kind) {
            case CARD_EFFECT_KIND::COIN:
                result._coin = std::max(result._coin, deck->effect);
                break;
            case CARD_EFFECT_KIND::STAR:
                result._star = SaturatingAdd(result._star, deck->effect);
                break;
            case CARD_EFFECT_KIND::BLUESTAR:
                result._blueStar = SaturatingAdd(result._blueStar, deck->effect);
                break;
            default:
                break;
        }
    }
    if (result._coin > 0 && result._star > 0) {
        result._resultKind = RESULTCOINSTAR::COINSTAR;
    } else if (result._coin > 0) {
        result._resultKind = RESULTCOINSTAR::COIN;
    } else if (result._star > 0) {
        result._resultKind = RESULTCOINSTAR::STAR;
    } else if (result._blueStar > 0) {
        result._resultKind = RESULTCOINSTAR::BLUESTAR;
    }
    return result;
}

// ---- New badges ----

void AppManager::SetNewCard() {
    const std::string key = CardBadgeKey(kNewestCardDeck);
    if (!CheckedPrefs::HasKey(key)) CheckedPrefs::SetInt(key, 0);
}

void AppManager::SetNewTable() {
    const std::string key = TableBadgeKey(kNewestTable);
    if (!CheckedPrefs::HasKey(key)) CheckedPrefs::SetInt(key, 0);
}

bool AppManager::IsNewCard(int id) {
    const UserItemData* item = UserItem();
    if (!item || item->IsCardDeckOwn(id)) return false;
    const std::string key = CardBadgeKey(id);
    return CheckedPrefs::HasKey(key) && CheckedPrefs::GetInt(key) != 1;
}

bool AppManager::IsNewTable(int id) {
    const UserItemData* item = UserItem();
    if (!item || item->IsTableOwnID(id)) return false;
    const std::string key = TableBadgeKey(id);
    return CheckedPrefs::HasKey(key) && CheckedPrefs::GetInt(key) != 1;
}

bool AppManager::IsNewTable() {
    DataManager* data = app_data::ExistingDataManager();
    if (!data) return false;
    for (const ExportTable* table : data->GetUserTableList()) {
        const std::string key = TableBadgeKey(table->sid);
        if (CheckedPrefs::HasKey(key) && CheckedPrefs::GetInt(key) == 0) return true;
    }
    return false;
}

void AppManager::ViewNewCard(int id) {
    const std::string key = CardBadgeKey(id);
    if (CheckedPrefs::HasKey(key)) CheckedPrefs::SetInt(key, 1);
}

void AppManager::ViewNewTable(int id) {
    const std::string key = TableBadgeKey(id);
    if (CheckedPrefs::HasKey(key) && CheckedPrefs::GetInt(key) == 0) CheckedPrefs::SetInt(key, 1);
}

// ---- Guests ----

int AppManager::GuestCollectAllCheck() {
    UserCookData* cook = UserCook();
    if (!cook) return 0;
    const int collected = cook->GuestCollectAllCheck();
    if (collected > 0) {
        userGuestCollectAddCount = SaturatingAdd(userGuestCollectAddCount, collected);
        UserInfoSave();
    }
    return collected;
}

int AppManager::GuestCollectEvent(GUEST_COLLECT collect_type, int param) {
    UserCookData* cook = UserCook();
    if (!cook) return 0;
    const int grown = cook->GuestCollectEventParam(collect_type, param);
    if (grown > 0) UserInfoSave();
    return grown;
}

// ---- Options ----

void AppManager::SetTutorialIndex() {
    if (UserPlayData* play = UserPlay()) play->tutorialIndex = SaturatingAdd(play->tutorialIndex, 1);
}

int AppManager::GetTutorialIndex() {
    const UserPlayData* play = UserPlay();
    return play ? play->tutorialIndex : 0;
}

void AppManager::SetCardPos(CardPos pos) {
    if (UserOptionData* option = UserOption()) option->card_pos = pos;
}

void AppManager::SwitchGameMode(GameMode mode) {
    if (UserOptionData* option = UserOption()) option->game_mode = mode;
}

void AppManager::SetAutoDataSync(bool value) {
    if (UserOptionData* option = UserOption()) option->autoSync = value;
}

void AppManager::SetLocalNoti(bool value) {
    if (UserOptionData* option = UserOption()) option->isLocalNotiOn = value;
}

void AppManager::SetConfirmPolicy() {
    if (UserOptionData* option = UserOption()) option->confirmPolicy = true;
}

void AppManager::SetNoAdsItem(bool value) {
    if (UserOptionData* option = UserOption()) option->hasNoAdsItem = value;
}

void AppManager::SetAdsSkipItem(bool value) {
    if (UserOptionData* option = UserOption()) option->hasAdsSkip = value;
}

void AppManager::SetEventPackage3Item(bool value) {
    if (UserOptionData* option = UserOption()) option->hasEvent03 = value;
}

void AppManager::SetEventPackage4Item(bool value) {
    if (UserOptionData* option = UserOption()) option->hasEvent04 = value;
}

void AppManager::SetChristmasPackage1Item(bool value) {
    if (UserOptionData* option = UserOption()) option->hasChristmas01 = value;
}

void AppManager::SetChristmasPackage2Item(bool value) {
    if (UserOptionData* option = UserOption()) option->hasChristmas02 = value;
}

void AppManager::SwitchBgm() {
    if (UserOptionData* option = UserOption()) option->bgm = !option->bgm;
}

void AppManager::SwitchEffect() {
    if (UserOptionData* option = UserOption()) option->effect = !option->effect;
}

void AppManager::SwitchVoice() {
    if (UserOptionData* option = UserOption()) option->voice = !option->voice;
}

void AppManager::SetUserSoundVolume() {
    const UserOptionData* option = UserOption();
    if (!option) return;
    if (ISoundVolume* sound = AppServices::Sound()) {
        sound->SetUserVolumes(option->bgm ? 1.f : 0.f, option->effect ? 1.f : 0.f, option->voice ? 1.f : 0.f);
    }
}

// ---- Play data and statistics ----

void AppManager::SetDailyRewardTime(int64_t ticks) {
    if (UserPlayData* play = UserPlay()) play->dailyRewardTime = ticks;
}

void AppManager::SetReviewCoplete() {
    if (UserPlayData* play = UserPlay()) play->isReviewComplete = true;
}

void AppManager::AddWinsinarowKeep() {
    if (UserPlayData* play = UserPlay()) play->winsinarowKeepCount = SaturatingAdd(play->winsinarowKeepCount, 1);
}

void AppManager::InitWinsinarowKeep() {
    if (UserPlayData* play = UserPlay()) play->winsinarowKeepCount = 0;
}

void AppManager::SetAllClearWeekendEvent() {
    UserPlayData* play = UserPlay();
    if (!play) return;
    play->weekend_event_complete = SaturatingAdd(play->weekend_event_complete, 1);
    UserInfoSave();
}

void AppManager::InitWinningStreak() {
    if (UserPlayData* play = UserPlay()) play->winningStreak = 0;
    if (UserMainMissionData* mission = UserMission()) mission->InitCount(kMissionWinsInARow);
    if (UserDailyMissionData* daily = UserDailyMission()) daily->SetDailyWiningStreakPoint(0);
}

void AppManager::SetWinningStreak(int count) {
    UserPlayData* play = UserPlay();
    if (!play) return;
    play->winningStreak = SaturatingAdd(play->winningStreak, count);
    if (UserMainMissionData* mission = UserMission()) mission->UpdateCount(kMissionWinsInARow, count);
    if (play->winningStreak > play->bestWinningStreak) {
        play->bestWinningStreak = play->winningStreak;
        ReportScore(play->bestWinningStreak, "services.leaderboards.bestWinningStreak");
    }
}

int AppManager::GetNextWinningStreakBonus(int w) {
    if (w < 20) return 10 + 5 * (w / 5);
    if (w < 50) return 30 + 5 * ((w - 20) / 10);
    if (w < 90) return 45 + 5 * ((w - 50) / 20);
    if (w < 150) return 55 + 5 * ((w - 90) / 30);
    if (w < 250) return 65 + 5 * ((w - 150) / 50);
    if (w < 850) return 75 + 5 * ((w - 250) / 100);
    if (w < 1000) return 105 + 5 * ((w - 850) / 150);
    if (w < 10000) return 110 + 5 * ((w - 1000) / 500);
    return 200 + 5 * ((w - 10000) / 1000);
}

WINNINGSTREAK_DATA AppManager::GetWinningStreakPercent() {
    WINNINGSTREAK_DATA data;
    const UserPlayData* play = UserPlay();
    if (!play) return data;
    const int s = play->winningStreak;
    data._currentStreak = s;
    data._currentPercent = float(GetNextWinningStreakBonus(SaturatingAdd(s, -1)));

    const auto& range = DataManager::_winningStreakRange;
    for (std::size_t i = 0; i + 1 < range.size(); ++i) {
        if (range[i] < s && s <= range[i + 1]) {
            data._nextStreak = range[i + 1] + 1;
            data._nextPercent = float(GetNextWinningStreakBonus(data._nextStreak));
            data._amount = float(s - range[i] - 1) / float(data._nextStreak - range[i]);
            return data;
        }
    }
    const int last = range.back();
    if (s > last) {
        // Past the table the bands are 1000 wide.
        const int64_t step = last + int64_t(s - last - 1) / 1000 * 1000;
        const int64_t next = std::min<int64_t>(step + 1001, std::numeric_limits<int>::max());
        data._nextStreak = int(next);
        data._nextPercent = float(GetNextWinningStreakBonus(data._nextStreak));
        data._amount = float(double(s - step - 1) / 1001.0);
    }
    return data;
}

void AppManager::SetTotalGameCount() {
    UserPlayData* play = UserPlay();
    if (!play) return;
    play->totalGameCount = SaturatingAdd(play->totalGameCount, 1);
    const UserOptionData* option = UserOption();
    if (option && option->game_mode == GameMode::Three) {
        play->total3CardGameCount = SaturatingAdd(play->total3CardGameCount, 1);
    }
    SetGraphPlayCount();
}

void AppManager::SetGraphPlayCount() {
    UserPlayData* play = UserPlay();
    if (!play) return;
    std::vector<PlayCountGraph>& graph = play->playCountGraph ? *play->playCountGraph : play->playCountGraph.emplace();
    const engine::Ticks today = engine::StartOfDay(Now());
    if (graph.empty()) {
        PlayCountGraph day;
        day._dateTime = today;
        day.count = 1;
        graph.push_back(day);
        return;
    }
    PlayCountGraph& last = graph.back();
    const engine::Ticks lastDay = DayOf(last._dateTime);
    if (lastDay == today) {
        last.count = SaturatingAdd(last.count, 1);
    } else {
        AppendDaysUntilToday(graph, lastDay, DaysBetween(lastDay, today), 1);
    }
    KeepLastWeek(graph);
}

void AppManager::InitGraphData() {
    UserPlayData* play = UserPlay();
    if (!play) return;
    std::vector<PlayCountGraph>& graph = play->playCountGraph ? *play->playCountGraph : play->playCountGraph.emplace();
    const engine::Ticks today = engine::StartOfDay(Now());
    if (graph.empty()) {
        graph = WeekEndingOn(today);
        return;
    }
    const engine::Ticks lastDay = DayOf(graph.back()._dateTime);
    const int64_t d = DaysBetween(lastDay, today);
    if (d == 0) return;
    if (d > 0 && d < kGraphDays) {
        AppendDaysUntilToday(graph, lastDay, d, 0);
        KeepLastWeek(graph);
    } else if (d >= kGraphDays) {
        graph = WeekEndingOn(today);
    } else {
        // The last entry lies ahead of today: the clock was set back. Keep what the week ending today knew.
        std::vector<PlayCountGraph> week = WeekEndingOn(today);
        for (PlayCountGraph& day : week) {
            const auto known = std::find_if(graph.begin(), graph.end(), [&](const PlayCountGraph& entry) {
                return DayOf(entry._dateTime) == day._dateTime;
            });
            if (known != graph.end()) day.count = known->count;
        }
        graph = std::move(week);
    }
}

void AppManager::SetGameRecord(int gameTime, bool isWin) {
    UserPlayData* play = UserPlay();
    if (!play) return;
    const engine::Ticks time = int64_t(gameTime) * engine::kTicksPerSecond;
    play->totalGameTime = SaturatingAdd(play->totalGameTime, time);
    if (!isWin) return;
    play->winGameCount = SaturatingAdd(play->winGameCount, 1);
    if (play->bestWinTime == 0 || time < play->bestWinTime) play->bestWinTime = time;
    play->avgWinTime = SaturatingAdd(play->avgWinTime, time);
}

int64_t AppManager::GetAvgWinTime() {
    const UserPlayData* play = UserPlay();
    // A negative count can only come from a damaged record; it has no average.
    if (!play || play->avgWinTime == 0 || play->winGameCount <= 0) return 0;
    return play->avgWinTime / play->winGameCount;
}

void AppManager::SetBestCoinCount(int coin) {
    UserPlayData* play = UserPlay();
    if (!play || coin <= play->bestCoinCount) return;
    play->bestCoinCount = coin;
    ReportScore(coin, "services.leaderboards.bestCoin");
}

int AppManager::GetDailyRewardCoin() {
    DataManager* data = app_data::ExistingDataManager();
    const int maxStore = data ? data->GetCookStoreUnlockMaxID() : 0;
    // Without an unlocked restaurant (no tables yet) the first step applies rather than a read before the list.
    const int index = std::clamp(maxStore - 1, 0, int(kDailyRewardCoin.size()) - 1);
    const FirebaseDatabaseManager* remote = RunningRemoteConfig();
    return remote ? remote->_dailyRewardCoin[std::size_t(index)] : kDailyRewardCoin[std::size_t(index)];
}

bool AppManager::CanOpenReview() {
    UserPlayData* play = UserPlay();
    if (!play || play->isReviewComplete) return false;
    const engine::Ticks now = Now();
    if (now < play->reviewOpenTime) return false;
    play->reviewOpenTime = engine::StartOfDay(now) + engine::kTicksPerDay;
    UserInfoSave();
    return true;
}

std::string_view AppManager::GetCoinSprNames(COIN_SPR_KIND kind) {
    const AppManager* app = Existing();
    const int theme = app ? app->ThemeID() : 0;
    if (theme == kSeasonChristmas) return BELL_SPR;
    if (theme == kSeasonHalloween) return CANDY_SPR;
    if (theme != 0) return {};
    switch (kind) {
        case COIN_SPR_KIND::STREAK:
            return STREAK_COIN;
        case COIN_SPR_KIND::RESULT:
            return RESULT_COIN;
        default:
            return INGAME_COIN;
    }
}

bool AppManager::IsOpenGdpr() {
    const NativeManager* native = NativeManager::Instance();
    const std::string country = engine::AsciiUpper(native ? native->GetCountry() : std::string());
    return std::find(kConsentCountries.begin(), kConsentCountries.end(), country) != kConsentCountries.end();
}

// ---- Process ----

void AppManager::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
}

float AppManager::DeviceDiagonalSizeInInches() {
    const float dpi = platform::DeviceInfo::Current().ScreenDpi();
    if (!(dpi > 0) || !std::isfinite(dpi) || !engine::World::Exists()) return 0;
    const engine::Vector2 size = engine::World::Current().backend().ScreenSize();
    const float width = size.x / dpi;
    const float height = size.y / dpi;
    return std::sqrt(width * width + height * height);
}

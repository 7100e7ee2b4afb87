// AppManager: the options, the play data and statistics, and the process settings.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/remote/FirebaseDatabaseManager.h"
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

// Main-mission category counted here.
constexpr int kMissionWinsInARow = 0;

// Compared with ThemeID() when the coin sprite is chosen; 0 is the theme outside these seasons.
constexpr int kSeasonHalloween = 1000;
constexpr int kSeasonChristmas = 2000;

// The window includes today, so it reaches back six days.
constexpr int kGraphDays = 7;

// The compiled-in daily reward coins, for when the remote configuration is not running.
constexpr std::array<int, 5> kDailyRewardCoin = {300, 500, 700, 900, 1500};

// Countries whose players are offered the consent dialog.
constexpr std::array<std::string_view, 28> kConsentCountries = {
    "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR",
    "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};

// The board's id comes from the settings like every other id; a build that names none has no board to post to.
void ReportScore(int64_t score, std::string_view settingKey) {
    const std::string board = engine::Settings::GetString(settingKey);
    if (!board.empty()) AppServices::SignIn().ReportScore(score, board);
}

// Gives null without a world to search or while the application quits; callers then use their
// compiled-in values. The world check has to come before the search.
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
    // Both arguments must be starts of days for the division to come out even. The result is
    // negative when toDay is earlier, which InitGraphData uses to notice a clock that was set
    // back.
    return (toDay - fromDay) / engine::kTicksPerDay;
}

// The 7 days ending today, oldest first, with no matches.
std::vector<PlayCountGraph> WeekEndingOn(engine::Ticks today) {
    std::vector<PlayCountGraph> week;
    // Counting k down from 6 to 0 puts the oldest day first, the order in which graph.back() is
    // the latest day.
    for (int k = kGraphDays - 1; k >= 0; --k) {
        PlayCountGraph day;
        day._dateTime = today - k * engine::kTicksPerDay;
        week.push_back(day);
    }
    return week;
}

void KeepLastWeek(std::vector<PlayCountGraph>& graph) {
    // Drops entries from the front: of 9 days the first 2 go. The size check also keeps end() -
    // kGraphDays inside the vector.
    if (graph.size() > std::size_t(kGraphDays)) graph.erase(graph.begin(), graph.end() - kGraphDays);
}

// Appends the days after lastDay up to today (d of them), the last with `todayCount`. Only the last week survives
// the trim, so a gap of years appends no more than a week.
void AppendDaysUntilToday(std::vector<PlayCountGraph>& graph, engine::Ticks lastDay, int64_t d, int todayCount) {
    // With d = 3, k runs from 0 to 2 and adds the three days after lastDay. With d = 400 it starts
    // at 393 and adds only days 394 to 400. With d of 0 or less nothing is added.
    for (int64_t k = std::max<int64_t>(0, d - kGraphDays); k < d; ++k) {
        PlayCountGraph day;
        day._dateTime = lastDay + (k + 1) * engine::kTicksPerDay;
        // Only today receives the count; the days skipped in between are entered with 0 so the
        // graph has no holes.
        day.count = k == d - 1 ? todayCount : 0;
        graph.push_back(day);
    }
}

}  // namespace

// ---- Options ----

void AppManager::SetTutorialIndex() {
    if (UserPlayData* play = UserPlay()) play->tutorialIndex = SaturatingAdd(play->tutorialIndex, 1);
}

int AppManager::GetTutorialIndex() {
    const UserPlayData* play = UserPlay();
    return play ? play->tutorialIndex : 0;
}

void AppManager::SetCardPos(CardPos pos) {
    // This and the following option setters, down to SwitchVoice, change only the record in
    // memory. Writing it to storage is left to a separate save.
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
    // Flips the stored flag only; the sound service hears of it when SetUserSoundVolume runs. The
    // same goes for the effect and voice switches.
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
        // Each switch is passed on as full volume or silence. UserInfoLoad calls this after
        // reading the record so that the sound follows the loaded options.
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
    // Clears the streak in all three places that track it: the play data, the main mission and the
    // daily mission. The best streak is kept.
    if (UserPlayData* play = UserPlay()) play->winningStreak = 0;
    if (UserMainMissionData* mission = UserMission()) mission->InitCount(kMissionWinsInARow);
    if (UserDailyMissionData* daily = UserDailyMission()) daily->SetDailyWiningStreakPoint(0);
}

void AppManager::SetWinningStreak(int count) {
    UserPlayData* play = UserPlay();
    if (!play) return;
    // Count is added to the running streak, not stored in its place.
    play->winningStreak = SaturatingAdd(play->winningStreak, count);
    if (UserMainMissionData* mission = UserMission()) mission->UpdateCount(kMissionWinsInARow, count);
    // Tested after the addition, so a best of 9 and a streak going from 9 to 10 store and post 10.
    // Merely equalling the best posts nothing.
    if (play->winningStreak > play->bestWinningStreak) {
        play->bestWinningStreak = play->winningStreak;
        ReportScore(play->bestWinningStreak, "services.leaderboards.bestWinningStreak");
    }
}

int AppManager::GetNextWinningStreakBonus(int w) {
    // Integer division makes steps of 5, and each band starts one step above the end of the one
    // before: 19 gives 10 + 5 * 3 = 25 and 20 gives 30. Likewise 49 gives 40 and 50 gives 45. When
    // a limit is moved, the base values after it must be moved too.
    if (w < 20) return 10 + 5 * (w / 5);
    if (w < 50) return 30 + 5 * ((w - 20) / 10);
    if (w < 90) return 45 + 5 * ((w - 50) / 20);
    if (w < 150) return 55 + 5 * ((w - 90) / 30);
    if (w < 250) return 65 + 5 * ((w - 150) / 50);
    if (w < 850) return 75 + 5 * ((w - 250) / 100);
    // This band is exactly one step wide, so 850 to 999 all give 105.
    if (w < 1000) return 105 + 5 * ((w - 850) / 150);
    if (w < 10000) return 110 + 5 * ((w - 1000) / 500);
    // Open-ended: 12500 gives 200 + 5 * 2 = 210.
    return 200 + 5 * ((w - 10000) / 1000);
}

WINNINGSTREAK_DATA AppManager::GetWinningStreakPercent() {
    WINNINGSTREAK_DATA data;
    const UserPlayData* play = UserPlay();
    if (!play) return data;
    const int s = play->winningStreak;
    data._currentStreak = s;
    // The current bonus is looked up for one win less than the streak, so a streak of 20 still
    // shows the 25 that belongs to 19. A streak of 0 asks for -1, where the division truncates to
    // 0 and gives 10.
    data._currentPercent = float(GetNextWinningStreakBonus(SaturatingAdd(s, -1)));

    const auto& range = DataManager::_winningStreakRange;
    // The bounds must be ascending; each band excludes its lower bound and includes its upper one.
    // Writing i + 1 < size avoids an unsigned underflow on an empty table.
    for (std::size_t i = 0; i + 1 < range.size(); ++i) {
        if (range[i] < s && s <= range[i + 1]) {
            data._nextStreak = range[i + 1] + 1;
            data._nextPercent = float(GetNextWinningStreakBonus(data._nextStreak));
            // Progress through the band, starting at 0. With bounds of 10 and 20, for instance, a
            // streak of 15 has 21 as its next step and gives 4 / 11, about 0.36. At 20 it is 9 /
            // 11, so it never reaches 1 within a band.
            data._amount = float(s - range[i] - 1) / float(data._nextStreak - range[i]);
            return data;
        }
    }
    // Reached when the streak is above the last bound or not above the first. In the second case
    // the next step and the amount keep their defaults. The table must not be empty, because
    // back() needs an element.
    const int last = range.back();
    if (s > last) {
        // Past the table the bands are 1000 wide.
        const int64_t step = last + int64_t(s - last - 1) / 1000 * 1000;
        // Computed in 64 bits and capped at the int maximum, so a huge streak cannot overflow. If
        // the last bound were 10000, a streak of 12500 would give step 12000, next 13001 and an
        // amount of 499 / 1001.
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
        // Three-card games are counted in totalGameCount as well, so this is a share of the total
        // and not a separate tally.
        play->total3CardGameCount = SaturatingAdd(play->total3CardGameCount, 1);
    }
    SetGraphPlayCount();
}

void AppManager::SetGraphPlayCount() {
    UserPlayData* play = UserPlay();
    if (!play) return;
    // Creates the list when the record has none and binds a reference to it, so the changes below
    // go straight into the record.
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
        // If the last entry is three days old, two days with 0 and today with 1 are added.
        // Appending may reallocate the vector, so the reference last must not be used after this
        // call.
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
    // A gap of one to six days keeps the recent counts and fills up to today with zeros; today's
    // count grows only through SetGraphPlayCount.
    if (d > 0 && d < kGraphDays) {
        AppendDaysUntilToday(graph, lastDay, d, 0);
        KeepLastWeek(graph);
    } else if (d >= kGraphDays) {
        // The latest entry is at least seven days old and the window reaches back six, so no
        // stored count can still be shown.
        graph = WeekEndingOn(today);
    } else {
        // The last entry lies ahead of today: the clock was set back. Keep what the week ending today knew.
        std::vector<PlayCountGraph> week = WeekEndingOn(today);
        // If today is the 10th and the last entry the 12th, the days from the 4th to the 10th keep
        // their stored counts, unknown days get 0, and the 11th and 12th are dropped.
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
    // Game time comes in seconds and is widened to 64 bits before the multiplication into ticks.
    const engine::Ticks time = int64_t(gameTime) * engine::kTicksPerSecond;
    play->totalGameTime = SaturatingAdd(play->totalGameTime, time);
    if (!isWin) return;
    play->winGameCount = SaturatingAdd(play->winGameCount, 1);
    // A best time of 0 stands for no win yet, so the first win is taken without comparison.
    if (play->bestWinTime == 0 || time < play->bestWinTime) play->bestWinTime = time;
    // Holds the sum of all winning times, not an average; GetAvgWinTime does the division. Wins of
    // 60 and 90 seconds are stored as 150 seconds and average 75.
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
    // Only a strictly higher amount is stored and posted to the leaderboard.
    if (!play || coin <= play->bestCoinCount) return;
    play->bestCoinCount = coin;
    ReportScore(coin, "services.leaderboards.bestCoin");
}

int AppManager::GetDailyRewardCoin() {
    DataManager* data = app_data::ExistingDataManager();
    const int maxStore = data ? data->GetCookStoreUnlockMaxID() : 0;
    // Without an unlocked restaurant (no tables yet) the first step applies rather than a read before the list.
    const int index = std::clamp(maxStore - 1, 0, int(kDailyRewardCoin.size()) - 1);
    // The index is limited by the length of the compiled-in list, so the remote list needs at
    // least as many entries. Store 3 gives index 2, which is 700 coins locally; stores from 5
    // upwards share the last step.
    const FirebaseDatabaseManager* remote = RunningRemoteConfig();
    return remote ? remote->_dailyRewardCoin[std::size_t(index)] : kDailyRewardCoin[std::size_t(index)];
}

// Asking is not free of effects: a true answer uses up the chance for today by moving
// reviewOpenTime to the next midnight. That time is saved at once, so a restart on the same day
// does not offer the review again.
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
    // A theme that is neither seasonal nor 0 has no sprite name here, so callers must expect an
    // empty view.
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
    // The table is in upper case, so the country is converted before the exact comparison. Without
    // a native manager the string is empty, matches no entry and gives false.
    const std::string country = engine::AsciiUpper(native ? native->GetCountry() : std::string());
    return std::find(kConsentCountries.begin(), kConsentCountries.end(), country) != kConsentCountries.end();
}

// ---- Process ----

void AppManager::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
}

float AppManager::DeviceDiagonalSizeInInches() {
    const float dpi = platform::DeviceInfo::Current().ScreenDpi();
    // Written as !(dpi > 0) so that NaN is rejected along with zero and negative values; infinity
    // needs the second test. A result of 0 means the size is unknown.
    if (!(dpi > 0) || !std::isfinite(dpi) || !engine::World::Exists()) return 0;
    const engine::Vector2 size = engine::World::Current().backend().ScreenSize();
    const float width = size.x / dpi;
    const float height = size.y / dpi;
    // Pythagoras on the sides in inches: 1080 by 1920 pixels at 400 dpi are 2.7 by 4.8 inches, a
    // diagonal of about 5.5.
    return std::sqrt(width * width + height * height);
}

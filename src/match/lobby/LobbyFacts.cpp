// The lobby queue's questions to the player's records, and the address opener.
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "data/user/UserRecordSupport.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/timing/Clock.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/LobbyPopupQueue.h"

namespace {

constexpr int kWelcomeDeck = 34;
constexpr std::string_view kChristmasPackageKey = "CHRISTMAS_PACKAGE";

}  // namespace

bool LobbyFacts::FirstOpen() {
    AppManager* app = AppManager::Existing();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    // Missing records answer false, so a player whose data is not there is not treated as new.
    return play && play->tutorialIndex <= 0;
}

bool LobbyFacts::DailyRewardDue() {
    AppManager* app = AppManager::Existing();
    UserEventData* event = app ? app->UserEvent() : nullptr;
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    // The daily reward waits until the attendance check reports completion; before that, the
    // queue's attendance step is the one that applies.
    if (!event || !play || !event->CheckAttendAllComplete()) return false;
    const engine::Ticks now = AppManager::Now();
    // A mark more than a day ahead was set before the clock went back: it would hold the reward for as long as the
    // clock was moved, so it comes back to the next local midnight.
    if (play->dailyRewardTime > now + engine::kTicksPerDay) {
        // With the clock at Monday 10:00, a mark on Thursday moves to Tuesday 00:00, while one at
        // Tuesday 09:00 is under a day ahead and stays. The answer is still no for now; the reward
        // falls due at the new mark.
        app->SetDailyRewardTime(user_records::NextLocalMidnight(now));
        app->UserInfoSave();
        return false;
    }
    // A mark of 0 or less counts as due, and so does one equal to the current time.
    return play->dailyRewardTime <= 0 || play->dailyRewardTime <= now;
}

bool LobbyFacts::DailyMissionDue() {
    AppManager* app = AppManager::Existing();
    UserDailyMissionData* mission = app ? app->UserDailyMission() : nullptr;
    if (!mission) return false;
    // A day drawn by progress made after midnight is still new to the player.
    const bool unseen = mission->TakeNewDayUnseen();
    // A claimable reward answers first, so on that path InitDailyMission is not run and the
    // first-call flag below is kept for a later ask.
    if (mission->CanRewardDailyMission()) return true;
    // InitDailyMission stands on the left so that it runs even when the day is already known to be
    // unseen; swapped, the short circuit would skip it.
    if (mission->InitDailyMission() || unseen) return true;
    if (!app->_isFirstCallDailyMission) return false;
    // Clearing the flag makes this reason count once: the next call gets past here only through
    // one of the earlier checks.
    app->SetFirstDailyMissionCall(false);
    return true;
}

bool LobbyFacts::AttendanceDue() {
    AppManager* app = AppManager::Existing();
    UserEventData* event = app ? app->UserEvent() : nullptr;
    return event && event->IsAttendReward();
}

bool LobbyFacts::GuestBookDue() {
    AppManager* app = AppManager::Existing();
    return app && app->UserGuestCollectAddCount() > 0;
}

bool LobbyFacts::WelcomeDeckDue() {
    AppManager* app = AppManager::Existing();
    StageManager* stage = app ? app->GetStageManager() : nullptr;
    // The clear is taken before ownership is checked, so it is used up even when the player
    // already has the deck.
    if (!stage || !stage->Neighbours().result->TakeGameClear()) return false;
    return !app->IsOwnCard(kWelcomeDeck);
}

bool LobbyFacts::WeekendRewardDue() {
    AppManager* app = AppManager::Existing();
    UserWeekendEvent* weekend = app ? app->UserWeekendEvent() : nullptr;
    WeekendEventData* current = weekend ? weekend->GetCurrentWeekendEventData() : nullptr;
    return current && !current->IsRewardCombination().empty();
}

bool LobbyFacts::UpdateThanksDue() {
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    return option && option->currentUpdateIndex < 1;
}

void LobbyFacts::MarkUpdateThanksShown() {
    AppManager* app = AppManager::Existing();
    UserOptionData* option = app ? app->UserOption() : nullptr;
    if (!option) return;
    // An index of 1 is what makes UpdateThanksDue answer false from then on.
    option->SetCurrentUpdateIndex(1);
    app->UserInfoSave();
}

bool LobbyFacts::ResManagerFirstShow() {
    AppManager* app = AppManager::Existing();
    UserResManager* manager = app ? app->UserResManager() : nullptr;
    if (!manager || !manager->IsFirstShow()) return false;
    // Saved before the queue opens the popup, and only after a yes, so the usual no costs no
    // write.
    app->UserInfoSave();
    return true;
}

bool LobbyFacts::LuckySpinFirstShow() {
    AppManager* app = AppManager::Existing();
    UserLuckySpin* spin = app ? app->UserLuckySpin() : nullptr;
    if (!spin || !spin->IsFirstShow()) return false;
    app->UserInfoSave();
    return true;
}

// Asking also starts the offer: a nonzero answer means the package's ids and expiry are already
// stored. The queue therefore asks only when it is ready to show the popup, and 0 means there is
// nothing to show.
int LobbyFacts::NewEventPackage() {
    AppManager* app = AppManager::Existing();
    UserEventData* event = app ? app->UserEvent() : nullptr;
    DataManager* data = DataManager::Existing();
    if (!event || !data) return 0;
    // An offer started with no store to sell it would run out unbought and use up its row for good.
    if (!PopupOpeners::Offers().StoreReady()) return 0;
    const EVENT_PACKAGE_ID id = event->GetNewOpenEventPackageIdCheck();
    if (id == EVENT_PACKAGE_ID::NONE) return 0;
    const ExportIABEvent* row = data->GetIabEvent(id);
    // Checked before any field is written, so an id without a table row leaves the player's event
    // data unchanged.
    if (!row) return 0;
    event->eventPackage_MaxId = id;
    event->eventPackage_CurrentId = row->eid;
    // The row's time is in minutes: 90 ends the offer an hour and a half from now. The cast keeps
    // the product in 64 bits. SuperSaleTimeProc counts down to this value.
    event->eventPackage_ExpireTime = AppManager::Now() + int64_t(row->time) * engine::kTicksPerMinute;
    app->UserInfoSave();
    return static_cast<int>(id);
}

bool LobbyFacts::SeasonalSaleDue() {
    IngameUIController* overlay = IngameUIController::Find();
    // These checks come before the key is touched, so a sale that cannot be shown yet does not use
    // up its one showing.
    if (!overlay || !overlay->CheckChristmasSale() || !overlay->CheckhalloweenBtn()) return false;
    if (CheckedPrefs::HasKey(kChristmasPackageKey)) return false;
    // Only the key's presence is tested, so the stored 0 still marks the sale as shown.
    CheckedPrefs::SetInt(kChristmasPackageKey, 0);
    return true;
}

const ExportCookTheme* LobbyFacts::ThemeIntroDue() {
    AppManager* app = AppManager::Existing();
    DataManager* data = DataManager::Existing();
    UserSystemData* system = app ? app->UserSystem() : nullptr;
    if (!system || !data || app->ThemeID() != 0) return nullptr;
    const ExportCookTheme* theme = data->GetCookThemeCurrentEvent();
    if (!theme || system->IsShowThemePopup(theme->theme_id)) return nullptr;
    // Marked and saved before the popup opens, so each theme is introduced once, and only while
    // the player is on theme 0.
    system->SetShowThemePopup(theme->theme_id);
    app->UserSystemSave();
    return theme;
}

std::optional<CRecieveItem> LobbyFacts::MailBoxItem() {
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    // Asking can mark mails as claimed, so the caller has to grant whatever comes back; the queue
    // does both inside one batch.
    return remote ? remote->CheckMailBox() : std::nullopt;
}

bool LobbyFacts::ResultShownSinceStart() {
    AppManager* app = AppManager::Existing();
    StageManager* stage = app ? app->GetStageManager() : nullptr;
    return stage && stage->Neighbours().result->ViewResultCount() >= 1;
}

bool LobbyFacts::ReviewAllowed() {
    AppManager* app = AppManager::Existing();
    return app && app->CanOpenReview();
}

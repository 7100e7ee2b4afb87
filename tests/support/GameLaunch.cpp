#include "GameLaunch.h"

#include <string>

#include "account/AccountRoom.h"
#include "cards/CCard.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/app/FrameworkPopupService.h"
#include "data/app/SoundServices.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "devtools/DevToolsRoom.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/system/Settings.h"
#include "engine/timing/Clock.h"
#include "engine/ui/input/UICollider.h"
#include "events/EventsRoom.h"
#include "match/GameScenes.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "platform/OutsideServices.h"
#include "platform/database/RealtimeDatabase.h"
#include "services/ServicesRoom.h"
#include "shop/ShopRoom.h"
#include "tower/TowerNeighbours.h"

namespace test {

namespace {
// tutorialIndex once the guided, backup and ribbon tutorials are done.
constexpr int kTutorialsDone = 3;

void ResetServices() {
    AppServices::Reset();
    PopupOpeners::Reset();
    platform::ResetOutsideServices();
    platform::RealtimeDatabase::SetCurrent(nullptr);
    IntroScene::ResetProcessState();
}
}  // namespace

GameLaunch::GameLaunch() : GameLaunch(TestWorld::Options{}) {}

GameLaunch::GameLaunch(TestWorld::Options options) {
    engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
    ResetServices();
    _world = std::make_unique<TestWorld>(std::move(options));
    Prepare();
}

GameLaunch::~GameLaunch() {
    _world.reset();
    ResetServices();
    engine::Settings::Clear();
}

void GameLaunch::Prepare() {
    RegisterServicesRoom();
    RegisterGameScenes();
    RegisterTowerComponents();
    RegisterShopRoom();
    RegisterEventsRoom();
    RegisterAccountRoom();
    RegisterDevToolsRoom();
    RegisterFrameworkPopups();
    InstallSoundServices();
}

void GameLaunch::Launch() {
    engine::SceneManager::LoadScene(kIntroScene);
}

void GameLaunch::LaunchReturningPlayer() {
    Launch();
    // The user records are read as the intro awakes; the first lobby comes many frames later.
    _world->RunUntil([] { return AppManager::Existing() && AppManager::Existing()->UserPlay(); }, 300);
    if (AppManager* app = AppManager::Existing(); app && app->UserPlay()) {
        app->UserPlay()->tutorialIndex = kTutorialsDone;
        // The lobby has introduced the manager and the lucky spin to such a player, whatever the tower a test
        // builds for them.
        if (app->UserResManager()) app->UserResManager()->firstShow = true;
        if (app->UserLuckySpin()) app->UserLuckySpin()->firstShow = true;
        app->UserInfoSave();
    }
    TakeTheDaysReward();
    SeeTheUpdateThanks();
    TakeTheWelcomeGift();
    SeeMetGuests();
    TakeTodaysAttendance();
    SeeTheDaysMissions();
}

void GameLaunch::TakeTodaysAttendance() {
    // Such a player has taken today's attendance day, so the lobby does not open the board for them.
    AppManager* app = AppManager::Existing();
    UserEventData* event = app ? app->UserEvent() : nullptr;
    if (!event || !event->IsAttendReward()) return;
    event->SetAttendCount(event->attendCount + 1);
    app->UserInfoSave();
}

void GameLaunch::TakeTheDaysReward() {
    AppManager* app = AppManager::Existing();
    if (!app || !app->UserPlay()) return;
    app->SetDailyRewardTime(engine::StartOfDay(AppManager::Now()) + engine::kTicksPerDay);
    app->UserInfoSave();
}

void GameLaunch::SeeTheUpdateThanks() {
    AppManager* app = AppManager::Existing();
    if (!app || !app->UserOption()) return;
    app->UserOption()->SetCurrentUpdateIndex(AppManager::_currentAppUpdateIndex);
    app->UserInfoSave();
}

void GameLaunch::TakeTheWelcomeGift() {
    // The lobby offers the welcome deck after every won match until it is owned.
    AppManager* app = AppManager::Existing();
    if (!app || !app->UserItem() || app->IsOwnCard(StageManager::kWelcomeCardDeckId)) return;
    app->PurchaseCardDeckId(StageManager::kWelcomeCardDeckId, false);
    app->UserInfoSave();
}

void GameLaunch::SeeTheDaysMissions() {
    // The day's missions are drawn and have been looked at, so the lobby does not greet the day with them.
    AppManager* app = AppManager::Existing();
    UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr;
    if (!daily) return;
    daily->InitDailyMission();
    daily->TakeNewDayUnseen();
    app->SetFirstDailyMissionCall(false);
    app->UserInfoSave();
}

void GameLaunch::SeeMetGuests() {
    // Such a player has also met the guests that come with the first restaurant and looked at them in the guest
    // book, so the lobby does not open the book for them.
    _world->RunUntil([] { return DataManager::Existing() && DataManager::Existing()->IsLoadedData; }, 300);
    AppManager* app = AppManager::Existing();
    DataManager* data = DataManager::Existing();
    if (!app || !data || !app->UserCook()) return;
    app->UserCook()->GuestCollectAllCheck();
    for (const ExportCookGuest& row : data->exportCookGuestList)
        if (app->UserCook()->IsGuestCollected(row.id)) app->UserCook()->ReadGuestNewCollected(row.id);
    app->ResetGuestCollectAddCount();
    app->UserInfoSave();
}

IntroScene* GameLaunch::Intro() {
    return engine::FindObjectOfType<IntroScene>();
}

StageManager* GameLaunch::Stage() {
    return engine::FindObjectOfType<StageManager>();
}

bool GameLaunch::InState(GAME_STATUS status) {
    StageManager* stage = Stage();
    return stage && stage->GetGameStatus() == status;
}

bool GameLaunch::StartPromptTakesTouches() {
    engine::GameObject* prompt = engine::GameObject::Find("UI Root/IngameUI/TouchToStart");
    auto* collider = prompt ? prompt->GetComponent<engine::UICollider>() : nullptr;
    return collider && collider->enabled();
}

bool GameLaunch::Dealt(StageManager* stage, CardManager* cards) {
    if (stage->GetGameStatus() != GAME_STATUS::GAMEPLAY || cards->_isCardProcessing) return false;
    for (const CCard* card : cards->_wholeCardList)
        if (!card || card->_depth >= CCard::CARD_UP_DEPTH) return false;
    return true;
}

bool GameLaunch::RunUntilLobby(int maxFrames) {
    return _world->RunUntil([] { return InState(GAME_STATUS::LOBBY); }, maxFrames);
}

StageManager* GameLaunch::RunUntilStartTap() {
    if (!RunUntilLobby()) return nullptr;
    StageManager* stage = Stage();
    return stage && _world->RunUntil([stage] { return stage->CanStart(); }, 900) ? stage : nullptr;
}

}  // namespace test

/*
 * Runs the start of the game as a chain of four states, each with an enter coroutine that does its
 * work over several frames and then moves to the next state. StartState waits for the game tables,
 * InitState starts the services and the background load, LoginState settles the version check, and
 * ExitState lets the loaded scene take over. Service callbacks only set flags, which the
 * coroutines and Update poll. The load handle _op is made in InitState and released for activation
 * in ExitState, so the states must run in this order.
 */
#include "match/IntroScene.h"

#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/remote/FirebaseMessageManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserMissionData.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserSystemData.h"
#include "engine/backend/Input.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIRoot.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/SceneHelper.h"
#include "framework/popups/UIPopupBase.h"
#include "match/MainScene.h"
#include "platform/PlatformSdk.h"
#include "services/AdsManager.h"
#include "services/AppsFlyerManager.h"
#include "services/FacebookManager.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/FirebaseCrashlyticsManager.h"
#include "services/LocalNotiManager.h"

// Built on the first call and shared by later ones. The states have enter handlers only; what must
// happen in every frame is in Update.
const StateTable<IntroSceneState, IntroScene>& IntroScene::States() {
    static const StateTable<State, IntroScene> table{
        {State::StartState, {.enter = &IntroScene::StartStateEnter}},
        {State::InitState, {.enter = &IntroScene::InitStateEnter}},
        {State::LoginState, {.enter = &IntroScene::LoginStateEnter}},
        {State::ExitState, {.enter = &IntroScene::ExitStateEnter}},
    };
    return table;
}

void IntroScene::OnAwake() {
    // Creating the managers runs their Init: the user trees, frame rate and language, then every game table.
    appManager = AppManager::Instance();
    dataManager = DataManager::Instance();
    if (AppManager* app = appManager.Get()) {
        // A first start stores its new user tree at once, so even a run that ends early leaves it behind.
        if (app->IsNewUserRecord()) app->UserInfoSave();
        if (UserMainMissionData* mission = app->UserMission()) mission->SyncMainMission();
    }

    // A scene without a UI root gets one here, so root_panel is set either way. The title objects
    // are optional, and their references stay empty when they are not found.
    engine::UIRoot* root = engine::UIRoot::First();
    if (!root) {
        engine::GameObject* object = engine::GameObject::Create("UI Root");
        object->layer = kUILayer;
        root = object->AddComponent<engine::UIRoot>();
    }
    root_panel = root;
    if (engine::Transform* title = root->transform().Find("ui_title/title"))
        _splashAni = title->gameObject().GetComponent<engine::Animation>();
    if (engine::Transform* all = root->transform().Find("ui_title/All")) {
        _allTexture = &all->gameObject();
        all->gameObject().SetActive(false);
    }
    // Comes last, because StartStateEnter reads dataManager.
    CurrentState(State::StartState);
}

engine::Transform* IntroScene::root_trans() const {
    engine::UIRoot* root = root_panel.Get();
    return root ? &root->transform() : nullptr;
}

void IntroScene::Update() {
    StateMachine::Update();
    // Advertising starts in the first frame after the dependency check has answered, whatever the state.
    if (_dependency->isFirebaseDependencyComplete.exchange(false)) {
        // The exchange has already cleared the flag, so one answer starts advertising once, and
        // does so from the frame step even if the answer came on another thread.
        if (AdsManager* ads = AdsManager::Instance()) ads->AdsManagerInit();
    }
    // The update offer can only be closed with the back key, so the intro routes it as the main scene does.
    if (engine::Input::BackKeyDown()) BackKeyToTopPopup();
}

// LoginStateEnter calls this itself, so the intro goes on without a press; the state test makes a
// second call harmless.
void IntroScene::OnClickPlayButton() {
    if (CurrentState() == State::LoginState) CurrentState(State::ExitState);
}

// Only raises the flag that CheckAppUpdateRoutine polls.
void IntroScene::OnCompleteConfigData() {
    is_version_check = true;
}

void IntroScene::CheckNewBgm() {
    AppManager* app = appManager.Get();
    DataManager* data = dataManager.Get();
    UserSystemData* system = app ? app->UserSystem() : nullptr;
    UserOptionData* option = app ? app->UserOption() : nullptr;
    if (!data || !system || !option) return;
    bool added = false;
    for (const ExportBgmList* bgm : data->GetBgmList()) {
        // The system record decides, not the playlist: a track once recorded there is not added
        // again, even if the playlist no longer holds it.
        if (!bgm || bgm->newBgm != 1 || system->IsAddedNewBgm(bgm->id)) continue;
        system->AddNewBgm(bgm->id);
        option->AddBgm(bgm->id);
        added = true;
    }
    // Without a new track nothing is written. Otherwise both records have changed, and both are
    // saved.
    if (!added) return;
    app->UserSystemSave();
    app->UserInfoSave();
}

engine::FrameTask IntroScene::StartStateEnter() {
    do {
        // Waits before the first test, so StartState lasts at least one frame even when the tables
        // are already loaded.
        co_await engine::NextFrame{};
    } while (!(dataManager.Get() && dataManager->IsLoadedData));
    CurrentState(State::InitState);
}

void IntroScene::StartDependencyCheck() {
    _dependency->isComplete = false;
    _dependency->checkComplete = false;
    // The callback holds the shared record and not the controller. It writes isComplete before
    // checkComplete, so whoever sees the check as answered also reads the right result.
    const bool started = platform::ServiceDependencies::Current().CheckAsync([state = _dependency](bool available) {
        state->isComplete = available;
        state->checkComplete = true;
        state->isFirebaseDependencyComplete = true;
    });
    if (started) return;
    // A check that could not start counts as answered with "not available"; otherwise
    // InitStateEnter would wait forever. The advertising flag stays down, so Update does not start
    // advertising in this case.
    _dependency->isComplete = false;
    _dependency->checkComplete = true;
}

// Has three waits in a row: up to five seconds for the social client, then the dependency check,
// which has no time limit, then a fixed pause.
engine::FrameTask IntroScene::InitStateEnter() {
    if (AppsFlyerManager* attribution = AppsFlyerManager::Instance()) attribution->AppFlyerInit();
    if (AppManager* app = appManager.Get())
        if (AppsFlyerEvent_tarvell* counters = app->UserAppsFlyerEvent()) counters->CheckFirstOpen();
    FacebookManager* social = FacebookManager::Instance();
    if (social) social->FacebookManagerInit();

    // Started early so that the check can run during the local set-up and the social wait below.
    StartDependencyCheck();

    if (LocalNotiManager* notifications = LocalNotiManager::Instance()) notifications->LocalNotiInit();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->ObjectPoolInit();
    CheckNewBgm();

    // The manager may go away between frames, so it is looked up again after each wait instead of
    // keeping the raw pointer.
    engine::Ref<FacebookManager> socialRef(social);
    float socialWaited = 0;
    while (socialRef.Get() && !socialRef->isInit && socialWaited < kSocialInitWaitSeconds) {
        co_await engine::NextFrame{};
        // Real frame time: a time scale left at 0 by a paused match before a restart must not stretch the wait.
        socialWaited += engine::Time::unscaledDeltaTime();
    }
    if (FacebookManager* s = socialRef.Get()) {
        // Both calls are made whether the client finished or the wait ran out.
        s->InitTimedOut();
        s->SetFacebookLDU();
    }

    while (!_dependency->checkComplete) co_await engine::NextFrame{};

    // From here on the answer is known: it is handed to the app manager before the Firebase
    // services are started.
    if (AppManager* app = appManager.Get()) app->SetCompleteDependency(_dependency->isComplete);
    if (FirebaseCrashlyticsManager* crashes = FirebaseCrashlyticsManager::Instance())
        crashes->FirebaseCrashlyticsInit();
    if (FirebaseMessageManager* push = FirebaseMessageManager::Instance()) push->FirebaseMessageInit();
    if (FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Instance()) {
        // Set before the read is requested, so an answer that comes at once is not missed. The
        // reference turns a call after the scene has gone into nothing.
        remote->onCompleteConfigData = [self = engine::Ref<IntroScene>(this)] {
            if (IntroScene* intro = self.Get()) intro->OnCompleteConfigData();
        };
        remote->FirebaseDataInit();
        remote->GetConfigData();
    }
    if (FireBaseAnalyticsManager* analytics = FireBaseAnalyticsManager::Instance()) analytics->FirebaseAnalyticeInit();
    // The scene loads in the background but is held back until ExitStateEnter allows it, so the
    // intro stays up during the version check.
    _op = SceneHelper::LoadSceneAsync(kMainScene);
    if (_op) _op->allowSceneActivation = false;

    // Added on top of the waits above; it is not a limit for the whole state.
    co_await engine::WaitSeconds{kInitWaitSeconds};
    CurrentState(State::LoginState);
}

// With a limit of 0 the wait loop ends at once, yet a configuration that has already arrived is
// still used.
float IntroScene::ConfigWaitLimit() const {
    return _configWaitRanOut ? 0.0f : kConfigWaitSeconds;
}

engine::FrameTask IntroScene::CheckAppUpdateRoutine() {
    const float limit = ConfigWaitLimit();
    float waited = 0;
    while (!is_version_check && waited < limit) {
        co_await engine::NextFrame{};
        // Real frame time: a time scale left at 0 by a paused match before a restart must not hold the start.
        waited += engine::Time::unscaledDeltaTime();
    }
    // Tests the flag and not the time, so an answer in the last frame of the wait does not count
    // as run out.
    if (!is_version_check) _configWaitRanOut = true;

    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    // The wait is over, so a later answer no longer needs to reach this controller.
    if (remote) remote->onCompleteConfigData = nullptr;
    // is_version_check says only that the read has ended. The offer also needs the manager's
    // success flag and a version to compare with.
    if (remote && remote->_successGetFirebaseData && remote->AppVersion &&
        AppManager::IsAppUpdateCheck(AppManager::AppBuildVersion, *remote->AppVersion))
        is_app_update = true;
    if (!is_app_update) co_return;

    UIPopupBase* popup = UIPopupBase::Push(kAppUpdateTag);
    // If the popup cannot be opened, the start goes on without the offer.
    if (!popup) co_return;
    // The loop below waits until no popup at all is open, so the answer has to take this one off
    // the stack for the start to go on.
    popup->onPopupMessage = [](UIPopupBase* closed) { UIPopupBase::Pop(closed); };
    while (UIPopupBase::PopupCount() > 0) co_await engine::NextFrame{};
}

engine::FrameTask IntroScene::LoginStateEnter() {
    co_await CheckAppUpdateRoutine();
    OnClickPlayButton();
}

engine::FrameTask IntroScene::ExitStateEnter() {
    // Without a background load (a build list without the main scene) there is nothing to hand over to.
    if (!_op) co_return;
    while (_op->progress() < 0.9f) co_await engine::NextFrame{};
    // Gives the finished load one more frame before the switch.
    co_await engine::NextFrame{};
    _op->allowSceneActivation = true;
}

/*
 * Drives the game without a window for the benchmarks. The constructor boots it as far as loading
 * the intro scene, Step advances it by one fixed frame, and RunUntil and Tap are built on Step.
 * Settings, preferences, mixer, services and singletons are process-wide, so only one HeadlessGame
 * may exist at a time.
 */
#include "HeadlessGame.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/app/FrameworkPopupService.h"
#include "data/app/SoundServices.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserPlayData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/backend/DrawList.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "engine/ui/input/UIInput.h"
#include "framework/core/SceneSingleton.h"
#include "match/GameScenes.h"
#include "match/IntroScene.h"
#include "match/StageManager.h"
#include "platform/OutsideServices.h"
#include "platform/database/RealtimeDatabase.h"
#include "tower/TowerNeighbours.h"

namespace fs = std::filesystem;

namespace bench {

TempFolder::TempFolder(std::string_view prefix) {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (temp / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place and creates the folder. The path is stored only on
    // success, which is what made() and the destructor go by.
    if (mkdtemp(pattern.data())) _path = pattern;
}

TempFolder::~TempFolder() {
    if (!made()) return;
    std::error_code ec;
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(_path, ec);
}

HeadlessGame::HeadlessGame(const fs::path& dataDir) {
    engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
    engine::Resources::SetRoot(VT_ASSETS_DIR);
    engine::Resources::AddRoot(VT_GENERATED_DIR);
    engine::PlayerPrefs::Open((dataDir / "prefs.db").string());
    platform::ChooseOutsideServices(dataDir);
    // Drops scenes and singletons left from earlier in the process before the new world is built.
    engine::SceneManager::Reset();
    SceneSingletons::ResetAll();
    engine::Audio::SetMixer(std::make_shared<engine::VirtualMixer>());
    auto backend = std::make_unique<engine::HeadlessBackend>();
    // The world takes the backend over below; this pointer stays behind for queuing touches and
    // must not be used once the world is gone.
    _backend = backend.get();
    _world = std::make_unique<engine::World>(std::move(backend));
    RegisterGameScenes();
    RegisterTowerComponents();
    RegisterFrameworkPopups();
    InstallSoundServices();
    engine::SceneManager::LoadScene(kIntroScene);
}

HeadlessGame::~HeadlessGame() {
    // The world goes before the mixer, whose voices its sound sources hold, and while the
    // preferences are still open.
    _world.reset();
    engine::Audio::SetMixer(nullptr);
    SceneSingletons::ResetAll();
    engine::SceneManager::Reset();
    engine::PlayerPrefs::Close();
    AppServices::Reset();
    platform::ResetOutsideServices();
    platform::RealtimeDatabase::SetCurrent(nullptr);
    IntroScene::ResetProcessState();
    engine::Settings::Clear();
}

void HeadlessGame::Step() {
    _world->Step(kFrameTime);
}

std::size_t HeadlessGame::Quads() {
    return _world->drawList().quads.size();
}

// With maxFrames 3, done is asked after 0, 1 and 2 steps: a condition that already holds returns 0
// without a step, and one that first holds after the third step gives -1.
int HeadlessGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return frame;
        Step();
    }
    return -1;
}

void HeadlessGame::TouchDown(engine::Vector2 screen) {
    _backend->Push({engine::PlatformEvent::Kind::TouchDown, false, 0, screen});
}

void HeadlessGame::TouchMove(engine::Vector2 screen) {
    _backend->Push({engine::PlatformEvent::Kind::TouchMove, false, 0, screen});
}

void HeadlessGame::TouchUp(engine::Vector2 screen) {
    _backend->Push({engine::PlatformEvent::Kind::TouchUp, false, 0, screen});
}

bool HeadlessGame::Tap(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    const auto at = object ? TouchPointOf(*object) : std::nullopt;
    if (!at) return false;
    TouchDown(*at);
    // The step between the two events puts them in separate frames. The finger lifts where it
    // landed, even if the object has moved in the meantime.
    Step();
    TouchUp(*at);
    Step();
    return true;
}

// Gives the tables up to 600 frames, 12 seconds of game time, to load. When a manager or a needed
// user record is missing, it returns false before changing anything.
bool HeadlessGame::BecomeReturningPlayer() {
    // tutorialIndex once the guided, backup and ribbon tutorials are done.
    constexpr int kTutorialsDone = 3;
    RunUntil([] { return DataManager::Existing() && DataManager::Existing()->IsLoadedData; }, 600);
    AppManager* app = AppManager::Existing();
    DataManager* data = DataManager::Existing();
    if (!app || !data || !app->UserPlay() || !app->UserCook()) return false;
    app->UserPlay()->tutorialIndex = kTutorialsDone;
    if (app->UserResManager()) app->UserResManager()->firstShow = true;
    if (app->UserLuckySpin()) app->UserLuckySpin()->firstShow = true;
    app->UserCook()->GuestCollectAllCheck();
    // Runs after GuestCollectAllCheck, so that it goes by the collected state which that check
    // leaves.
    for (const ExportCookGuest& row : data->exportCookGuestList)
        if (app->UserCook()->IsGuestCollected(row.id)) app->UserCook()->ReadGuestNewCollected(row.id);
    app->ResetGuestCollectAddCount();
    app->UserInfoSave();
    return true;
}

// Walks from the object the ray hits up through its parents. A label inside a button counts as the
// button, while a panel covering the button gives nullopt.
std::optional<engine::Vector2> TouchPointOf(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return std::nullopt;
    const auto at = engine::UIInput::ScreenPointOf(object);
    if (!at) return std::nullopt;
    engine::GameObject* hit = engine::UIInput::Raycast(*at);
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &object) return at;
    return std::nullopt;
}

// Also false while there is no StageManager, so it can be polled from the first frame of a launch.
bool InLobby() {
    StageManager* stage = engine::FindObjectOfType<StageManager>();
    return stage && stage->GetGameStatus() == GAME_STATUS::LOBBY;
}

}  // namespace bench

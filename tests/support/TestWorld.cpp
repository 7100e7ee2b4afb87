#include "TestWorld.h"

#include <cstdlib>
#include <filesystem>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "framework/core/FrameworkComponents.h"
#include "framework/core/SceneSingleton.h"

namespace test {

namespace {
std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellotide-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string("/tmp");
}
}  // namespace

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options options) : _options(std::move(options)) {
    _dataDir = MakeTempDir();
    _prefsPath = _dataDir + "/prefs.db";
    engine::Random::Seed(_options.seed);
    _clock = std::make_shared<engine::FakeClock>(_options.startLocal - _options.localOffset, _options.localOffset);
    engine::Clock::SetCurrent(_clock);
    engine::Resources::SetRoot(_options.assetsDir.empty() ? std::string(VT_ASSETS_DIR) : _options.assetsDir);
#ifdef VT_GENERATED_DIR
    // With the real assets come the art and sounds the build generates, as the game finds them beside its shipped
    // files; a test's own fixture folder stays on its own.
    if (_options.assetsDir.empty()) engine::Resources::AddRoot(VT_GENERATED_DIR);
#endif
    auto backend = std::make_unique<engine::HeadlessBackend>();
    _backend = backend.get();
    engine::SceneManager::Reset();
    SceneSingletons::ResetAll();
    RegisterFrameworkComponents();
    _world = std::make_unique<engine::World>(std::move(backend));
    if (_options.openPrefs) engine::PlayerPrefs::Open(_prefsPath);
}

TestWorld::~TestWorld() {
    _world.reset();
    SceneSingletons::ResetAll();
    engine::SceneManager::Reset();
    engine::PlayerPrefs::Close();
    engine::Clock::SetCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

void TestWorld::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        _clock->AdvanceSeconds(_options.frameTime);
        _world->Step(_options.frameTime);
    }
}

bool TestWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        RunFrames(1);
    }
    return done();
}

void TestWorld::RunSeconds(float seconds) {
    RunFrames(int(seconds / _options.frameTime + 0.5f));
}

void TestWorld::Back() {
    _backend->Push({.kind = engine::PlatformEvent::Kind::BackKey});
}

void TestWorld::LoseFocus() {
    _backend->Push({.kind = engine::PlatformEvent::Kind::Focus, .flag = false});
    _backend->Push({.kind = engine::PlatformEvent::Kind::Pause, .flag = true});
}

void TestWorld::GainFocus() {
    _backend->Push({.kind = engine::PlatformEvent::Kind::Pause, .flag = false});
    _backend->Push({.kind = engine::PlatformEvent::Kind::Focus, .flag = true});
}

void TestWorld::TouchDown(engine::Vector2 screen, int id) {
    _backend->Push({engine::PlatformEvent::Kind::TouchDown, false, id, screen});
}
void TestWorld::TouchMove(engine::Vector2 screen, int id) {
    _backend->Push({engine::PlatformEvent::Kind::TouchMove, false, id, screen});
}
void TestWorld::TouchUp(engine::Vector2 screen, int id) {
    _backend->Push({engine::PlatformEvent::Kind::TouchUp, false, id, screen});
}

void TestWorld::ReopenPrefs() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(_prefsPath);
}

}  // namespace test

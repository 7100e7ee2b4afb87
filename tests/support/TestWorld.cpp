/*
 * Boots the engine on a headless backend under a controlled clock and seed, then plays input into
 * it. Touches, keys and focus changes are only queued on the backend; they wait there until a
 * frame runs. Gestures on an object first find its screen point and check that a raycast there
 * hits it, then send touches with frames between them. The current clock, resource roots,
 * singletons and preferences are reached through static calls, so one world must be gone before
 * the next is built.
 */
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "cards/CardComponents.h"
#include "engine/objects/Resources.h"
#include "engine/objects/SceneManager.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/input/UIInput.h"
#include "framework/core/FrameworkComponents.h"
#include "framework/core/SceneSingleton.h"

namespace test {

namespace {
std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellotide-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, hence the mutable string.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string("/tmp");
}
}  // namespace

TestWorld::TestWorld() : TestWorld(Options{}) {}

// The order matters: seed, clock and resource roots are set, old scenes and singletons dropped and
// the component registrations made before the world is constructed, so it starts with all of them
// in place. Preferences open last.
TestWorld::TestWorld(Options options) : _options(std::move(options)) {
    _dataDir = MakeTempDir();
    _prefsPath = _dataDir + "/prefs.db";
    engine::Random::Seed(_options.seed);
    // The fake clock takes UTC and the offset: 10:00 local less nine hours is 01:00.
    _clock = std::make_shared<engine::FakeClock>(_options.startLocal - _options.localOffset, _options.localOffset);
    engine::Clock::SetCurrent(_clock);
    engine::Resources::SetRoot(_options.assetsDir.empty() ? std::string(VT_ASSETS_DIR) : _options.assetsDir);
#ifdef VT_GENERATED_DIR
    // With the real assets come the art and sounds the build generates, as the game finds them beside its shipped
    // files; a test's own fixture folder stays on its own.
    if (_options.assetsDir.empty()) engine::Resources::AddRoot(VT_GENERATED_DIR);
#endif
    auto backend = std::make_unique<engine::HeadlessBackend>();
    // Taken before the move below empties the unique_ptr; the world is handed the backend, and
    // this pointer only borrows it.
    _backend = backend.get();
    engine::SceneManager::Reset();
    SceneSingletons::ResetAll();
    RegisterFrameworkComponents();
    RegisterCardComponents();
    _world = std::make_unique<engine::World>(std::move(backend));
    if (_options.openPrefs) engine::PlayerPrefs::Open(_prefsPath);
}

TestWorld::~TestWorld() {
    // The world goes first, while the clock and preferences its teardown may use are still there.
    _world.reset();
    SceneSingletons::ResetAll();
    engine::SceneManager::Reset();
    engine::PlayerPrefs::Close();
    engine::Clock::SetCurrent(nullptr);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

void TestWorld::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Time moves before the step, so the frame reads its own time and not the previous one's.
        _clock->AdvanceSeconds(_options.frameTime);
        _world->Step(_options.frameTime);
    }
}

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame, and maxFrames 0 still tests it.
bool TestWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        RunFrames(1);
    }
    return done();
}

void TestWorld::RunSeconds(float seconds) {
    // Rounded to whole frames: 0.055 s at 0.02 s a frame is 2.75, so 3 frames run.
    RunFrames(int(seconds / _options.frameTime + 0.5f));
}

void TestWorld::Back() {
    _backend->Push({.kind = engine::PlatformEvent::Kind::BackKey});
}

void TestWorld::Type(const std::string& text) {
    _backend->Push({.kind = engine::PlatformEvent::Kind::Text, .text = text});
}

void TestWorld::LoseFocus() {
    _backend->Push({.kind = engine::PlatformEvent::Kind::Focus, .flag = false});
    _backend->Push({.kind = engine::PlatformEvent::Kind::Pause, .flag = true});
}

void TestWorld::Quit() {
    _backend->Push({.kind = engine::PlatformEvent::Kind::Quit});
}

// Undoes LoseFocus in reverse order: resumed first, then focused.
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

void TestWorld::Scroll(engine::Vector2 screen, float steps) {
    _backend->Push({.kind = engine::PlatformEvent::Kind::Scroll, .screen = screen, .scroll = steps});
}

std::optional<engine::Vector2> TestWorld::ScreenPointOf(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    if (!object) {
        ADD_FAILURE() << "no object at " << path;
        return std::nullopt;
    }
    return ScreenPointOf(*object);
}

bool TestWorld::HitsItself(const engine::GameObject& object, engine::Vector2 at, engine::GameObject** hitOut) {
    // What a finger there would hit: the object itself or something of its own below it.
    engine::GameObject* hit = engine::UIInput::Raycast(at);
    if (hitOut) *hitOut = hit;
    // Walks up from the hit: a label inside a button counts as the button, but a hit on the
    // button's parent does not.
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

// The checks of ScreenPointOf without its test failures, so it can be polled inside RunUntil.
bool TestWorld::TakesTouch(const std::string& path) {
    const engine::GameObject* object = engine::GameObject::Find(path);
    if (!object || !object->activeInHierarchy()) return false;
    const auto at = engine::UIInput::ScreenPointOf(*object);
    return at && HitsItself(*object, *at, nullptr);
}

std::optional<engine::Vector2> TestWorld::ScreenPointOf(const engine::GameObject& object) {
    const std::string path = object.Path();
    if (!object.activeInHierarchy()) {
        ADD_FAILURE() << path << " is not active";
        return std::nullopt;
    }
    auto at = engine::UIInput::ScreenPointOf(object);
    if (!at) {
        ADD_FAILURE() << path << " is on no camera that takes touches";
        return std::nullopt;
    }
    engine::GameObject* hit = nullptr;
    if (HitsItself(object, *at, &hit)) return at;
    ADD_FAILURE() << path << " is covered at (" << at->x << ", " << at->y << ") by "
                  << (hit ? hit->Path() : std::string("nothing that takes touches"));
    return std::nullopt;
}

bool TestWorld::Tap(const std::string& path) {
    return TapAt(ScreenPointOf(path));
}

bool TestWorld::Tap(const engine::GameObject& object, int held, int after) {
    return TapAt(ScreenPointOf(object), held, after);
}

bool TestWorld::TapAt(std::optional<engine::Vector2> at, int held, int after) {
    if (!at) return false;
    // The point is fixed before the touch: the release lands there even if the object moves during
    // the held frames.
    TouchDown(*at);
    RunFrames(held);
    TouchUp(*at);
    RunFrames(after);
    return true;
}

void TestWorld::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    // At least one move is sent, so a drag with 0 steps still travels to its end.
    steps = std::max(steps, 1);
    TouchDown(from);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // From x 100 to 200 in 4 steps the moves go to 125, 150, 175 and 200, so the finger is
        // already at the target when it lifts.
        TouchMove(from + (to - from) * (float(i) / float(steps)));
        RunFrames(1);
    }
    TouchUp(to);
    RunFrames(1);
}

bool TestWorld::Drag(const std::string& from, const std::string& to, int steps) {
    auto start = ScreenPointOf(from);
    if (!start) return false;
    // The target is only looked at: what lies on it (a card on a pile) may well cover it.
    engine::GameObject* target = engine::GameObject::Find(to);
    auto end = target ? engine::UIInput::ScreenPointOf(*target) : std::nullopt;
    if (!end) {
        ADD_FAILURE() << "nowhere to drag to: " << to;
        return false;
    }
    Drag(*start, *end, steps);
    return true;
}

void TestWorld::ReopenPrefs() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(_prefsPath);
}

}  // namespace test

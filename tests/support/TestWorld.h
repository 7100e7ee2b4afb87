#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/headless/HeadlessBackend.h"
#include "engine/objects/World.h"
#include "engine/timing/Clock.h"

namespace test {

// The engine booted headless for a test: fixed frame time, seeded generator, fake clock (2026-03-02 10:00 local,
// UTC+9 by default), a temporary preference file and the real assets folder.
class TestWorld {
public:
    struct Options {
        float frameTime = 1.0f / 50.0f;
        uint64_t seed = 12345;
        engine::Ticks startLocal = engine::MakeTicks(2026, 3, 2, 10, 0, 0);
        engine::Ticks localOffset = 9 * engine::kTicksPerHour;
        std::string assetsDir;  // default: the repository's assets/ and the generated art and sounds
        bool openPrefs = true;
    };
    TestWorld();
    explicit TestWorld(Options options);
    ~TestWorld();

    engine::World& world() { return *_world; }
    engine::HeadlessBackend& backend() { return *_backend; }
    engine::FakeClock& clock() { return *_clock; }
    const std::string& dataDir() const { return _dataDir; }
    const std::string& prefsPath() const { return _prefsPath; }
    float frameTime() const { return _options.frameTime; }

    void RunFrames(int frames);
    // Steps until the predicate holds; false when maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000);
    void RunSeconds(float seconds);
    // Platform events, delivered in the next frame.
    void Back();
    void LoseFocus();
    void GainFocus();
    // The platform's quit, as the window's close button sends it: no focus loss comes first. The frame that reads
    // it tells every component of the quit at its end; the game runs no frame after it.
    void Quit();
    void TouchDown(engine::Vector2 screen, int id = 0);
    void TouchMove(engine::Vector2 screen, int id = 0);
    void TouchUp(engine::Vector2 screen, int id = 0);
    // A turn of the mouse wheel over that point (steps, positive away from the player).
    void Scroll(engine::Vector2 screen, float steps);
    // Keyboard typing (UTF-8), as the window's text input delivers it; the selected text input takes it.
    void Type(const std::string& text);

    // A player's gestures, through the engine's input: the touch goes down at the middle of the object's collider
    // as its camera shows it, and the frames run as the gesture goes on. Each answers false, and the test fails,
    // when the object at that path (from the scene root, "UI Root/Popup/btn_ok") is missing, inactive, not on a
    // camera that takes touches, or covered there by another object's collider; no touch is sent then.
    bool Tap(const std::string& path);
    // The same on an object found some other way (a child of one popup of several stacked under one name), held
    // down `held` frames and followed by `after` frames.
    bool Tap(const engine::GameObject& object, int held = 1, int after = 1);
    // Down at `from`, moved in `steps` frames in even steps to `to`, up there; then one more frame.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10);
    // From the middle of one object to the middle of another (a card onto a pile, say).
    bool Drag(const std::string& from, const std::string& to, int steps = 10);
    // Where a touch on the object lands, as Tap finds it; nullopt (and the test fails) when it cannot be touched.
    std::optional<engine::Vector2> ScreenPointOf(const std::string& path);
    std::optional<engine::Vector2> ScreenPointOf(const engine::GameObject& object);
    // Whether a tap on the object would reach it now (it is shown, on a camera and not covered); never fails a test.
    static bool TakesTouch(const std::string& path);
    // Closes and reopens the preference store, as a new process would find it.
    void ReopenPrefs();

private:
    bool TapAt(std::optional<engine::Vector2> at, int held = 1, int after = 1);
    static bool HitsItself(const engine::GameObject& object, engine::Vector2 at, engine::GameObject** hit);

    Options _options;
    std::string _dataDir;
    std::string _prefsPath;
    std::shared_ptr<engine::FakeClock> _clock;
    engine::HeadlessBackend* _backend = nullptr;
    std::unique_ptr<engine::World> _world;
};

}  // namespace test

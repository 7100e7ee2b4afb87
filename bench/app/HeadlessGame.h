#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/system/Math.h"

namespace engine {
class GameObject;
class HeadlessBackend;
class World;
}  // namespace engine

namespace bench {

// The game's fixed step, 1/50 s.
inline constexpr float kFrameTime = 1.0f / 50.0f;

// A fresh folder under the system's temporary folder, removed with all it holds when this goes. Empty when none
// could be made, so that nothing else is ever removed in its place.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    bool made() const { return !_path.empty(); }

private:
    std::filesystem::path _path;
};

// One run of the game on a data folder, without a window: the steps of the executable's start up to the intro
// scene. Going, it undoes every process-wide setting it made, so that the next run starts as a new process would.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::filesystem::path& dataDir);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Step();
    // Quads in the draw list of the last frame.
    std::size_t Quads();
    // Steps until `done` holds, looking before each step; the frames stepped, or -1 when it never held.
    int RunUntil(const std::function<bool()>& done, int maxFrames);

    // A finger on the screen, through the engine's input as the window's mouse would send it; it lands with the
    // next step.
    void TouchDown(engine::Vector2 screen);
    void TouchMove(engine::Vector2 screen);
    void TouchUp(engine::Vector2 screen);
    // A tap on the object at the path: down, a step, up, a step. False when nothing there takes the touch.
    bool Tap(const std::string& path);

    // A player past the tutorials who has met the first restaurant's guests, as after many matches: their lobby
    // waits for the start tap. Call once the user records are read (after the intro has awoken).
    bool BecomeReturningPlayer();

private:
    std::unique_ptr<engine::World> _world;
    engine::HeadlessBackend* _backend = nullptr;
};

// Where a finger on the object lands when the object, or something of its own, is what takes a touch there.
std::optional<engine::Vector2> TouchPointOf(const engine::GameObject& object);

// The match flow has reached the lobby.
bool InLobby();

}  // namespace bench

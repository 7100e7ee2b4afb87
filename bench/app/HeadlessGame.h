#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class World;
}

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
    // Steps until `done` holds, looking before each step; the frames stepped, or -1 when it never held.
    int RunUntil(const std::function<bool()>& done, int maxFrames);

private:
    std::unique_ptr<engine::World> _world;
};

// The match flow has reached the lobby.
bool InLobby();

}  // namespace bench

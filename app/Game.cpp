#include "Game.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "Scenes.h"
#include "Showcase.h"
#include "data/app/AppManager.h"
#include "data/app/FrameworkPopupService.h"
#include "data/app/SoundServices.h"
#include "data/tables/DataManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/VirtualMixer.h"
#include "engine/backend/DrawList.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/objects/Resources.h"
#include "engine/objects/SceneManager.h"
#include "engine/objects/World.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlMixer.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "engine/timing/Time.h"
#include "match/GameScenes.h"
#include "platform/OutsideServices.h"

namespace fs = std::filesystem;

namespace {
fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "vellotide";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/vellotide";
    return fs::current_path() / "vellotide-data";
}

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::unique_ptr<engine::Backend> MakeBackend(const CommandLine& cl) {
    if (cl.headless) return std::make_unique<engine::HeadlessBackend>();
    engine::SdlBackend::Options options;
    if (!HasDisplay()) {
        if (cl.screenshotFile.empty()) {
            engine::Log::Error("no display found; run with --headless (and --screenshot FILE for a picture)");
            return nullptr;
        }
        // A picture needs no screen: SDL's software renderer works without one.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        options.hidden = true;
    }
    auto sdl = engine::SdlBackend::Create(options);
    if (!sdl) engine::Log::Error("no window could be opened; run with --headless");
    return sdl;
}

// The sound device with the window; without a window, or when no device opens, sounds play on the virtual mixer
// (silent, but every clip still ends on time).
std::shared_ptr<engine::AudioMixer> MakeMixer(const engine::Backend& backend) {
    // A device that cannot open has said why in the log.
    if (!backend.IsHeadless())
        if (auto device = engine::SdlMixer::Create()) return device;
    return std::make_shared<engine::VirtualMixer>();
}

// Lets the mixer go after the world, whose sources hold its voices.
struct MixerScope {
    ~MixerScope() { engine::Audio::SetMixer(nullptr); }
};

// The green of the table felt: the intro scene's full-screen backdrop (assets/Scenes/Intro.json).
constexpr engine::Color kIntroBackdrop = engine::Color::FromRgb(0x2e7d4f);

fs::path AssetsDir(const fs::path& exeDir) {
    if (auto configured = engine::Settings::Find("assets.dir")) return fs::path(*configured);
    return exeDir / "assets";
}
}  // namespace

int RunGame(const CommandLine& cl, const fs::path& exeDir) {
    std::optional<AppLanguage> language;
    if (!cl.language.empty() || cl.showcase) {
        language = LanguageOfCode(cl.language.empty() ? "en" : cl.language);
        if (!language) {
            engine::Log::Error("unknown language " + cl.language + " (use a culture code such as en or ko)");
            return 2;
        }
    }
    fs::path dataDir = cl.dataDir.empty() ? DefaultDataDir() : fs::path(cl.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        engine::Log::Error("cannot create the data folder " + dataDir.string() + ": " + ec.message());
        return 1;
    }
    engine::Log::SetFile((dataDir / "vellotide.log").string());

    engine::Settings::Load((exeDir / "assets" / "settings.json").string(), cl.settingsFile);
    engine::Resources::SetRoot(AssetsDir(exeDir).string());

    // The window first, with a first picture in the intro's backdrop colour: the stored preferences, the sound,
    // the managers and the intro scene take a few tenths of a second more before the first real frame, and the
    // intro's first frame is that colour all over but for its fading title.
    std::unique_ptr<engine::Backend> backend = MakeBackend(cl);
    if (!backend) return 1;
    if (!cl.headless) {
        engine::DrawList first;
        first.clear = kIntroBackdrop;
        backend->Present(first);
    }
    engine::PlayerPrefs::Open((dataDir / "prefs.db").string());
    platform::ChooseOutsideServices(dataDir);
    MixerScope mixerScope;
    engine::Audio::SetMixer(MakeMixer(*backend));
    engine::World world(std::move(backend));
    RegisterAppScenes();
    RegisterFrameworkPopups();
    // Before the intro scene's controller creates AppManager, which hands the player's volumes to the sound.
    InstallSoundServices();
    engine::SceneManager::LoadScene(cl.showcase ? kShowcaseScene : kIntroScene);
    // The showcase has no intro scene to bring up the managers.
    if (cl.showcase) {
        AppManager::Instance();
        DataManager::Instance();
    }
    // A language named on the command line holds for this run only; the player's option stays as stored.
    if (language) AppManager::SetLanguage(*language);
    if (cl.showcase) StartShowcase();

    const float frameTime = 1.0f / 50.0f;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; !world.QuitRequested(); ++frame) {
        if (cl.frames && frame >= *cl.frames) break;
        if (cl.headless) {
            world.Step(frameTime);
            continue;
        }
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(dt);
        int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
        std::this_thread::sleep_until(now + std::chrono::microseconds(1'000'000 / fps));
    }
    world.NotifyQuit();
    engine::PlayerPrefs::Save();
    int status = 0;
    if (!cl.screenshotFile.empty()) {
        engine::Vector2 size = world.backend().ScreenSize();
        if (!engine::RenderDrawListToPng(world.drawList(), int(size.x), int(size.y), cl.screenshotFile)) status = 1;
    }
    engine::PlayerPrefs::Close();
    // The event files write what the run still queued before the program ends.
    platform::ResetOutsideServices();
    return status;
}

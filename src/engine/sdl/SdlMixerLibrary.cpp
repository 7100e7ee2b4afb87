#include "engine/sdl/SdlMixerLibrary.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "engine/system/Log.h"

namespace engine::sdl_mixer {

namespace {

// The runtime name of SDL_mixer 2 on every desktop Linux; the development link name is tried after it.
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

template <typename Fn>
bool Bind(void* handle, const char* symbol, Fn& out, std::string& missing) {
    out = reinterpret_cast<Fn>(dlsym(handle, symbol));
    if (!out) missing = symbol;
    return out != nullptr;
}

std::optional<Library> Open() {
    void* handle = nullptr;
    std::string why;
    for (const char* name : kNames) {
        handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle) break;
        if (const char* error = dlerror()) why = error;
    }
    if (!handle) {
        Log::Warning("no sound device, sounds play silently: SDL_mixer cannot be loaded: " + why);
        return std::nullopt;
    }
    Library lib{};
    std::string missing;
    const bool bound =
        Bind(handle, "Mix_OpenAudio", lib.OpenAudio, missing) &&
        Bind(handle, "Mix_CloseAudio", lib.CloseAudio, missing) &&
        Bind(handle, "Mix_QuerySpec", lib.QuerySpec, missing) &&
        Bind(handle, "Mix_AllocateChannels", lib.AllocateChannels, missing) &&
        Bind(handle, "Mix_HookMusic", lib.HookMusic, missing) &&
        Bind(handle, "Mix_LoadWAV_RW", lib.LoadWAV_RW, missing) &&
        Bind(handle, "Mix_QuickLoad_RAW", lib.QuickLoad_RAW, missing) &&
        Bind(handle, "Mix_FreeChunk", lib.FreeChunk, missing) &&
        Bind(handle, "Mix_PlayChannelTimed", lib.PlayChannelTimed, missing) &&
        Bind(handle, "Mix_Playing", lib.Playing, missing) && Bind(handle, "Mix_Volume", lib.Volume, missing) &&
        Bind(handle, "Mix_Pause", lib.Pause, missing) && Bind(handle, "Mix_Resume", lib.Resume, missing) &&
        Bind(handle, "Mix_HaltChannel", lib.HaltChannel, missing);
    if (!bound) {
        Log::Warning("no sound device, sounds play silently: SDL_mixer lacks " + missing);
        // Kept open: nothing of it was called, and closing a library that SDL may have touched is not worth the risk.
        return std::nullopt;
    }
    return lib;
}

}  // namespace

const Library* OpenLibrary() {
    // Opened once: the answer does not change within a run, and a missing library is reported only the first time.
    static const std::optional<Library> library = Open();
    return library ? &*library : nullptr;
}

}  // namespace engine::sdl_mixer

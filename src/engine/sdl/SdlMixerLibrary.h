#pragma once
#include <SDL_mixer.h>

namespace engine::sdl_mixer {

// The SDL_mixer calls the sound device makes. The library is opened when the first device is, not linked: it pulls
// in some sixty decoder and sound-server libraries whose loading and symbol binding would otherwise be paid at every
// start, headless runs and tests included, which never open a device.
struct Library {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*CloseAudio)();
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels);
    int (*AllocateChannels)(int channels);
    void (*HookMusic)(void (*mix)(void* udata, Uint8* stream, int len), void* udata);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource);
    Mix_Chunk* (*QuickLoad_RAW)(Uint8* memory, Uint32 length);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*Playing)(int channel);
    int (*Volume)(int channel, int volume);
    void (*Pause)(int channel);
    void (*Resume)(int channel);
    int (*HaltChannel)(int channel);
};

// The library, opened on the first call and kept for the rest of the run; null (said once in the log) when it is not
// installed or lacks one of the calls.
const Library* OpenLibrary();

}  // namespace engine::sdl_mixer

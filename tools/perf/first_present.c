// Preloaded into the game: prints how long after the launcher's clock reading (VT_T0) the first frame reached the
// window, then ends the process, so the figure is the whole process start up to a picture a player sees.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    const char* start = getenv("VT_T0");
    fprintf(stderr, "first picture after %.3f s\n", t.tv_sec + t.tv_nsec * 1e-9 - (start ? atof(start) : 0));
    _exit(0);
}

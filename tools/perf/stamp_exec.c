// Reads the clock, hands it on in VT_T0 and becomes the program named on its command line.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    char text[64];
    snprintf(text, sizeof text, "%.6f", t.tv_sec + t.tv_nsec * 1e-9);
    setenv("VT_T0", text, 1);
    execv(argv[1], argv + 1);
    return 1;
}

#pragma once
#include <string>
#include <vector>

namespace bench {

// One run of a program to its end, its output thrown away.
struct ChildRun {
    bool ok = false;           // started and exited with status 0
    double seconds = 0;        // wall time from the start to the exit
    double peakMegabytes = 0;  // the child's resident-set high-water mark (VmHWM), in MiB
};

ChildRun RunChild(const std::vector<std::string>& argv);

// This benchmark program run again in a child with the arguments, for what must be measured in a process of its
// own (peak memory).
ChildRun RunSelf(const std::vector<std::string>& arguments);

}  // namespace bench

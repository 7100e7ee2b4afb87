#pragma once
#include <string>
#include <vector>

namespace engine {

// Problems that are not errors at run time but mean that templates and code have drifted apart: a child path or a
// handler that a component asked for and did not find. The template check test fails on any of them.
class Diagnostics {
public:
    struct Entry {
        std::string object;  // path of the object whose component asked
        std::string missing; // the child path or handler name
        std::string what;    // "object", a component type, or "handler"
    };
    static void ReportMissingBinding(std::string object, std::string missing, std::string what);
    static const std::vector<Entry>& Entries();
    static void Clear();
};

}  // namespace engine

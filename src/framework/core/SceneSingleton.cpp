/*
 * Keeps the list of reset functions through which ResetAll reaches the statics of each singleton
 * class without knowing its type, and derives object names from type information.
 */
#include "framework/core/SceneSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace detail {

namespace {
// Built on first use, so a registration made during static initialisation finds it ready.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

std::string SingletonShortName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // Drop template arguments, then every enclosing namespace or class.
    if (size_t angle = full.find('<'); angle != std::string::npos) full.erase(angle);
    // Arguments had to go first: "a::Box<b::Item>" becomes "a::Box", then "Box".
    if (size_t colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
    return full;
}

void RegisterSingletonReset(void (*reset)()) {
    Resets().push_back(reset);
}

}  // namespace detail

void SceneSingletons::ResetAll() {
    for (auto reset : detail::Resets()) reset();
}

#pragma once
#include <string_view>

namespace engine {

// The program a Linux desktop hands web addresses to, for its browser.
inline constexpr std::string_view kUrlLauncher = "xdg-open";

// Whether that program is found, executable, in one of the folders of a PATH-style list (folders split by ':', an
// empty one meaning the current folder). SDL starts it from a process it does not wait for, so without it an
// address would be reported opened while nothing shows it.
bool HasUrlLauncher(std::string_view searchPath);

}  // namespace engine

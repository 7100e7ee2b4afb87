/*
 * Walks a colon-separated folder list from left to right and stops at the first folder in which
 * the launcher can be executed.
 */
#include "engine/sdl/UrlLauncher.h"

#include <unistd.h>

#include <string>

namespace engine {

bool HasUrlLauncher(std::string_view searchPath) {
    while (true) {
        const std::size_t colon = searchPath.find(':');
        std::string folder(searchPath.substr(0, colon));
        if (folder.empty()) folder = ".";
        const std::string program = folder + "/" + std::string(kUrlLauncher);
        if (access(program.c_str(), X_OK) == 0) return true;
        // The last folder has no colon after it, so the list ends here.
        if (colon == std::string_view::npos) return false;
        searchPath.remove_prefix(colon + 1);
    }
}

}  // namespace engine

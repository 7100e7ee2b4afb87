#include "MemoryProbe.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "MatchDriver.h"
#include "engine/system/Log.h"
#include "engine/ui/Texture.h"

namespace bench {

namespace {

// Every PNG under the asset roots that loads, each decoded and held; false when none did.
bool DecodeEveryPicture(std::vector<std::shared_ptr<const engine::Texture>>& held) {
    namespace fs = std::filesystem;
    for (const char* root : {VT_ASSETS_DIR, VT_GENERATED_DIR}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".png") continue;
            const std::string path = it->path().lexically_relative(root).generic_string();
            auto texture = engine::TextureCache::Load(path);
            if (!texture || engine::TextureCache::Pixels(*texture).empty()) continue;
            held.push_back(std::move(texture));
        }
    }
    return !held.empty();
}

}  // namespace

int RunProbe(std::string_view state, std::string_view dataDir) {
    engine::Log::SetQuiet(true);
    HeadlessGame game{std::filesystem::path(dataDir)};
    if (!ReachLobbyAsReturningPlayer(game)) return 2;
    for (int i = 0; i < 100; ++i) game.Step();
    if (state == "lobby") return 0;
    if (state == "match") {
        if (!TapStartUntilDealt(game)) return 3;
        for (int i = 0; i < 100; ++i) game.Step();
        return 0;
    }
    if (state == "pictures") {
        std::vector<std::shared_ptr<const engine::Texture>> held;
        return DecodeEveryPicture(held) ? 0 : 4;
    }
    return 1;
}

}  // namespace bench

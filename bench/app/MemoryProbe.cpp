#include "MemoryProbe.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "MatchDriver.h"
#include "engine/system/Log.h"
#include "engine/ui/PackedPicture.h"
#include "engine/ui/Texture.h"

namespace bench {

namespace {

// Every picture under the asset roots, by the name the game asks for it ("<stem>.png", read from the packed file
// of that stem when the build wrote one), each drawn whole in a frame of its own as if screens showed them in turn,
// its handle held as a screen holds it. False when none loaded.
bool DecodeEveryPicture(std::vector<std::shared_ptr<const engine::Texture>>& held) {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    for (const char* root : {VT_ASSETS_DIR, VT_GENERATED_DIR}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            if (!it->is_regular_file() ||
                (file.extension() != ".png" && file.extension() != engine::packed_picture::kExtension))
                continue;
            names.insert(fs::path(file).replace_extension(".png").lexically_relative(root).generic_string());
        }
    }
    for (const std::string& name : names) {
        auto texture = engine::TextureCache::Open(name);
        if (!texture || texture->width <= 0 || texture->height <= 0) continue;
        engine::TextureCache::MarkDrawn(texture->id, 0.f, 1.f);
        engine::TextureCache::EndFrame();
        held.push_back(std::move(texture));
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

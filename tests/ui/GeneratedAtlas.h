#pragma once
// Reading the generated art as the game finds it: atlas indexes, picture sizes and the tables the art follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/objects/Resources.h"
#include "engine/ui/PackedPicture.h"
#include "engine/ui/PictureFile.h"

namespace test::generated {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Atlas {
    std::string texture;
    std::map<std::string, Rect> sprites;
    bool Has(const std::string& name) const { return sprites.count(name) > 0; }
};

inline void UseGeneratedRoot() {
    const auto& roots = engine::Resources::Roots();
    if (std::find(roots.begin(), roots.end(), VT_GENERATED_DIR) == roots.end())
        engine::Resources::AddRoot(VT_GENERATED_DIR);
}

inline std::optional<Atlas> LoadAtlas(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.contains("texture") || !json.contains("sprites")) return std::nullopt;
    Atlas atlas;
    atlas.texture = json["texture"].get<std::string>();
    for (const auto& [name, s] : json["sprites"].items())
        atlas.sprites[name] = {s.value("x", -1), s.value("y", -1), s.value("w", 0), s.value("h", 0)};
    return atlas;
}

// Width and height from the header of the file the game reads for a picture's name: atlases and single pictures
// are packed, and a single picture named "<path>.png" is read from "<path>.zrgba" when there is no such PNG.
inline std::optional<std::pair<int, int>> PictureSize(const std::string& path) {
    auto file = engine::Resources::Locate(path);
    if (!file && path.ends_with(".png"))
        file = engine::Resources::Locate(path.substr(0, path.size() - 4) + engine::packed_picture::kExtension);
    auto size = file ? engine::picture_file::ReadSize(*file) : std::nullopt;
    if (!size) return std::nullopt;
    return std::make_pair(size->width, size->height);
}

inline nlohmann::json TableRows(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return nlohmann::json::array();
    auto rows = nlohmann::json::parse(*text, nullptr, false);
    return rows.is_array() ? rows : nlohmann::json::array();
}

// The texture exists, every rectangle lies inside it, and the atlas stays a size the game can load at start.
inline Atlas LoadChecked(const std::string& path) {
    auto atlas = LoadAtlas(path);
    EXPECT_TRUE(atlas) << path << " is missing or malformed";
    if (!atlas) return {};
    EXPECT_EQ(atlas->texture, path + engine::packed_picture::kExtension);
    auto size = PictureSize(atlas->texture);
    EXPECT_TRUE(size) << atlas->texture;
    if (!size) return *atlas;
    EXPECT_LE(size->first, 4096);
    EXPECT_LE(size->second, 4096);
    for (const auto& [name, r] : atlas->sprites) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= size->first && r.y + r.h <= size->second)
            << path << ": " << name << " lies outside the texture";
    }
    return *atlas;
}

}  // namespace test::generated

// The tower's generated art as the game finds it: every store row has its floor and clerk, every menu row its icon
// (under its table name and the "shop{sid:00}_menu{n}" name the match-card game asks for) and its picture, every
// theme its sky, and the atlases' rectangles fit their textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "TestWorld.h"
#include "engine/Resources.h"

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Atlas {
    std::string texture;
    std::map<std::string, Rect> sprites;
};

std::optional<Atlas> LoadAtlas(const std::string& path) {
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

std::optional<std::pair<int, int>> PngSize(const std::string& path) {
    auto bytes = engine::Resources::LoadBytes(path);
    if (!bytes || bytes->size() < 24 || (*bytes)[1] != 'P' || (*bytes)[12] != 'I') return std::nullopt;
    auto be32 = [&](size_t at) {
        return int(uint32_t((*bytes)[at]) << 24 | uint32_t((*bytes)[at + 1]) << 16 | uint32_t((*bytes)[at + 2]) << 8 |
                   uint32_t((*bytes)[at + 3]));
    };
    return std::make_pair(be32(16), be32(20));
}

nlohmann::json TableRows(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return nlohmann::json::array();
    auto rows = nlohmann::json::parse(*text, nullptr, false);
    return rows.is_array() ? rows : nlohmann::json::array();
}

std::string StoreCode(int sid) {
    std::string s = std::to_string(sid);
    return s.size() < 2 ? "0" + s : s;
}

class GeneratedTowerArt : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& roots = engine::Resources::Roots();
        if (std::find(roots.begin(), roots.end(), VT_GENERATED_DIR) == roots.end())
            engine::Resources::AddRoot(VT_GENERATED_DIR);
        stores = TableRows("JsonData/ExportCookStore");
        menus = TableRows("JsonData/ExportCookMenu");
        ASSERT_FALSE(stores.empty());
        ASSERT_FALSE(menus.empty());
    }

    // The texture exists, every rectangle lies inside it, and the atlas stays a size the game can load at start.
    Atlas LoadChecked(const std::string& path) {
        auto atlas = LoadAtlas(path);
        EXPECT_TRUE(atlas) << path << " is missing or malformed";
        if (!atlas) return {};
        EXPECT_EQ(atlas->texture, path + ".png");
        auto size = PngSize(atlas->texture);
        EXPECT_TRUE(size) << atlas->texture;
        if (!size) return *atlas;
        EXPECT_LE(size->first, 4096);
        EXPECT_LE(size->second, 4096);
        for (const auto& [name, r] : atlas->sprites) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= size->first &&
                        r.y + r.h <= size->second)
                << path << ": " << name << " lies outside the texture";
        }
        return *atlas;
    }

    test::TestWorld world;
    nlohmann::json stores, menus;
};

TEST_F(GeneratedTowerArt, EveryStoreAndMenuRowHasItsSprites) {
    const Atlas tower = LoadChecked("Tower/Tower");
    const Atlas icons = LoadChecked("Tower/Menus");
    std::map<int, int> menusOfStore;
    for (const auto& menu : menus) {
        const int sid = menu.value("sid", 0);
        const int order = ++menusOfStore[sid];
        const std::string icon = menu.value("res_icon", std::string());
        const std::string byPlace = "shop" + StoreCode(sid) + "_menu" + std::to_string(order);
        for (const Atlas* atlas : {&tower, &icons}) {
            EXPECT_TRUE(atlas->sprites.count(icon)) << "menu " << menu.value("mid", 0) << ": no icon " << icon;
            EXPECT_TRUE(atlas->sprites.count(byPlace)) << "menu " << menu.value("mid", 0) << ": no icon " << byPlace;
        }
        const std::string picture = "Tower/Menu/" + menu.value("res_detail", std::string()) + ".png";
        auto size = PngSize(picture);
        EXPECT_TRUE(size && size->first == 256 && size->second == 256) << picture;
    }
    for (const auto& store : stores) {
        const std::string res = store.value("res", std::string()), clerk = store.value("clerk", std::string());
        ASSERT_TRUE(tower.sprites.count(res)) << "store " << store.value("sid", 0) << ": no floor " << res;
        EXPECT_EQ(tower.sprites.at(res).w, 640);
        EXPECT_EQ(tower.sprites.at(res).h, 300);
        EXPECT_TRUE(tower.sprites.count(clerk)) << "store " << store.value("sid", 0) << ": no clerk " << clerk;
        EXPECT_TRUE(PngSize("Tower/ShareClerk/Share_" + clerk + ".png")) << clerk;
    }
    for (const char* name : {"ui_rooftop", "ui_tower_title", "menu_deco_a", "menu_deco_b", "ribbon_plate",
                             "btn_theme_base", "btn_theme_event", "btn_zoom", "chef_haha", "dot", "__placeholder"})
        EXPECT_TRUE(tower.sprites.count(name)) << "Tower/Tower has no " << name;
}

TEST_F(GeneratedTowerArt, EveryThemeHasItsSky) {
    std::set<std::string> skies;
    for (const auto& theme : TableRows("JsonData/ExportCookTheme")) skies.insert(theme.value("res_bg", std::string()));
    ASSERT_FALSE(skies.empty());
    for (const auto& sky : skies) {
        auto size = PngSize("Tower/Sky/" + sky + ".png");
        EXPECT_TRUE(size && size->first == 640 && size->second == 1136) << sky;
    }
}

}  // namespace

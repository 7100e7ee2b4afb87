// The tower's generated art as the game finds it: every store row has its floor and clerk, every menu row its icon
// (under its table name and the "shop{sid:00}_menu{n}" name the match-card game asks for) and its picture, every
// theme its sky, and the atlases' rectangles fit their textures.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "GeneratedAtlas.h"
#include "TestWorld.h"

namespace {

using namespace test::generated;

// Pads the store id to two digits for the icon names: 7 gives "07", 12 stays "12", and an id of
// three digits passes through whole.
std::string StoreCode(int sid) {
    std::string s = std::to_string(sid);
    return s.size() < 2 ? "0" + s : s;
}

class GeneratedTowerArt : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to be added before the tables are read, since TableRows finds them through
        // the resource roots. TableRows gives an empty array for a missing or malformed table, so
        // the two asserts stop the test here; otherwise the loops would run over nothing and pass.
        UseGeneratedRoot();
        stores = TableRows("JsonData/ExportCookStore");
        menus = TableRows("JsonData/ExportCookMenu");
        ASSERT_FALSE(stores.empty());
        ASSERT_FALSE(menus.empty());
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
        // Counts from 1 within each store, in table order, because a new map entry starts at zero:
        // the second row with sid 3 looks for "shop03_menu2". Moving rows of one store around in
        // the table therefore changes which name each of them needs.
        const int order = ++menusOfStore[sid];
        const std::string icon = menu.value("res_icon", std::string());
        const std::string byPlace = "shop" + StoreCode(sid) + "_menu" + std::to_string(order);
        // Both atlases must hold both names, so a menu row makes four lookups.
        for (const Atlas* atlas : {&tower, &icons}) {
            EXPECT_TRUE(atlas->sprites.count(icon)) << "menu " << menu.value("mid", 0) << ": no icon " << icon;
            EXPECT_TRUE(atlas->sprites.count(byPlace)) << "menu " << menu.value("mid", 0) << ": no icon " << byPlace;
        }
        const std::string picture = "Tower/Menu/" + menu.value("res_detail", std::string()) + ".png";
        auto size = PictureSize(picture);
        // The size is tested first, so a missing picture fails the check instead of reading an
        // empty optional.
        EXPECT_TRUE(size && size->first == 256 && size->second == 256) << picture;
    }
    for (const auto& store : stores) {
        const std::string res = store.value("res", std::string()), clerk = store.value("clerk", std::string());
        // Fatal, unlike the checks around it, because at(res) below throws on a missing name. The
        // first store without a floor ends the test and leaves later stores unchecked.
        ASSERT_TRUE(tower.sprites.count(res)) << "store " << store.value("sid", 0) << ": no floor " << res;
        EXPECT_EQ(tower.sprites.at(res).w, 640);
        EXPECT_EQ(tower.sprites.at(res).h, 300);
        EXPECT_TRUE(tower.sprites.count(clerk)) << "store " << store.value("sid", 0) << ": no clerk " << clerk;
        EXPECT_TRUE(PictureSize("Tower/ShareClerk/Share_" + clerk + ".png")) << clerk;
    }
    for (const char* name : {"ui_rooftop", "ui_tower_title", "menu_deco_a", "menu_deco_b", "ribbon_plate",
                             "btn_theme_base", "btn_theme_event", "btn_zoom", "chef_haha", "dot", "__placeholder"})
        EXPECT_TRUE(tower.sprites.count(name)) << "Tower/Tower has no " << name;
}

TEST_F(GeneratedTowerArt, EveryThemeHasItsSky) {
    std::set<std::string> skies;
    for (const auto& theme : TableRows("JsonData/ExportCookTheme")) skies.insert(theme.value("res_bg", std::string()));
    // Themes that share a sky are checked once. A missing theme table leaves the set empty and
    // fails here.
    ASSERT_FALSE(skies.empty());
    for (const auto& sky : skies) {
        auto size = PictureSize("Tower/Sky/" + sky + ".png");
        EXPECT_TRUE(size && size->first == 640 && size->second == 1136) << sky;
    }
}

}  // namespace

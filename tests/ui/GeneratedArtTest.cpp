// The generated art as the game finds it through engine::Resources: every deck atlas answers every sprite name a
// card can ask of it, the atlases' rectangles fit their textures without overlapping, and the interface and shop
// pictures the screens name are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "GeneratedAtlas.h"
#include "TestWorld.h"
#include "engine/objects/Resources.h"
#include "engine/ui/PackedPicture.h"
#include "engine/ui/PictureFile.h"
#include "engine/ui/Texture.h"

namespace {

// Decks are numbered from 1 and the loops include this value, so raising it demands one more atlas
// and two more shop pictures for each added deck.
constexpr int kDecks = 38;
// Each table number from 1 up to this one is a sprite prefix in the common atlas, for a background
// and three markers.
constexpr int kTables = 16;

// A sprite's place in its texture, in pixels. The border is empty for a sprite without one;
// otherwise values 0 and 2 are taken off the width and values 1 and 3 off the height.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<int> border;
};

struct Atlas {
    std::string texture;
    std::map<std::string, Rect> sprites;
};

// Gives nothing when the text is missing, is not JSON or lacks either key, so that callers can
// report the path with one check.
std::optional<Atlas> LoadAtlas(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    // With exceptions switched off, bad text comes back as a discarded value, which the next line
    // tests for.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.contains("texture") || !json.contains("sprites")) return std::nullopt;
    Atlas atlas;
    atlas.texture = json["texture"].get<std::string>();
    for (const auto& [name, s] : json["sprites"].items()) {
        // The defaults are chosen to fail: an entry without x or y gets -1 and one without w or h
        // gets 0, and ExpectWellFormed rejects both instead of taking the sprite to lie at the
        // origin.
        Rect r{s.value("x", -1), s.value("y", -1), s.value("w", 0), s.value("h", 0), {}};
        if (s.contains("border")) r.border = s["border"].get<std::vector<int>>();
        atlas.sprites[name] = r;
    }
    return atlas;
}

using test::generated::PictureSize;

// Rows of a shipped table, empty when the table is not there yet.
nlohmann::json TableRows(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return nlohmann::json::array();
    // Malformed text parses to a discarded value, which is not an array, so it ends as an empty
    // list just like a missing table.
    auto rows = nlohmann::json::parse(*text, nullptr, false);
    return rows.is_array() ? rows : nlohmann::json::array();
}

// The deck's rank-sprite style as the game looks it up: `nindex` of its property row, 2 without one.
int NumberStyle(const nlohmann::json& properties, int deck) {
    for (const auto& row : properties) {
        // The first row with a numeric nindex wins; a row for the deck without one is passed over
        // and the search goes on. The default of -1 matches no deck, since they start at 1.
        if (row.is_object() && row.value("sid", -1) == deck && row.contains("nindex") && row["nindex"].is_number())
            return row["nindex"].get<int>();
    }
    return 2;
}

// Every sprite name a card, its hint ghost, shuffle back and drag shadow may ask of the deck atlas, whichever of
// the deck's flags (double front, no J/Q/K pictures, ace art) the property table sets.
std::vector<std::string> CardSpriteNames(int deck, int style) {
    const std::string id = std::to_string(deck);
    // The list comes to 5 general names, 4 x 5 for the suits and 13 ranks, 38 in all, or 51 for
    // style 24, which has two sprites a rank.
    std::vector<std::string> names = {id + "_back", id + "_front", id + "_front_R", id + "_front_B", "cardshadow"};
    for (char suit : {'S', 'D', 'C', 'H'}) {
        const std::string picture = id + "_" + suit;
        names.push_back(picture);
        // Deck 7 asks for 7_S, 7_S_1, 7_S_11, 7_S_12 and 7_S_13, and the same for the other suits.
        // Ranks 2 to 10 have no picture of their own.
        for (int rank : {1, 11, 12, 13}) names.push_back(picture + "_" + std::to_string(rank));
    }
    for (int rank = 1; rank <= 13; ++rank) {
        const std::string base = std::to_string(style) + "_" + std::to_string(rank);
        // Style 24 is asked for as 24_1_B and 24_1_R, never as a bare 24_1; any other style has
        // the one sprite, such as 2_1.
        if (style == 24) {
            names.push_back(base + "_B");
            names.push_back(base + "_R");
        } else {
            names.push_back(base);
        }
    }
    return names;
}

// Gives each test a world and makes sure that the generated directory is among the resource roots
// before anything is loaded.
class GeneratedArt : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& roots = engine::Resources::Roots();
        // Adding the directory only when it is absent keeps it from being listed twice, which
        // would make the tests that walk the roots go over each picture again.
        if (std::find(roots.begin(), roots.end(), VT_GENERATED_DIR) == roots.end())
            engine::Resources::AddRoot(VT_GENERATED_DIR);
    }

    // Texture present, rectangles inside it, no two sprites sharing a pixel, borders inside their sprite.
    void ExpectWellFormed(const std::string& path, const Atlas& atlas) {
        auto size = PictureSize(atlas.texture);
        // A fatal check leaves only this helper, not the test that called it; it must come before
        // size is used below.
        ASSERT_TRUE(size) << path << ": texture " << atlas.texture << " missing or not a picture";
        // The map is copied to a vector so that the pairs can be formed by index further down.
        std::vector<std::pair<std::string, Rect>> rects(atlas.sprites.begin(), atlas.sprites.end());
        for (const auto& [name, r] : rects) {
            // A sprite may end exactly on the texture's edge: x 90 and w 10 fit a width of 100.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= size->first &&
                        r.y + r.h <= size->second)
                << path << ": " << name << " lies outside the texture";
            if (!r.border.empty()) {
                ASSERT_EQ(r.border.size(), 4u) << path << ": " << name;
                // Strictly less, so at least one pixel is left to stretch: in a sprite 20 wide,
                // borders of 10 and 9 pass, but 10 and 10 do not.
                EXPECT_TRUE(r.border[0] + r.border[2] < r.w && r.border[1] + r.border[3] < r.h)
                    << path << ": " << name << " borders leave no centre";
            }
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            // Starting after i compares each pair once and never a sprite with itself.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect &a = rects[i].second, &b = rects[j].second;
                // Two rectangles are apart when one ends at or before the start of the other on
                // either axis. Neighbours may touch: x 0 with w 10 and x 10 pass, as 10 <= 10.
                bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << path << ": " << rects[i].first << " overlaps " << rects[j].first;
            }
        }
    }

    test::TestWorld world;
};

TEST_F(GeneratedArt, EveryDeckAnswersEveryCardSpriteName) {
    // Read once for all decks. Without the table every deck is simply checked with style 2.
    const auto properties = TableRows("JsonData/ExportCardProperty");
    for (int deck = 1; deck <= kDecks; ++deck) {
        const std::string path = "Cards/" + std::to_string(deck);
        auto atlas = LoadAtlas(path);
        // Fatal, because the lines below use the atlas; the first missing deck therefore ends the
        // test.
        ASSERT_TRUE(atlas) << path << " is missing or malformed";
        // An atlas and its texture share one path and differ by extension, so moving one means
        // moving the other and changing the name stored in the atlas.
        EXPECT_EQ(atlas->texture, path + engine::packed_picture::kExtension);
        ExpectWellFormed(path, *atlas);
        // The style the game falls back to for a deck the table does not list is always there as well.
        for (int style : {NumberStyle(properties, deck), 2}) {
            // For a deck whose own style is 2 the same names are checked twice, which does no
            // harm.
            for (const auto& name : CardSpriteNames(deck, style))
                EXPECT_TRUE(atlas->sprites.count(name)) << path << " has no sprite " << name;
        }
    }
}

TEST_F(GeneratedArt, InterfaceAtlasesHoldTheNamedSprites) {
    // Starts with the names that follow no pattern; the numbered ones are added by the loops
    // below.
    std::vector<std::string> common = {"ingame_coin",
                                       "resultCoin",
                                       "streak_coin",
                                       "candy",
                                       "bell",
                                       "star_effect",
                                       "resultStar",
                                       "bluestar_effect",
                                       "result_bluestar",
                                       "blue_stars",
                                       "shopstar",
                                       "shophint",
                                       "shopundo",
                                       "shopshuffle",
                                       "shopmagic",
                                       "shopnoads",
                                       "dailyhint",
                                       "dailyundo",
                                       "dailyshuffle",
                                       "dailymagic",
                                       "dailycoin",
                                       "dailystar",
                                       "dailyjackpot",
                                       "dailybluestar",
                                       "lobbyshuffle",
                                       "lobbymagic",
                                       "time_star",
                                       "autocoin_4",
                                       "coins",
                                       "card_bt1",
                                       "card_bt2",
                                       "detail_bt1",
                                       "detail_bt2",
                                       "detail",
                                       "icon_new",
                                       "ui_new",
                                       "ui_lock",
                                       "ui_hidden",
                                       "check",
                                       "gc_evt_gift",
                                       "soundeffect_icon",
                                       "grahp",
                                       "icon_noti_on",
                                       "icon_noti_off",
                                       "ribbon_on",
                                       "ribbon_off",
                                       "menunone",
                                       "menu1",
                                       "menu4",
                                       "menu_comingsoon",
                                       "noti",
                                       "blank",
                                       "alice_tile",
                                       "oz_title",
                                       "RewardFront1",
                                       "RewardFront2",
                                       "L_D",
                                       "L_C",
                                       "L_S",
                                       "L_H",
                                       "btn_green",
                                       "btn_blue",
                                       "btn_red",
                                       "btn_grey",
                                       "popup_bg"};
    for (int i = 1; i <= 5; ++i) common.push_back("COMBO" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) {
        common.push_back("h_gift_" + std::to_string(i) + "_C");
        common.push_back("h_gift_" + std::to_string(i) + "_O");
    }
    // These count from 0, m0 to m3, unlike the other numbered names here, which start at 1.
    for (int i = 0; i < 4; ++i) common.push_back("m" + std::to_string(i));
    // The two themes share the marker sprites with the numbered tables, but no background is asked
    // for them here.
    std::vector<std::string> prefixes = {"Ctheme", "Htheme"};
    for (int table = 1; table <= kTables; ++table) {
        prefixes.push_back(std::to_string(table));
        common.push_back(std::to_string(table) + "_bg");
    }
    for (const auto& prefix : prefixes) {
        // Two themes and 16 tables with three markers each make 54 names, from Ctheme_A to
        // 16_Refresh.
        for (const char* marker : {"_A", "_K", "_Refresh"}) common.push_back(prefix + marker);
    }

    // The names wanted of the shop and tower atlases are all wanted of the common one too. Each
    // atlas is checked by itself, so a sprite in the common atlas does not make up for one absent
    // from another.
    const std::map<std::string, std::vector<std::string>> wanted = {
        {"UI/Common", common},
        {"UI/Shop",
         {"card_bt1", "card_bt2", "detail_bt1", "detail_bt2", "icon_new", "detail", "shopstar", "1_bg", "16_bg",
          "resultCoin"}},
        {"UI/Tower", {"ribbon_on", "ribbon_off", "ui_lock", "ui_new", "h_gift_1_C", "menunone"}},
    };
    for (const auto& [path, names] : wanted) {
        auto atlas = LoadAtlas(path);
        ASSERT_TRUE(atlas) << path << " is missing or malformed";
        EXPECT_EQ(atlas->texture, path + engine::packed_picture::kExtension);
        ExpectWellFormed(path, *atlas);
        // Required of each atlas besides the names listed for it, so it is checked apart from
        // them.
        EXPECT_TRUE(atlas->sprites.count("__placeholder")) << path;
        for (const auto& name : names) EXPECT_TRUE(atlas->sprites.count(name)) << path << " has no sprite " << name;
    }
    // CardSpriteNames does not include this entry, so the deck test above would not notice its
    // absence.
    for (int deck = 1; deck <= kDecks; ++deck)
        EXPECT_TRUE(LoadAtlas("Cards/" + std::to_string(deck))->sprites.count("__placeholder")) << deck;
}

TEST_F(GeneratedArt, ShopAndTablePicturesExist) {
    // Picture 0 is wanted with its front only, so it is named here and not made by the loop, which
    // starts at 1.
    std::vector<std::string> pictures = {"CardShop/0_SHOP_F.png", "CardShop/1_SHOP_B.png", "Texture/alice_BG.png",
                                         "Texture/halloween_BG.png", "Texture/christmas_BG.png"};
    for (int deck = 1; deck <= kDecks; ++deck) {
        pictures.push_back("CardShop/" + std::to_string(deck) + "_SHOP_F.png");
        pictures.push_back("CardShop/" + std::to_string(deck) + "_SHOP_B.png");
    }
    // The deck list and the carousel name their pictures by the deck's text id.
    for (const auto& row : TableRows("JsonData/ExportCardDeck")) {
        // Rows without a text id add no pictures, and a missing table adds none at all; the
        // numbered pictures are still checked.
        if (!row.is_object() || !row.contains("text_id") || !row["text_id"].is_string()) continue;
        const std::string stem = row["text_id"].get<std::string>();
        pictures.push_back("CardShop/" + stem + "_F.png");
        pictures.push_back("CardShop/" + stem + "_B.png");
    }
    for (const auto& picture : pictures) {
        auto size = PictureSize(picture);
        // Not fatal, so one run names every picture that is missing.
        EXPECT_TRUE(size && size->first > 0 && size->second > 0) << picture << " is missing or not a picture";
    }
}

// The interface decodes every picture it may be asked for, at the size its header states.
TEST_F(GeneratedArt, EveryPictureDecodes) {
    // Counted so that the test cannot pass by finding nothing to decode.
    int pictures = 0;
    for (const std::string& root : engine::Resources::Roots()) {
        std::error_code ec;
        // With an error code a missing or unreadable root ends the walk quietly instead of
        // throwing; the count at the end then shows whether enough was seen.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const auto extension = it->path().extension();
            if (!it->is_regular_file() || (extension != ".png" && extension != engine::packed_picture::kExtension))
                continue;
            // Pictures are loaded by their path below the root, with forward slashes on every
            // platform, so Cards/5 under a root stays Cards/5 wherever that root lies.
            const std::string path = it->path().lexically_relative(root).generic_string();
            auto size = PictureSize(path);
            auto texture = engine::TextureCache::Load(path);
            // Both are used in the next check, so a picture that fails either way must stop the
            // test here.
            ASSERT_TRUE(size && texture) << path;
            EXPECT_EQ(std::make_pair(texture->width, texture->height), *size) << path;
            ++pictures;
        }
    }
    // The 38 decks alone bring an atlas texture and two shop faces each, 114 pictures, so a full
    // set clears this easily.
    EXPECT_GT(pictures, 100);
}

// Pictures are asked for by resource path, mostly without the file's ".png": the table pictures, the deck shop's
// faces and every "texture" a template names must load as asked, or the screen shows a placeholder.
void CollectTextures(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        // Only a string is taken as a name; a "texture" of another type is not collected, though
        // the walk below still goes into it.
        if (auto it = node.find("texture"); it != node.end() && it->is_string() && !it->get<std::string>().empty())
            out.push_back(it->get<std::string>());
        // Goes into every value, so names are found at any depth. Strings and numbers match
        // neither branch and end the recursion.
        for (const auto& [key, value] : node.items()) CollectTextures(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTextures(value, out);
    }
}

TEST_F(GeneratedArt, PicturesLoadByTheNamesTheGameAsksFor) {
    // One picture is asked for both with and without its extension, as both forms must load.
    std::vector<std::string> asked = {"Texture/alice_BG",    "Texture/halloween_BG", "Texture/christmas_BG",
                                      "CardShop/0_SHOP_F",   "CardShop/1_SHOP_B",    "CardShop/3_SHOP_F",
                                      "Texture/alice_BG.png"};
    for (const std::string& root : engine::Resources::Roots()) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            const std::string path = it->path().lexically_relative(root).generic_string();
            // Finding the prefix at position 0 means that the path starts with it. Only these
            // three directories are searched for texture names; other JSON is left out.
            if (path.rfind("Prefab/", 0) != 0 && path.rfind("UIPopup/", 0) != 0 && path.rfind("Scenes/", 0) != 0)
                continue;
            // LoadText is given the path without ".json", five characters, in the same way as
            // "Cards/1" above.
            auto text = engine::Resources::LoadText(path.substr(0, path.size() - 5));
            if (!text) continue;
            // Text that does not parse gives a discarded value, neither object nor array, so it
            // adds no names and raises no error here.
            CollectTextures(nlohmann::json::parse(*text, nullptr, false), asked);
        }
    }
    // A name used by several templates is tried once for each use, and a failure does not stop the
    // rest, so one run lists all that do not load.
    for (const std::string& name : asked) EXPECT_NE(engine::TextureCache::Load(name), nullptr) << name;
}

}  // namespace

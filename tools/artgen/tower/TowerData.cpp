// The cook tables as the tower's art reads them: stores, their menus in table order and their English names.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "TableRows.h"
#include "tower/TowerArt.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {
// Works byte by byte. The cast matters because std::tolower is undefined for negative values,
// which the bytes of accented letters are where char is signed.
std::string Lower(std::string s) {
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The theme decides first, so a seasonal store ignores its name. Otherwise the earliest entry of
// the list found anywhere in the name wins, whatever its place in the name: "Ramen Noodles" gives
// RAMEN because "ramen" is listed before "noodle".
Cuisine CuisineOf(const std::string& name, int theme) {
    if (theme == 1000) return Cuisine::HALLOWEEN;
    if (theme == 2000) return Cuisine::CHRISTMAS;
    const std::string n = Lower(name);
    const std::pair<const char*, Cuisine> words[] = {
        {"ramen", Cuisine::RAMEN},       {"noodle", Cuisine::NOODLE},     {"bakery", Cuisine::BAKERY},
        {"bread", Cuisine::BAKERY},      {"taco", Cuisine::TAQUERIA},     {"taquer", Cuisine::TAQUERIA},
        {"sushi", Cuisine::SUSHI},       {"pizz", Cuisine::PIZZERIA},     {"dim", Cuisine::DIMSUM},
        {"dumpling", Cuisine::DUMPLING}, {"tea", Cuisine::TEA},           {"curry", Cuisine::CURRY},
        {"grill", Cuisine::GRILL},       {"cr", Cuisine::CREPERIE},       {"ice", Cuisine::ICECREAM},
        {"soup", Cuisine::SOUP},         {"tapas", Cuisine::TAPAS},       {"burger", Cuisine::BURGER},
        {"fondue", Cuisine::FONDUE},     {"patiss", Cuisine::PATISSERIE}, {"cake", Cuisine::PATISSERIE},
        {"seafood", Cuisine::SEAFOOD},   {"fish", Cuisine::SEAFOOD},      {"pumpkin", Cuisine::HALLOWEEN},
        {"jingle", Cuisine::CHRISTMAS},
    };
    for (auto [word, cuisine] : words) {
        // "cr" stands for the crêperie, whose accent defeats a plain search; only as a word start.
        if (std::string(word) == "cr") {
            if (n.find("crêp") != std::string::npos || n.find("crep") != std::string::npos) return cuisine;
            // Going on instead of testing "cr" itself keeps "Ice Cream" from matching here, so it
            // reaches "ice" further down.
            continue;
        }
        if (n.find(word) != std::string::npos) return cuisine;
    }
    return Cuisine::NOODLE;
}

// Pads only single digits: 7 becomes "07", while 1001 stays as it is.
std::string TwoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

std::vector<TowerStore> BuiltIn() {
    const char* names[] = {"Lantern Noodles",  "Sunrise Bakery",    "Cactus Taqueria", "Wave Sushi",
                           "Brick Oven Pizza", "Moon Dumplings",    "Willow Tea Room", "Saffron Curry",
                           "Ember Grill",      "Windmill Crêperie", "Snowdrop Ices",   "Warm Ladle Soup",
                           "Jade Dim Sum",     "Sunny Tapas Bar",   "Decker Burgers",  "Night Owl Ramen",
                           "Alpine Fondue",    "Ribbon Patisserie", "Tidepool Seafood"};
    std::vector<TowerStore> stores;
    auto add = [&](int sid, int theme, const std::string& name) {
        TowerStore s;
        s.sid = sid;
        s.theme = theme;
        s.name = name;
        s.res = "store_" + TwoDigits(sid);
        s.clerk = "clerk_" + TwoDigits(sid);
        s.cuisine = CuisineOf(name, theme);
        for (int i = 1; i <= 5; ++i) {
            // Base stores number their menus without gaps, so store 3 has 11 to 15; seasonal ids
            // are multiplied by ten, so store 1001 has 10011 to 10015 and the two ranges cannot
            // meet.
            int mid = sid < 1000 ? (sid - 1) * 5 + i : sid * 10 + i;
            std::string number = std::to_string(mid);
            while (number.size() < 3) number = "0" + number;
            // The menu name stays empty, which leaves the choice of dish to the store's cuisine.
            s.menus.push_back({mid, i, "", MenuSpriteName(sid, i), "menu_" + number});
        }
        stores.push_back(std::move(s));
    };
    // The count must match the names above, as the store id is the index plus one.
    for (int i = 0; i < 19; ++i) add(i + 1, 0, names[i]);
    add(1001, 1000, "Pumpkin Diner");
    add(2001, 2000, "Jingle Bell Bistro");
    return stores;
}
}  // namespace

std::string MenuSpriteName(int sid, int order) {
    return "shop" + TwoDigits(sid) + "_menu" + std::to_string(order);
}

std::vector<TowerStore> LoadTowerStores(const fs::path& tables) {
    if (tables.empty()) return BuiltIn();
    const auto storeRows = ReadTableRows(tables / "ExportCookStore.json");
    const auto menuRows = ReadTableRows(tables / "ExportCookMenu.json");
    auto english = ReadEnglishTexts(tables);
    std::vector<TowerStore> stores;
    for (const auto& row : storeRows) {
        if (!row.is_object()) continue;
        TowerStore s;
        s.sid = RowInt(row, "sid", 0);
        s.theme = RowInt(row, "theme", 0);
        s.res = RowText(row, "res");
        s.clerk = RowText(row, "clerk");
        // A row without a sid reads as 0 and fails here too. The names are checked because they
        // become sprite names, and the clerk's also part of an output path.
        if (s.sid <= 0 || s.sid > 99999 || !SafeName(s.res) || !SafeName(s.clerk)) {
            std::fprintf(stderr, "artgen: cook store row %d skipped: unusable sid, res or clerk\n", s.sid);
            continue;
        }
        // The first row with a sid wins, since the sid is what names the menu sprites.
        if (std::any_of(stores.begin(), stores.end(), [&](const TowerStore& o) { return o.sid == s.sid; })) continue;
        s.name = english[RowText(row, "text_id")];
        // A res such as "store_01" contains none of the words, so an unnamed base store falls back
        // to NOODLE.
        s.cuisine = CuisineOf(s.name.empty() ? s.res : s.name, s.theme);
        for (const auto& m : menuRows) {
            // The default of -1 can never equal a store's sid, which is above 0 by now.
            if (!m.is_object() || RowInt(m, "sid", -1) != s.sid) continue;
            TowerMenu menu;
            menu.mid = RowInt(m, "mid", 0);
            // Counted from the menus kept so far, so the order follows the table and has no gaps
            // even when the rows of several stores are mixed.
            menu.order = int(s.menus.size()) + 1;
            menu.name = english[RowText(m, "text_id")];
            menu.icon = RowText(m, "res_icon");
            menu.detail = RowText(m, "res_detail");
            if (!SafeName(menu.icon)) menu.icon = MenuSpriteName(s.sid, menu.order);
            // An empty detail keeps the menu and its icons, but AddTowerJobs then writes no large
            // picture for it.
            if (!SafeName(menu.detail)) menu.detail.clear();
            s.menus.push_back(std::move(menu));
        }
        stores.push_back(std::move(s));
    }
    // The built-in list replaces the table as a whole; the two are never merged.
    return stores.empty() ? BuiltIn() : stores;
}

std::vector<std::pair<int, std::string>> LoadTowerSkies(const fs::path& tables) {
    std::vector<std::pair<int, std::string>> skies;
    // Names are unique in the list, as each becomes one output file; the first theme to name a
    // picture keeps it.
    auto add = [&](int theme, const std::string& name) {
        for (const auto& s : skies)
            if (s.second == name) return;
        skies.emplace_back(theme, name);
    };
    if (!tables.empty()) {
        for (const auto& row : ReadTableRows(tables / "ExportCookTheme.json")) {
            if (!row.is_object()) continue;
            const std::string name = RowText(row, "res_bg");
            if (SafeName(name)) add(RowInt(row, "theme_id", 0), name);
        }
    }
    // These come after the table's rows so that a row naming the same picture decides its theme,
    // and the line here then adds nothing.
    add(0, "bg_base");
    add(1000, "bg_halloween");
    add(2000, "bg_christmas");
    return skies;
}

}  // namespace artgen

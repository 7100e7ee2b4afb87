#pragma once
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

// The restaurant tower's art: one look per kind of restaurant (walls, awning, props, clerk) and one picture per
// menu, both chosen from the English names in the cook tables so that a new row gets fitting art without a new
// column in the table.
namespace artgen {

enum class Cuisine {
    NOODLE,
    BAKERY,
    TAQUERIA,
    SUSHI,
    PIZZERIA,
    DUMPLING,
    TEA,
    CURRY,
    GRILL,
    CREPERIE,
    ICECREAM,
    SOUP,
    DIMSUM,
    TAPAS,
    BURGER,
    RAMEN,
    FONDUE,
    PATISSERIE,
    SEAFOOD,
    HALLOWEEN,
    CHRISTMAS,
};

struct TowerMenu {
    int mid = 0;
    int order = 0;       // 1-based place in its store
    std::string name;    // English name, for choosing the dish
    std::string icon;    // atlas sprite name ("shop01_menu1")
    std::string detail;  // picture name ("menu_001")
};

struct TowerStore {
    int sid = 0;
    int theme = 0;
    std::string name;   // English name
    std::string res;    // "store_01": the floor's sprite prefix
    std::string clerk;  // "clerk_01"
    Cuisine cuisine = Cuisine::NOODLE;
    std::vector<TowerMenu> menus;
};

// The stores and menus of the cook tables under `tables`; the nineteen base stores and the two seasonal ones with
// five menus each when the tables are missing or unreadable.
std::vector<TowerStore> LoadTowerStores(const std::filesystem::path& tables);
// The sky pictures the themes name (`res_bg`), with the theme each belongs to; the three known ones always.
std::vector<std::pair<int, std::string>> LoadTowerSkies(const std::filesystem::path& tables);
// "shop01_menu3", the sprite name the floors and the match-card game ask for (store id, two digits at least).
std::string MenuSpriteName(int sid, int order);

// A dish for the menu's name, centred on (cx, cy) in a box of `size`; the cuisine picks the dish when the name
// names none.
void DrawDish(cairo_t* cr, const std::string& menuName, Cuisine cuisine, double cx, double cy, double size);

// A restaurant's colours.
struct StoreLook {
    Rgb wall, wall2;      // back wall and its pattern
    Rgb trim;             // pillars, frames, counter
    Rgb awning, awning2;  // awning stripes
    Rgb sign, signText;   // sign board
    Rgb floor;            // floorboards or tiles
    Rgb apron, hat;       // the clerk's outfit
};
const StoreLook& LookOf(Cuisine c);

// A whole floor, 640 x 300: storefront with a plain cream sign board at (18..362, 8..52), the shelf for five menu icons
// at y 170 (x 26..450), the kitchen behind the clerk at x 458..616 and the counter from y 212 down.
void DrawFloor(cairo_t* cr, const TowerStore& store);
// The store's clerk standing, facing left, in a w x h box (drawn for 90 x 140); `wave` raises the near hand.
void DrawClerk(cairo_t* cr, const TowerStore& store, double w, double h, bool wave);

// The sky behind the tower for a theme (0, 1000, 2000), ground and skyline included.
void DrawSky(cairo_t* cr, int theme, double w, double h);
// The roof on the top floor (640 x 180) and the tower's title sign (420 x 120).
void DrawRooftop(cairo_t* cr, double w, double h);
void DrawTowerTitle(cairo_t* cr, double w, double h);

}  // namespace artgen

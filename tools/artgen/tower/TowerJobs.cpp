// The restaurant tower's files:
//   atlas "Tower/Tower"     {res} (a whole floor, 640 x 300) and {clerk} (90 x 140, facing left) and {clerk}_wave of
//                           every store row; every menu's `res_icon` and "shop{sid:00}_menu{n}" (84 x 84);
//                           ui_rooftop (640 x 180), ui_tower_title (420 x 120), menu_deco_a, menu_deco_b (28 x 28),
//                           ribbon_plate (150 x 46, sliced), btn_theme_base, btn_theme_event, btn_zoom (84 x 84),
//                           chef_haha, chef_haha_2 (160 x 180: the chef's two laughing frames), dot (14 x 14)
//   atlas "Tower/Menus"     the menu icons alone, for screens that show menus without the tower
//   "Tower/Menu/{res_detail}"          the menu's picture for the menu-info popup and the share card (256 x 256)
//   "Tower/Sky/{res_bg}"               each theme's sky (640 x 1136)
//   "Tower/ShareClerk/Share_{clerk}"   the clerk on the share card (256 x 400)
//   "Tower/ShareCard/menu_card"        the menu share card's ground: a checked tablecloth, a paper menu on it and a
//                                      ribbon for the dish's name (1024 x 1024)
#include <set>
#include <string>

#include "Artgen.h"
#include "Shapes.h"
#include "tower/MenusParts.h"
#include "tower/TowerArt.h"

namespace artgen {

namespace {
using namespace dish;

// DrawFloor takes no size and always draws 640 x 300, so changing the floor constants alone would
// crop or pad the floors rather than scale them.
constexpr int kFloorW = 640, kFloorH = 300, kClerkW = 90, kClerkH = 140, kIcon = 84, kDetail = 256;
constexpr int kSkyW = 640, kSkyH = 1136;

// Sprites and jobs hold pointers into these vectors, so nothing may be added or removed once they
// are filled.
struct TowerData {
    std::vector<TowerStore> stores;
    std::vector<std::pair<int, std::string>> skies;
};

// The first call's tables decide the data for the rest of the run; a later context with other
// tables gets the same lists. Being static, the data outlives the draw functions and jobs that
// point into it.
const TowerData& Data(const Context& ctx) {
    // Read once, before the jobs run in parallel (AddTowerJobs asks first).
    static const TowerData data{LoadTowerStores(ctx.tables), LoadTowerSkies(ctx.tables)};
    return data;
}

// The dish is fitted to the shorter side and keeps a narrow margin: 84 pixels give a box of about
// 82.
void IconDraw(cairo_t* cr, const TowerMenu& menu, Cuisine c, double w, double h) {
    DrawDish(cr, menu.name, c, w / 2, h / 2, std::min(w, h) * 0.98);
}

void AddMenuIcons(AtlasBuilder& atlas, const TowerData& data) {
    for (const TowerStore& store : data.stores) {
        for (const TowerMenu& menu : store.menus) {
            // The menu and cuisine are copied into the function, so both sprites below can share
            // it and it does not depend on the loop's references.
            auto draw = [menu, c = store.cuisine](cairo_t* cr, double w, double h) { IconDraw(cr, menu, c, w, h); };
            atlas.Add(MakeSprite(menu.icon, kIcon, kIcon, draw));
            atlas.Add(MakeSprite(MenuSpriteName(store.sid, menu.order), kIcon, kIcon, draw));
        }
    }
}

// The darker disc goes first, 3 pixels lower, and shows as a rim under the face. At 84 pixels it
// reaches 42 + 3 + 38.6 = 83.6, so a larger radius or offset would be cut off at the bottom edge.
void RoundButton(cairo_t* cr, double w, double h, Rgb c) {
    FillCircle(cr, w / 2, h / 2 + 3, w * 0.46, Darker(c, 0.35));
    cairo_new_path(cr);
    Circle(cr, w / 2, h / 2, w * 0.46);
    FillVertical(cr, 0, h, Lighter(c, 0.25), c);
    FillCircle(cr, w / 2, h / 2, w * 0.46, {1, 1, 1}, 0.0);
    cairo_new_path(cr);
    Circle(cr, w / 2, h / 2, w * 0.46);
    Stroke(cr, {1, 1, 1}, 3, 0.9);
}

// A round chef laughing, arms up, a spoon in one hand. Frame 1 is the beat of the laugh between: arms higher, the
// head thrown back a little and the mouth wider, so that the two frames in turn read as "ha ha".
void ChefHaha(cairo_t* cr, double w, double h, int frame) {
    // The y axis points down, so the negative lift raises the head. The mouth value is the height
    // of the curve's control points, not of the lip itself.
    const double arm = frame ? 2.75 : 2.4, lift = frame ? -3 : 0, mouth = frame ? 104 : 96;
    cairo_save(cr);
    // Everything below uses the coordinates of a 160 x 180 box, which lets the previews ask for 80
    // x 90 and get the same chef at half size.
    cairo_scale(cr, w / 160.0, h / 180.0);
    cairo_new_path(cr);
    Ellipse(cr, 80, 172, 46, 7);
    Fill(cr, {0, 0, 0}, 0.15);
    const Rgb skin = Hex(0xFBD8BC), coat = Hex(0xFFFFFF);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 80 + side * 40, 106);
        cairo_rotate(cr, side * arm);
        FillRoundedRect(cr, -9, 0, 18, 44, 9, coat);
        FillCircle(cr, 0, 46, 10, skin);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    // The spoon rises by twice the lift, 6 units against the head's 3, so it swings more than the
    // head in the second frame.
    Line(cr, 130, 70 + lift * 2, 148, 30 + lift * 2);
    Stroke(cr, Hex(0xB9824F), 5);
    cairo_new_path(cr);
    Ellipse(cr, 150, 24 + lift * 2, 9, 12, 0.4);
    // The line width is given because Ink's default is meant for the unit box and would all but
    // vanish at this scale.
    Ink(cr, Hex(0xB9824F), 2);
    cairo_new_path(cr);
    RoundedRect(cr, 40, 92, 80, 76, 30);
    Ink(cr, coat, 2.4);
    for (double y : {112.0, 132.0, 152.0}) FillCircle(cr, 80, y, 3.5, Hex(0xE2483D));
    FillRoundedRect(cr, 60, 92, 40, 10, 4, Hex(0xE2483D));
    // From here on the face and the toque move with the lift, while the body, arms and ground
    // shadow above stay put. The restore at the end undoes this shift together with the scale.
    cairo_translate(cr, 0, lift);
    cairo_new_path(cr);
    Circle(cr, 80, 70, 34);
    Ink(cr, skin, 2.4);
    // Eyes squeezed shut with laughter, a wide open mouth.
    for (double x : {66.0, 94.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 7, 64);
        cairo_line_to(cr, x, 60);
        cairo_line_to(cr, x + 7, 64);
        Stroke(cr, Hex(0x2A1E18), 3);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 66, 76);
    // The curve goes three quarters of the way to its control points: from 76, a value of 96 puts
    // the lower lip at 91 and 104 puts it at 97.
    cairo_curve_to(cr, 68, mouth, 92, mouth, 94, 76);
    cairo_close_path(cr);
    Ink(cr, Hex(0xB8302A), 2);
    // The tongue follows the jaw, from 88 in frame 0 to 92.8 in frame 1.
    FillCircle(cr, 80, 88 + (mouth - 96) * 0.6, 5, Hex(0xF28E8E));
    FillCircle(cr, 56, 78, 6, Hex(0xF28E8E), 0.5);
    FillCircle(cr, 104, 78, 6, Hex(0xF28E8E), 0.5);
    // The toque.
    cairo_new_path(cr);
    // The puffs and the block below them form one path, so they get a single fill, and the stroke
    // along their overlapping edges reads as folds in the cloth.
    Circle(cr, 60, 26, 16);
    Circle(cr, 80, 18, 19);
    Circle(cr, 100, 26, 16);
    RoundedRect(cr, 54, 26, 52, 20, 4);
    Ink(cr, coat, 2.4);
    // Drawn last to cover the lower part of those inner lines with a plain band.
    FillRoundedRect(cr, 54, 38, 52, 10, 3, Hex(0xE8ECF0));
    cairo_restore(cr);
}

// Builds a fresh list at each call, so the atlas can move the sprites out of its own list while
// the preview draws from another. Nothing is drawn here; each sprite only carries its draw
// function.
std::vector<Sprite> MiscSpriteList() {
    std::vector<Sprite> list;
    list.push_back(MakeSprite("ui_rooftop", 640, 180, DrawRooftop));
    list.push_back(MakeSprite("ui_tower_title", 420, 120, DrawTowerTitle));
    list.push_back(MakeSprite("menu_deco_a", 28, 28, [](cairo_t* cr, double w, double h) {
        // A puff of steam.
        cairo_new_path(cr);
        Circle(cr, w * 0.35, h * 0.6, w * 0.22);
        Circle(cr, w * 0.62, h * 0.52, w * 0.26);
        Circle(cr, w * 0.5, h * 0.32, w * 0.22);
        SetColor(cr, Hex(0xFFFFFF), 0.92);
        // The path is kept after the fill so that the outline can follow the same circles.
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0xB8C4D0), 1.2);
    }));
    list.push_back(MakeSprite("menu_deco_b", 28, 28, [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        SparklePath(cr, w / 2, h / 2, w * 0.44);
        SetColor(cr, Hex(0xFFD24A));
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0xE0951E), 1.2);
        FillCircle(cr, w / 2, h / 2, w * 0.08, Hex(0xFFFFFF));
    }));
    list.push_back(MakeSliced("ribbon_plate", 150, 46, 20, [](cairo_t* cr, double w, double h) {
        // The brown shape ends at y 45 and the cream one at y 42, which leaves a 3 pixel lip along
        // the bottom.
        FillRoundedRect(cr, 1, 3, w - 2, h - 4, 20, Hex(0x8A4A32));
        FillRoundedRect(cr, 1, 1, w - 2, h - 5, 20, Hex(0xFFF4E0));
        cairo_new_path(cr);
        // Lies 3 pixels further in than the cream plate, and its radius is 3 smaller, so the line
        // runs parallel to the edge round the corners.
        RoundedRect(cr, 4, 4, w - 8, h - 11, 17);
        Stroke(cr, Hex(0xE8B46A), 1.5);
    }));
    list.push_back(MakeSprite("btn_theme_base", 84, 84, [](cairo_t* cr, double w, double h) {
        RoundButton(cr, w, h, Hex(0x3B8FE0));
        // Poly outlines with the unit-box width, which is next to nothing in pixels, so the roof
        // reads as plain white like the walls.
        Poly(cr, {{w * 0.24, h * 0.5}, {w * 0.5, h * 0.26}, {w * 0.76, h * 0.5}}, Hex(0xFFFFFF));
        FillRoundedRect(cr, w * 0.32, h * 0.48, w * 0.36, h * 0.26, 3, Hex(0xFFFFFF));
        // The door repeats the button's own colour to look like a hole in the house; change both
        // together.
        FillRoundedRect(cr, w * 0.45, h * 0.58, w * 0.1, h * 0.16, 2, Hex(0x3B8FE0));
    }));
    list.push_back(MakeSprite("btn_theme_event", 84, 84, [](cairo_t* cr, double w, double h) {
        RoundButton(cr, w, h, Hex(0x8E63D8));
        FillRoundedRect(cr, w * 0.28, h * 0.4, w * 0.44, h * 0.34, 4, Hex(0xE2483D));
        FillRoundedRect(cr, w * 0.25, h * 0.32, w * 0.5, h * 0.12, 3, Hex(0xF0605A));
        // The ribbon is drawn after the box and the lid so that it crosses both without a break.
        FillRoundedRect(cr, w * 0.46, h * 0.32, w * 0.08, h * 0.42, 0, Hex(0xFFD24A));
        cairo_new_path(cr);
        Ellipse(cr, w * 0.42, h * 0.28, w * 0.08, h * 0.05, -0.4);
        Ellipse(cr, w * 0.58, h * 0.28, w * 0.08, h * 0.05, 0.4);
        Fill(cr, Hex(0xFFD24A));
    }));
    list.push_back(MakeSprite("btn_zoom", 84, 84, [](cairo_t* cr, double w, double h) {
        RoundButton(cr, w, h, Hex(0x4DB85A));
        cairo_new_path(cr);
        Circle(cr, w * 0.45, h * 0.45, w * 0.16);
        Stroke(cr, Hex(0xFFFFFF), w * 0.07);
        cairo_new_path(cr);
        // The handle starts where the ring ends on the diagonal: 0.45 + 0.16 x 0.71 is about 0.56
        // of the width.
        Line(cr, w * 0.57, h * 0.57, w * 0.7, h * 0.7);
        Stroke(cr, Hex(0xFFFFFF), w * 0.09);
    }));
    // The frame number is captured by value, because the draw function is called after this loop
    // has ended.
    for (int frame = 0; frame < 2; ++frame)
        list.push_back(MakeSprite(frame ? "chef_haha_2" : "chef_haha", 160, 180,
                                  [frame](cairo_t* cr, double w, double h) { ChefHaha(cr, w, h, frame); }));
    list.push_back(MakeSprite("dot", 14, 14, [](cairo_t* cr, double w, double h) {
        FillCircle(cr, w / 2, h / 2, w * 0.42, Hex(0xFFFFFF));
        cairo_new_path(cr);
        Circle(cr, w / 2, h / 2, w * 0.42);
        Stroke(cr, Hex(0xC9CED6), 1);
    }));
    return list;
}

bool WriteTowerAtlas(const Context& ctx) {
    const TowerData& data = Data(ctx);
    AtlasBuilder atlas("Tower/Tower");
    atlas.Add(PlaceholderSprite());
    for (const TowerStore& store : data.stores) {
        // A pointer to the store rather than a copy, valid because the list behind Data lasts as
        // long as the program.
        const TowerStore* s = &store;
        atlas.Add(MakeSprite(store.res, kFloorW, kFloorH, [s](cairo_t* cr, double, double) { DrawFloor(cr, *s); }));
        atlas.Add(MakeSprite(store.clerk, kClerkW, kClerkH,
                             [s](cairo_t* cr, double w, double h) { DrawClerk(cr, *s, w, h, false); }));
        // Same box as the resting clerk, so the two sprites can be swapped in place without a
        // jump.
        atlas.Add(MakeSprite(store.clerk + "_wave", kClerkW, kClerkH,
                             [s](cairo_t* cr, double w, double h) { DrawClerk(cr, *s, w, h, true); }));
    }
    AddMenuIcons(atlas, data);
    for (Sprite& sprite : MiscSpriteList()) atlas.Add(std::move(sprite));
    return atlas.Write(ctx.out);
}

bool WriteMenusAtlas(const Context& ctx) {
    AtlasBuilder atlas("Tower/Menus");
    atlas.Add(PlaceholderSprite());
    // Uses the same function as the tower atlas, which keeps the sprite names and pictures of both
    // in step.
    AddMenuIcons(atlas, Data(ctx));
    return atlas.Write(ctx.out);
}

// The popup's picture: the dish on a soft round plate of light, so it reads on any panel.
void DetailDraw(cairo_t* cr, const TowerMenu& menu, const TowerStore& store, double w, double h) {
    const Rgb glow = Lighter(LookOf(store.cuisine).awning, 0.8);
    // At 256 pixels the light is strongest within 25.6 pixels of the centre and fades to nothing
    // at 128, the middle of each side. The corners stay fully transparent, so no square edge
    // shows.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, w * 0.1, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, glow.r, glow.g, glow.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.75, glow.r, glow.g, glow.b, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern from cairo_set_source, so this gives up
    // only the local one.
    cairo_pattern_destroy(p);
    DrawDish(cr, menu.name, store.cuisine, w / 2, h / 2, w * 0.86);
}

// The menu share card's ground. The card lays the name over the ribbon (centre 124 px from the top), the dish and the
// clerk on the paper and the description above the paper's foot.
void MenuCardDraw(cairo_t* cr, double w, double h) {
    const Rgb red = Hex(0xE2483D), white = Hex(0xFFF9F2);
    // The opaque ground comes first, because the red bands are translucent and need it to mix
    // with.
    cairo_set_source_rgb(cr, white.r, white.g, white.b);
    cairo_paint(cr);
    // Gingham: bands of half-strength red both ways, full red where they cross.
    const double check = 64;
    // Every second 64 pixel strip is painted, eight each way on a 1024 card. Where two bands
    // cross, 0.55 x 0.55 or about 30 percent of the ground remains, so the crossing squares are
    // about 70 percent red.
    for (double x = 0; x < w; x += 2 * check) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, 0, check, h);
        Fill(cr, red, 0.45);
    }
    for (double y = 0; y < h; y += 2 * check) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, y, w, check);
        Fill(cr, red, 0.45);
    }
    // The paper menu lying on the cloth.
    const double inset = 56;
    // Shifted further down than right and painted before the paper, so that only the lower and
    // right edges of the shadow stand out.
    SoftShadow(cr, inset + 4, inset + 8, w - 2 * inset, h - 2 * inset, 24, 10, 0.35);
    FillRoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 24, Hex(0xFFF6E6));
    cairo_new_path(cr);
    RoundedRect(cr, inset + 16, inset + 16, w - 2 * inset - 32, h - 2 * inset - 32, 14);
    const double dash[] = {14, 9};
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, Hex(0xE8B46A), 3);
    // The dash pattern belongs to the context and would otherwise carry over to the ribbon's
    // outlines below.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The ribbon for the name: folded tails behind a wide band.
    const double top = 64, band = 120, left = 150, right = w - 150, tail = 70;
    for (int side : {-1, 1}) {
        // With a width of 1024 the tails end at x 100 and 924.
        const double outer = side < 0 ? left - tail + 20 : right + tail - 20;  // the tail's swallow-cut end
        const double inner = side < 0 ? left + 30 : right - 30;                // hidden under the band
        // The cut points back towards the band on both sides: 100 becomes 136 on the left and 924
        // becomes 888 on the right.
        const double notch = outer - side * 36;
        // The tails hang 26 pixels lower than the band, from y 90 to 210 against 64 to 184, which
        // makes them look folded behind it.
        Poly(cr,
             {{inner, top + 26},
              {outer, top + 26},
              {notch, top + 26 + band / 2},
              {outer, top + band + 26},
              {inner, top + band + 26}},
             Darker(red, 0.25));
    }
    // Must follow the tails, as it hides their inner ends. Its centre, 64 + 60 = 124, is where the
    // card places the name, so top and band can change only if that sum holds.
    FillRoundedRect(cr, left, top, right - left, band, 10, red);
    cairo_new_path(cr);
    RoundedRect(cr, left + 10, top + 10, right - left - 20, band - 20, 6);
    Stroke(cr, Lighter(red, 0.5), 2, 0.8);
}

// The pictures a store draws: those of its menus and its share-card clerk that no earlier store names too. Each
// picture is written by one job only, so stores that share a name cannot race for its file.
struct StorePictures {
    // Points into Data and owns nothing. It must be set before WriteStorePictures, which
    // dereferences it without a check.
    const TowerStore* store = nullptr;
    std::vector<const TowerMenu*> menus;
    bool clerk = false;
};

// A store whose pictures all belong to earlier stores writes nothing and counts as a success.
bool WriteStorePictures(const Context& ctx, const StorePictures& own) {
    const TowerStore& store = *own.store;
    bool ok = true;
    for (const TowerMenu* menu : own.menus) {
        // The write stands to the left of the && so that it runs even after an earlier failure;
        // one bad picture makes the job fail but does not hold back the others.
        ok = WriteTexture(ctx.out, "Tower/Menu/" + menu->detail, kDetail, kDetail,
                          [&](cairo_t* cr, double w, double h) { DetailDraw(cr, *menu, store, w, h); }) &&
             ok;
    }
    if (own.clerk)
        ok = WriteTexture(ctx.out, "Tower/ShareClerk/Share_" + store.clerk, 256, 400,
                          [&](cairo_t* cr, double w, double h) { DrawClerk(cr, store, w, h, true); }) &&
             ok;
    return ok;
}

// ---- contact sheets --------------------------------------------------------------------------------------------
// Floors as the tower stacks them, each with its clerk and its five menus on the shelf.
void FloorSheet(cairo_t* cr, const std::vector<const TowerStore*>& stores) {
    for (size_t i = 0; i < stores.size(); ++i) {
        const TowerStore& s = *stores[i];
        cairo_save(cr);
        // The first store lands at the bottom: with four stores it starts at y 920 and the last at
        // y 20. The subtraction is unsigned but cannot wrap, as i is below the size.
        cairo_translate(cr, 20, 20 + double(stores.size() - 1 - i) * kFloorH);
        DrawFloor(cr, s);
        for (const TowerMenu& m : s.menus) {
            // Stopping is enough, since the orders rise by one along the list.
            if (m.order > 5) break;
            DrawDish(cr, m.name, s.cuisine, 80 + (m.order - 1) * 120, 150, kIcon);
        }
        cairo_save(cr);
        // Puts the clerk's box centred on x 550 with its foot at y 260, below the counter's top
        // edge.
        cairo_translate(cr, 550 - kClerkW / 2.0, 260 - kClerkH);
        DrawClerk(cr, s, kClerkW, kClerkH, i % 2);
        cairo_restore(cr);
        cairo_new_path(cr);
        // As the floor's label shows it: dark brown, left-aligned from x 35.
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 20);
        cairo_move_to(cr, 35, 37);
        cairo_text_path(cr, s.name.c_str());
        Fill(cr, Hex(0x5F3B1C));
        cairo_restore(cr);
    }
}

bool WriteTowerPreviews(const Context& ctx) {
    const TowerData& data = Data(ctx);
    bool ok = true;
    const size_t perSheet = 4;
    // Twenty-one stores make six sheets, the last with a single floor; the sheet number in the
    // name starts at 1.
    for (size_t first = 0; first < data.stores.size(); first += perSheet) {
        std::vector<const TowerStore*> part;
        for (size_t i = first; i < data.stores.size() && i < first + perSheet; ++i) part.push_back(&data.stores[i]);
        ok = WritePreview(ctx.preview, "tower_floors_" + std::to_string(first / perSheet + 1), kFloorW + 40,
                          int(part.size()) * kFloorH + 40,
                          [&](cairo_t* cr, double, double) {
                              cairo_set_source_rgb(cr, 0.55, 0.75, 0.9);
                              cairo_paint(cr);
                              FloorSheet(cr, part);
                          }) &&
             ok;
    }
    const int rows = int(data.stores.size());
    // Two stores share a line, so the count is halved and rounded up: 21 stores need 11 lines, or
    // 1446 pixels.
    ok = WritePreview(ctx.preview, "tower_menus", 1200, ((rows + 1) / 2) * 130 + 16,
                      [&](cairo_t* cr, double w, double) {
                          cairo_set_source_rgb(cr, 0.95, 0.93, 0.9);
                          cairo_paint(cr);
                          int i = 0;
                          for (const TowerStore& s : data.stores) {
                              // Even indexes go to the left column and odd ones to the right;
                              // store index 5 starts at x 600, y 268.
                              const double x0 = (i % 2) * 600.0, y = 8 + (i / 2) * 130.0;
                              for (const TowerMenu& m : s.menus) {
                                  // Five slots of 118 pixels plus the margin of 6 take 596 of the
                                  // column's 600.
                                  const double x = x0 + 6 + (m.order - 1) * 118;
                                  if (m.order > 5) break;
                                  DrawDish(cr, m.name, s.cuisine, x + 54, y + 50, 96);
                                  cairo_new_path(cr);
                                  FittedText(cr, m.name, x + 54, y + 112, 112, 8, Font::CONDENSED);
                                  Fill(cr, Hex(0x3A3A48));
                              }
                              ++i;
                          }
                          (void)w;
                      }) &&
         ok;
    ok = WritePreview(ctx.preview, "tower_sky", 3 * kSkyW / 2 + 140, kSkyH / 2 + 240,
                      [&](cairo_t* cr, double, double) {
                          cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
                          cairo_paint(cr);
                          const int themes[] = {0, 1000, 2000};
                          for (int i = 0; i < 3; ++i) {
                              cairo_save(cr);
                              cairo_translate(cr, 10 + i * (kSkyW / 2 + 10), 10);
                              cairo_scale(cr, 0.5, 0.5);
                              // The sky is drawn at full size under a half scale, and the clip
                              // keeps shapes that reach past its edge out of the next picture.
                              cairo_rectangle(cr, 0, 0, kSkyW, kSkyH);
                              cairo_clip(cr);
                              DrawSky(cr, themes[i], kSkyW, kSkyH);
                              cairo_restore(cr);
                          }
                          cairo_save(cr);
                          cairo_translate(cr, 10, kSkyH / 2 + 30);
                          DrawRooftop(cr, 640, 180);
                          // The shifts add up within this save, so the title starts at x 670, y
                          // 618, to the right of the roof.
                          cairo_translate(cr, 660, 20);
                          DrawTowerTitle(cr, 420, 120);
                          cairo_translate(cr, 0, 130);
                          ChefHaha(cr, 80, 90, 0);
                          cairo_translate(cr, 90, 0);
                          ChefHaha(cr, 80, 90, 1);
                          cairo_restore(cr);
                      }) &&
         ok;
    // Every clerk, then the small sprites at their own size.
    ok = WritePreview(ctx.preview, "tower_misc", 1000, 520,
                      [&](cairo_t* cr, double, double) {
                          cairo_set_source_rgb(cr, 0.85, 0.88, 0.92);
                          cairo_paint(cr);
                          for (size_t i = 0; i < data.stores.size(); ++i) {
                              cairo_save(cr);
                              // Eleven clerks of 90 pixels fill a row. Two rows end at y 294, just
                              // above the small sprites at y 320, so this layout holds up to 22
                              // stores.
                              cairo_translate(cr, 4 + double(i % 11) * 90, 4 + double(i / 11) * 150);
                              DrawClerk(cr, data.stores[i], kClerkW, kClerkH, i % 3 == 0);
                              cairo_restore(cr);
                          }
                          double x = 10;
                          for (const Sprite& sprite : MiscSpriteList()) {
                              // Leaves out the roof and the title, which the sky sheet shows
                              // already.
                              if (sprite.w > 200) continue;
                              cairo_save(cr);
                              cairo_translate(cr, x, 320);
                              // Clipped to the sprite's own size, so the preview shows what would
                              // be cut off at its edges.
                              cairo_rectangle(cr, 0, 0, sprite.w, sprite.h);
                              cairo_clip(cr);
                              cairo_new_path(cr);
                              sprite.draw(cr, sprite.w, sprite.h);
                              cairo_restore(cr);
                              // The present sprites and their gaps bring x to 910 of the sheet's
                              // 1000, which leaves room for one more of up to 90 pixels.
                              x += sprite.w + 12;
                          }
                      }) &&
         ok;
    // The base tower as a player sees it zoomed out: sky, three floors, the roof and the title.
    ok = WritePreview(ctx.preview, "tower_stack", kSkyW, kSkyH,
                      [&](cairo_t* cr, double w, double h) {
                          DrawSky(cr, 0, w, h);
                          const double ground = h - 60;
                          for (size_t i = 0; i < 3 && i < data.stores.size(); ++i) {
                              cairo_save(cr);
                              // Cancels the margin of 20 that FloorSheet adds on both axes. The
                              // lowest floor then covers y 776 to 1076 and stands exactly on the
                              // ground line.
                              cairo_translate(cr, -20, ground - (i + 1) * kFloorH - 20);
                              // Each call gets a single store, so this loop does the stacking and
                              // FloorSheet places its floor at the top of the shifted area.
                              FloorSheet(cr, {&data.stores[i]});
                              cairo_restore(cr);
                          }
                          cairo_save(cr);
                          // The roof is 180 high, so its foot meets the top of the third floor at
                          // y 176.
                          cairo_translate(cr, 0, ground - 3 * kFloorH - 180);
                          DrawRooftop(cr, 640, 180);
                          // Centres the title on the roof: (640 - 420) / 2 = 110.
                          cairo_translate(cr, 110, 20);
                          DrawTowerTitle(cr, 420, 120);
                          cairo_restore(cr);
                      }) &&
         ok;
    return ok;
}
}  // namespace

// Only queues the work, apart from loading the tables. The jobs keep a reference to the context,
// so it must outlive them.
void AddTowerJobs(const Context& ctx, std::vector<Job>& jobs) {
    const TowerData& data = Data(ctx);
    jobs.push_back({"Tower/Tower", [&ctx] { return WriteTowerAtlas(ctx); }});
    jobs.push_back({"Tower/Menus", [&ctx] { return WriteMenusAtlas(ctx); }});
    jobs.push_back({"Tower/ShareCard",
                    [&ctx] { return WriteTexture(ctx.out, "Tower/ShareCard/menu_card", 1024, 1024, MenuCardDraw); }});
    std::set<std::string> menusTaken, clerksTaken;
    for (const TowerStore& store : data.stores) {
        // The insert reports true just for the first store that names a clerk, and that store
        // alone draws the share-card picture.
        StorePictures own{&store, {}, clerksTaken.insert(store.clerk).second};
        for (const TowerMenu& menu : store.menus)
            if (!menu.detail.empty() && menusTaken.insert(menu.detail).second) own.menus.push_back(&menu);
        // The job takes its own copy of the list, since the local one ends with this round of the
        // loop. It is queued even when the store has no pictures left to draw.
        jobs.push_back({"Tower/Menu " + store.res, [&ctx, own] { return WriteStorePictures(ctx, own); }});
    }
    for (const auto& [theme, name] : data.skies) {
        // A plain copy, because lambdas could not capture structured bindings before C++20.
        const int t = theme;
        const std::string path = "Tower/Sky/" + name;
        jobs.push_back({path, [&ctx, t, path] {
                            return WriteTexture(ctx.out, path, kSkyW, kSkyH,
                                                [t](cairo_t* cr, double w, double h) { DrawSky(cr, t, w, h); });
                        }});
    }
    // Without a preview folder no sheet is drawn. The previews call the draw functions again
    // instead of reading the written atlases, so this job needs no other to finish first.
    if (!ctx.preview.empty()) jobs.push_back({"tower previews", [&ctx] { return WriteTowerPreviews(ctx); }});
}

}  // namespace artgen

// Interface atlases. "UI/Common" holds every button, panel, icon and table piece; "UI/Shop" and "UI/Tower" repeat
// the ones their screens use so a screen can stay on one atlas. Sliced sprites carry their borders.
//   btn_green, btn_blue, btn_red, btn_grey, btn_yellow, btn_purple, btn_white   rounded buttons (sliced)
//   card_bt1, card_bt2, detail_bt1, detail_bt2                                  shop buttons; *_bt1 is pale for tinting
//   popup_bg, popup_title, panel_light, panel_dark, panel_blue, ui_base_bg,
//   bubble, tab_on, tab_off, gauge_bg, gauge_fill, line, dim, ui_block_out       panels (sliced)
//   RewardFront1, RewardFront2, RewardBack, ui_coin_set                          daily-reward faces and back, bubble
#include <string>

#include "Artgen.h"
#include "EventRewardArt.h"
#include "Icons.h"
#include "Lucky.h"
#include "Shapes.h"
#include "decks/Patterns.h"

namespace artgen {

namespace {
// Layers four shapes from back to front: a dark base, the face, the gloss and a thin outline. The
// base starts 3 lower and ends 4 lower than the face, which shows as a lip: at h = 64 the face
// covers y 1 to 59 and the base 4 to 63.
void Button(cairo_t* cr, double w, double h, Rgb base, double radius) {
    FillRoundedRect(cr, 1, 4, w - 2, h - 5, radius, Darker(base, 0.32));
    cairo_new_path(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 6, radius);
    FillVertical(cr, 1, h - 6, Lighter(base, 0.2), base);
    cairo_new_path(cr);
    RoundedRect(cr, 5, 3.5, w - 10, (h - 6) * 0.42, radius * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The half-unit inset puts the 1 wide line on whole pixels just inside the face, from 1 to 2
    // at the left, instead of blurring it over two.
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 7, radius - 0.5);
    SetColor(cr, Darker(base, 0.18), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The shadow value doubles as the margin around the body: at w = 100 and shadow = 6 the outline
// runs from 6.5 to 93.5, which leaves 6 on each side for the soft edge. With 0 the body fills the
// sprite and no shadow is drawn.
void Panel(cairo_t* cr, double w, double h, Rgb fill, Rgb edge, double radius, double shadow) {
    if (shadow > 0) SoftShadow(cr, shadow, shadow + 1, w - 2 * shadow, h - 2 * shadow, radius, shadow, 0.22);
    cairo_new_path(cr);
    RoundedRect(cr, shadow + 0.5, shadow + 0.5, w - 2 * shadow - 1, h - 2 * shadow - 1, radius);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    SetColor(cr, edge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The face-down daily-reward card: a deep blue back with a pale lattice and a gold frame, so that the four dealt
// cards read as closed and the turned one stands out.
void RewardBack(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 12);
    FillVertical(cr, 1, h - 2, Hex(0x4F7BE0), Hex(0x2F4FA8));
    // A clip can only be narrowed, so this save and the restore after the pattern are what lift it
    // again; without them the outer frame below would be cut away.
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 9, 9, w - 18, h - 18, 8);
    cairo_clip(cr);
    PatternStyle lattice{Pattern::DOTS, {1, 1, 1}, 0.35, 1.2, Motif::NONE, {}, 3};
    DrawPattern(cr, w, h, lattice);
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 12);
    SetColor(cr, Hex(0xE0B040));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The same rectangle as the clip, so this line covers the cut edge of the lattice.
    RoundedRect(cr, 9, 9, w - 18, h - 18, 8);
    SetColor(cr, Hex(0xF4D27A), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Draws the ordinary and the jackpot face with one set of shapes, so both keep the same outline;
// the flag picks only the colours, the pattern and its strength. The edge is stroked after the
// pattern, which would otherwise run over it.
void RewardFront(cairo_t* cr, double w, double h, bool jackpot) {
    Rgb base = jackpot ? Hex(0xFFD75E) : Hex(0xFFF4DE);
    Rgb edge = jackpot ? Hex(0xE09A1E) : Hex(0xE2C99E);
    cairo_new_path(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 12);
    FillVertical(cr, 1, h - 2, Lighter(base, 0.3), base);
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 12);
    cairo_clip(cr);
    PatternStyle rays{
        jackpot ? Pattern::RAYS : Pattern::DOTS, {1, 1, 1}, jackpot ? 0.35 : 0.6, 1.4, Motif::NONE, {}, 3};
    DrawPattern(cr, w, h, rays);
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 12);
    SetColor(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 7, 7, w - 14, h - 14, 8);
    SetColor(cr, edge, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// In the sliced sprites the number after the size is the border that is not stretched. For the
// buttons and panels it has to exceed the corner radius plus any shadow margin, and twice the
// border has to stay below each side: a 64 wide button with radius 18 and border 24 keeps 16 in
// the middle to stretch, detail_bt1 only 60 - 56 = 4 in height.
std::vector<Sprite> PanelSprites() {
    std::vector<Sprite> s;
    const std::pair<const char*, uint32_t> buttons[] = {
        {"btn_green", 0x5CC45A},  {"btn_blue", 0x3B8FE0},   {"btn_red", 0xE5534B},  {"btn_grey", 0x9AA3AE},
        {"btn_yellow", 0xF6B93B}, {"btn_purple", 0x8E63D8}, {"btn_white", 0xF4F6F8}};
    for (const auto& [name, color] : buttons) {
        // Copied into the callback by value, so each button keeps its own colour after the loop
        // moves on.
        Rgb c = Hex(color);
        s.push_back(MakeSliced(name, 64, 64, 24, [c](cairo_t* cr, double w, double h) { Button(cr, w, h, c, 18); }));
    }
    // The shop tints *_bt1 (blue for buy, green for in use), so it is drawn nearly white; *_bt2 is the plain look.
    s.push_back(MakeSliced("card_bt1", 64, 56, 22,
                           [](cairo_t* cr, double w, double h) { Button(cr, w, h, Hex(0xF2F4F7), 16); }));
    s.push_back(MakeSliced("card_bt2", 64, 56, 22,
                           [](cairo_t* cr, double w, double h) { Button(cr, w, h, Hex(0x7D93AD), 16); }));
    s.push_back(MakeSliced("detail_bt1", 80, 60, 28,
                           [](cairo_t* cr, double w, double h) { Button(cr, w, h, Hex(0xF2F4F7), 26); }));
    s.push_back(MakeSliced("detail_bt2", 80, 60, 28,
                           [](cairo_t* cr, double w, double h) { Button(cr, w, h, Hex(0x7D93AD), 26); }));

    s.push_back(MakeSliced("popup_bg", 100, 100, 36, [](cairo_t* cr, double w, double h) {
        Panel(cr, w, h, Hex(0xFFFFFF), Hex(0xDCE2EA), 22, 6);
    }));
    // Deep enough that a white title on it reads at large-print contrast.
    s.push_back(MakeSliced("popup_title", 64, 64, 24,
                           [](cairo_t* cr, double w, double h) { Button(cr, w, h, Hex(0x2A78C8), 18); }));
    s.push_back(MakeSliced("panel_light", 48, 48, 16, [](cairo_t* cr, double w, double h) {
        Panel(cr, w, h, Hex(0xFFF7E8), Hex(0xE8D9BE), 12, 0);
    }));
    s.push_back(MakeSliced("panel_blue", 48, 48, 16, [](cairo_t* cr, double w, double h) {
        Panel(cr, w, h, Hex(0xE7F2FD), Hex(0xB8D6F5), 12, 0);
    }));
    // Panel takes no opacity, so this translucent plate is filled directly and has no edge line.
    s.push_back(MakeSliced("panel_dark", 48, 48, 16, [](cairo_t* cr, double w, double h) {
        FillRoundedRect(cr, 0, 0, w, h, 12, {0, 0, 0}, 0.55);
    }));
    s.push_back(MakeSliced("ui_base_bg", 48, 48, 16, [](cairo_t* cr, double w, double h) {
        Panel(cr, w, h, Hex(0xF1F4F8), Hex(0xD5DCE6), 14, 0);
    }));
    s.push_back(MakeSliced("bubble", 64, 64, 24, [](cairo_t* cr, double w, double h) {
        Panel(cr, w, h, Hex(0xFFFFFF), Hex(0xD5DCE6), 16, 4);
    }));
    s.push_back(
        MakeSliced("tab_on", 64, 48, 20, [](cairo_t* cr, double w, double h) { Button(cr, w, h, Hex(0x3B8FE0), 14); }));
    s.push_back(MakeSliced("tab_off", 64, 48, 20,
                           [](cairo_t* cr, double w, double h) { Button(cr, w, h, Hex(0xC9D3DE), 14); }));
    // Half the drawn height as the radius turns the ends into half circles: 9.5 for a height of
    // 19.
    s.push_back(MakeSliced("gauge_bg", 32, 20, 9, [](cairo_t* cr, double w, double h) {
        FillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2, Hex(0x33404F), 0.8);
    }));
    // Inset by 2, so over a gauge_bg of the same size a band of the background stays visible
    // around it.
    s.push_back(MakeSliced("gauge_fill", 32, 20, 9, [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
        FillVertical(cr, 2, h - 4, Hex(0x9BE36B), Hex(0x4DB85A));
    }));
    // The first and last rows stay transparent and lie in the border of 1, so stretching the
    // height thickens only the white middle.
    s.push_back(MakeSliced("line", 8, 4, 1, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 1, w, h - 2);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }));
    // Painting ignores the path and fills the whole sprite. This one is fully opaque, while
    // ui_block_out carries its 0.6 in its own pixels.
    s.push_back(MakeSliced("dim", 8, 8, 3, [](cairo_t* cr, double w, double h) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }));
    s.push_back(MakeSliced("ui_block_out", 8, 8, 3, [](cairo_t* cr, double w, double h) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        cairo_paint(cr);
    }));
    // The inner frame's corners end at 7 + 8 = 15, inside the border of 24, so resizing leaves
    // them round; the pattern in the middle does stretch.
    s.push_back(MakeSliced("RewardFront1", 140, 190, 24,
                           [](cairo_t* cr, double w, double h) { RewardFront(cr, w, h, false); }));
    s.push_back(
        MakeSliced("RewardFront2", 140, 190, 24, [](cairo_t* cr, double w, double h) { RewardFront(cr, w, h, true); }));
    s.push_back(MakeSliced("RewardBack", 140, 190, 24, [](cairo_t* cr, double w, double h) { RewardBack(cr, w, h); }));
    // Not sliced, since stretching would pull the tail out of shape. The body ends at y = 55 and
    // the tail's tip reaches 67 of the 72.
    s.push_back(MakeSprite("ui_coin_set", 72, 72, [](cairo_t* cr, double w, double h) {
        SoftShadow(cr, 6, 5, w - 12, h - 22, 14, 3, 0.2);
        cairo_new_path(cr);
        RoundedRect(cr, 4, 3, w - 8, h - 20, 14);
        cairo_move_to(cr, w / 2 - 9, h - 18);
        cairo_line_to(cr, w / 2, h - 5);
        cairo_line_to(cr, w / 2 + 9, h - 18);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }));
    return s;
}

// Every interface sprite by name; atlases pick from it.
std::vector<Sprite> AllUiSprites() {
    // The whole set is gathered anew on each call, so each atlas job works on its own list and
    // does not depend on another job having run.
    std::vector<Sprite> all = PanelSprites();
    for (Sprite& s : IconSprites()) all.push_back(std::move(s));
    for (Sprite& s : MissionSprites()) all.push_back(std::move(s));
    for (Sprite& s : LuckySprites()) all.push_back(std::move(s));
    for (Sprite& s : EventRewardSprites()) all.push_back(std::move(s));
    return all;
}

// Keeps the order of the names. A name found nowhere is passed over without a message, so a
// misspelt or renamed sprite is simply absent from the atlas; if two sprites share a name, both
// are added.
void AddNamed(AtlasBuilder& atlas, const std::vector<Sprite>& all, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (const Sprite& s : all) {
            if (s.name == name) atlas.Add(s);
        }
    }
}

// Takes the full set without a list, so a sprite added to AllUiSprites arrives here by itself,
// whereas the shop and the tower need its name in their lists.
bool WriteCommon(const Context& ctx) {
    AtlasBuilder atlas("UI/Common");
    atlas.Add(PlaceholderSprite());
    for (const Sprite& s : AllUiSprites()) atlas.Add(s);
    AddTableSprites(ctx, atlas, true, true);
    return atlas.Write(ctx.out);
}

bool WriteShop(const Context& ctx) {
    AtlasBuilder atlas("UI/Shop");
    atlas.Add(PlaceholderSprite());
    AddNamed(atlas, AllUiSprites(),
             {"card_bt1",        "card_bt2",   "detail_bt1", "detail_bt2",  "detail",          "icon_new",
              "badge_dot",       "icon_lock",  "shopstar",   "shophint",    "shopundo",        "shopshuffle",
              "shopmagic",       "shopnoads",  "resultCoin", "resultStar",  "result_bluestar", "star_effect",
              "bluestar_effect", "blue_stars", "popup_bg",   "popup_title", "panel_light",     "panel_blue",
              "btn_green",       "btn_blue",   "btn_grey",   "icon_close",  "candy",           "bell"});
    AddTableSprites(ctx, atlas, true, false);
    return atlas.Write(ctx.out);
}

// Unlike the other two atlases this one adds no table sprites; apart from the placeholder its
// content comes from AllUiSprites.
bool WriteTower(const Context& ctx) {
    AtlasBuilder atlas("UI/Tower");
    atlas.Add(PlaceholderSprite());
    AddNamed(
        atlas, AllUiSprites(),
        {"ribbon_on",    "ribbon_off", "ui_lock",    "ui_new",       "ui_hidden",  "menu_comingsoon", "ui_coin_set",
         "ui_block_out", "time_star",  "autocoin_4", "lobbyshuffle", "lobbymagic", "h_gift_1_C",      "h_gift_1_O",
         "h_gift_2_C",   "h_gift_2_O", "h_gift_3_C", "h_gift_3_O",   "h_gift_4_C", "h_gift_4_O",      "menunone",
         "menu1",        "menu2",      "menu3",      "menu4",        "glow",       "ingame_coin",     "resultCoin",
         "coins",        "candy",      "bell",       "star_effect",  "resultStar", "bubble",          "popup_bg",
         "btn_green",    "btn_blue",   "gauge_bg",   "gauge_fill"});
    return atlas.Write(ctx.out);
}
}  // namespace

// Only queues the work; the drawing happens when a job runs. The callbacks hold ctx by reference,
// so it has to outlive the jobs.
void AddUiJobs(const Context& ctx, std::vector<Job>& jobs) {
    jobs.push_back({"UI/Common", [&ctx] { return WriteCommon(ctx); }});
    jobs.push_back({"UI/Shop", [&ctx] { return WriteShop(ctx); }});
    jobs.push_back({"UI/Tower", [&ctx] { return WriteTower(ctx); }});
}

}  // namespace artgen

/*
 * Builds the list of icon sprites, pairing a name and a pixel size with a function that paints the
 * picture. Pictures come from the shared icon pieces or are drawn in place, mostly in fractions of
 * the width and height, so one painter can serve several names and sizes. The painters keep copies
 * of the colours, angles and items they need, so none refers to a local of the building function.
 * Sprites stand in the list in the order they are added, and later layers within a painter cover
 * earlier ones.
 */
#include "Icons.h"

#include "IconParts.h"
#include "Paint.h"

#include <cmath>
#include <string>

#include "Canvas.h"
#include "Shapes.h"

namespace artgen {

namespace {
// "h_gift_" 2 "_C" -> "h_gift_2_C"; built by appending (GCC 12 misreports `"literal" + std::string`).
std::string Numbered(const char* prefix, int n, const char* suffix = "") {
    // With the default suffix the number ends the name: prefix "m" and 0 give "m0".
    std::string name(prefix);
    name.append(std::to_string(n)).append(suffix);
    return name;
}

// Name and painter are taken by value and moved on, so literals, built strings and lambdas can all
// be passed directly.
void Add(std::vector<Sprite>& out, std::string name, int w, int h, DrawFn draw) {
    out.push_back(MakeSprite(std::move(name), w, h, std::move(draw)));
}
}  // namespace

std::vector<Sprite> IconSprites() {
    std::vector<Sprite> s;
    // Currencies.
    auto coin = [](cairo_t* cr, double w, double h) {
        // The smaller side sets the size, which keeps the coin inside a box that isn't square.
        DrawCoin(cr, w / 2, h / 2, std::min(w, h), kGold, kGoldRim, '*');
    };
    Add(s, "ingame_coin", 48, 48, coin);
    Add(s, "resultCoin", 64, 64, coin);
    Add(s, "coin", 32, 32, coin);
    Add(s, "coinicon", 40, 40, coin);
    Add(s, "streak_coin", 48, 48, [](cairo_t* cr, double w, double h) {
        // The coin is shrunk by 8 pixels and lowered by 3 to free the top right corner. At 48
        // pixels the sparkle is centred at (39, 9) and reaches 8 pixels out, so it stays within
        // the sprite.
        DrawCoin(cr, w / 2, h / 2 + 3, w - 8, kGold, kGoldRim, '*');
        cairo_new_path(cr);
        StarPath(cr, w - 9, 9, 8, 3.5, 4);
        Fill(cr, kWhite);
    });
    // Three coins leave the low front place empty; the next two sprites ask for four and fill it.
    Add(s, "coins", 64, 64, [](cairo_t* cr, double w, double h) { CoinPile(cr, w, h, 3); });
    Add(s, "autocoin_4", 64, 64, [](cairo_t* cr, double w, double h) { CoinPile(cr, w, h, 4); });
    Add(s, "dailycoin", 68, 68, [](cairo_t* cr, double w, double h) { CoinPile(cr, w, h, 4); });
    Add(s, "candy", 64, 64, [](cairo_t* cr, double w, double h) {
        DrawMotif(cr, Motif::CANDY, w / 2, h / 2, w, {Hex(0xFF8C1A), Hex(0xFFFFFF), Hex(0x5A2A00)});
    });
    Add(s, "bell", 64, 64, [](cairo_t* cr, double w, double h) {
        // Slightly smaller than the box and 2 pixels lower than its centre, unlike the candy
        // above.
        DrawMotif(cr, Motif::BELL, w / 2, h / 2 + 2, w * 0.95, {Hex(0xF5C842), Hex(0x2E8B57), Hex(0x5A3A00)});
    });
    auto star = [](cairo_t* cr, double w, double h) {
        DrawStarIcon(cr, w / 2, h / 2, std::min(w, h), kStar, kStarEdge);
    };
    auto blue = [](cairo_t* cr, double w, double h) {
        DrawStarIcon(cr, w / 2, h / 2, std::min(w, h), kBlueStar, kBlueStarEdge);
    };
    for (const char* name : {"star_effect", "resultStar", "dailystar"}) Add(s, name, 64, 64, star);
    // Copies the `star` painter into this one, because the local is gone once the list has been
    // returned. The sparkle is added on top with a fixed size in pixels.
    Add(s, "shopstar", 80, 80, [star](cairo_t* cr, double w, double h) {
        star(cr, w, h);
        cairo_new_path(cr);
        StarPath(cr, w * 0.82, h * 0.18, 7, 2.5, 4);
        Fill(cr, kWhite);
    });
    // The star is moved up and left to make room for the clock. At 64 pixels the clock's centre is
    // at x = 48.6 and its rim reaches about 12.1 further, to 60.7.
    Add(s, "time_star", 64, 64, [](cairo_t* cr, double w, double h) {
        DrawStarIcon(cr, w * 0.45, h * 0.48, w * 0.86, kStar, kStarEdge);
        Clock(cr, w * 0.76, h * 0.74, w * 0.17);
    });
    for (const char* name : {"bluestar_effect", "result_bluestar", "dailybluestar"}) Add(s, name, 64, 64, blue);
    Add(s, "blue_stars", 80, 64, [](cairo_t* cr, double w, double h) {
        // The larger star lies behind on the left; the smaller one is drawn second and overlaps
        // it, higher up on the right.
        DrawStarIcon(cr, w * 0.36, h * 0.56, h * 0.8, kBlueStar, kBlueStarEdge);
        DrawStarIcon(cr, w * 0.66, h * 0.42, h * 0.72, kBlueStar, kBlueStarEdge);
    });
    Add(s, "glow", 64, 64, [](cairo_t* cr, double w, double h) {
        // White fades from 0.9 at the centre through 0.35 halfway to nothing at w / 2. A cairo
        // gradient continues its last stop outwards, so the corners stay fully transparent
        // although the whole surface is painted.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        // Drops this function's own reference; the context holds another for as long as the
        // pattern is its source.
        cairo_pattern_destroy(p);
    });
    Add(s, "sparkle", 32, 32, [](cairo_t* cr, double w, double h) {
        DrawMotif(cr, Motif::SPARKLE, w / 2, h / 2, w, {kWhite, kWhite, kWhite});
    });

    // Items: discs for the table and lobby, tiles for the shop.
    const std::pair<const char*, Item> items[] = {
        {"hint", Item::HINT}, {"undo", Item::UNDO}, {"shuffle", Item::SHUFFLE}, {"magic", Item::MAGIC}};
    // Gives three sprites per item: for the first, "icon_hint", "dailyhint" and "shophint". The
    // `item = item` captures make a real copy, since a structured binding can't be captured by its
    // plain name in C++17.
    for (auto [name, item] : items) {
        Add(s, std::string("icon_") + name, 64, 64,
            [item = item](cairo_t* cr, double w, double h) { ItemDisc(cr, w, h, item, w); });
        Add(s, std::string("daily") + name, 68, 68,
            [item = item](cairo_t* cr, double w, double h) { ItemDisc(cr, w, h, item, w); });
        Add(s, std::string("shop") + name, 80, 80,
            [item = item](cairo_t* cr, double w, double h) { ItemTile(cr, w, h, item); });
    }
    Add(s, "lobbyshuffle", 48, 48, [](cairo_t* cr, double w, double h) { ItemDisc(cr, w, h, Item::SHUFFLE, w); });
    Add(s, "lobbymagic", 48, 48, [](cairo_t* cr, double w, double h) { ItemDisc(cr, w, h, Item::MAGIC, w); });
    // The picture is the balloon with its "x2" label.
    Add(s, "shopnoads", 80, 80, [](cairo_t* cr, double w, double h) { Balloon(cr, w, h); });
    Add(s, "dailyjackpot", 104, 104, [](cairo_t* cr, double w, double h) {
        // The open box goes first, so the two coins lie in front of its lower corners. At 104
        // pixels they are centred at x = 26 and x = 78, both at y = 83.2.
        Gift(cr, w, h, Hex(0xE5404B), Hex(0xF6C343), true);
        DrawCoin(cr, w * 0.25, h * 0.8, w * 0.3, kGold, kGoldRim, '*');
        DrawCoin(cr, w * 0.75, h * 0.8, w * 0.3, kGold, kGoldRim, '*');
    });

    // Controls.
    Add(s, "icon_pause", 64, 64, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0x3B8FE0));
        // The bars run from 0.34 to 0.44 and from 0.56 to 0.66 of the width, mirror images about
        // the middle.
        FillRoundedRect(cr, w * 0.34, h * 0.3, w * 0.1, h * 0.4, 2, kWhite);
        FillRoundedRect(cr, w * 0.56, h * 0.3, w * 0.1, h * 0.4, 2, kWhite);
    });
    Add(s, "icon_play", 64, 64, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0x4DB85A));
        cairo_new_path(cr);
        // The corners' x values 0.4, 0.7 and 0.4 average 0.5, so the triangle's weight sits on the
        // disc's centre although its box lies to the right.
        cairo_move_to(cr, w * 0.4, h * 0.3);
        cairo_line_to(cr, w * 0.7, h * 0.5);
        cairo_line_to(cr, w * 0.4, h * 0.7);
        cairo_close_path(cr);
        Fill(cr, kWhite);
    });
    Add(s, "icon_settings", 64, 64, [](cairo_t* cr, double w, double h) { Gear(cr, w, h, Hex(0x6B7A8C)); });
    Add(s, "icon_close", 56, 56, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0xE5534B));
        // The second move_to starts a separate line, so the two diagonals cross without being
        // joined at their ends.
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.34, h * 0.34);
        cairo_line_to(cr, w * 0.66, h * 0.66);
        cairo_move_to(cr, w * 0.66, h * 0.34);
        cairo_line_to(cr, w * 0.34, h * 0.66);
        Stroke(cr, kWhite, w * 0.11);
    });
    Add(s, "icon_check", 48, 48, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0x4DB85A));
        Check(cr, w, h, kWhite);
    });
    // The same tick as above without a disc, so it takes the green itself.
    Add(s, "check", 32, 32, [](cairo_t* cr, double w, double h) { Check(cr, w, h, Hex(0x4DB85A)); });
    // The two locks differ only in body colour; the shackle and keyhole are darker shades of it.
    Add(s, "icon_lock", 48, 48, [](cairo_t* cr, double w, double h) { Padlock(cr, w, h, Hex(0x8C96A3)); });
    Add(s, "ui_lock", 48, 48, [](cairo_t* cr, double w, double h) { Padlock(cr, w, h, Hex(0xF2B33D)); });
    // Y grows downwards, so a positive quarter turn points down and a negative one up.
    const std::pair<const char*, double> arrows[] = {{"icon_arrow_right", 0},
                                                     {"icon_arrow_down", M_PI / 2},
                                                     {"icon_arrow_left", M_PI},
                                                     {"icon_arrow_up", -M_PI / 2}};
    for (auto [name, angle] : arrows)
        Add(s, name, 48, 48, [angle = angle](cairo_t* cr, double w, double h) { Chevron(cr, w, h, angle); });
    // The red circle leaves a white ring of a tenth of the width, 2.4 pixels here, which sets the
    // dot off from what lies behind it.
    Add(s, "badge_dot", 24, 24, [](cairo_t* cr, double w, double h) {
        FillCircle(cr, w / 2, h / 2, w * 0.46, kWhite);
        FillCircle(cr, w / 2, h / 2, w * 0.36, Hex(0xE5404B));
    });
    // White, so that its widget's colour is the colour shown (the how-to popup's page dots).
    Add(s, "page_dot", 24, 24, [](cairo_t* cr, double w, double h) { FillCircle(cr, w / 2, h / 2, w * 0.46, kWhite); });
    // Like the dot above with a thinner ring, 0.08 of the width, to leave more red around the
    // mark.
    Add(s, "noti", 28, 28, [](cairo_t* cr, double w, double h) {
        FillCircle(cr, w / 2, h / 2, w * 0.46, kWhite);
        FillCircle(cr, w / 2, h / 2, w * 0.38, Hex(0xE5404B));
        cairo_new_path(cr);
        // CenteredText leaves the letter as a path, so the Fill after it is what paints it. The
        // other lettered discs below work the same way.
        CenteredText(cr, "!", w / 2, h / 2, h * 0.44, Font::SANS);
        Fill(cr, kWhite);
    });
    Add(s, "icon_new", 40, 32, [](cairo_t* cr, double w, double h) { Badge(cr, w, h, Hex(0xE5404B), "NEW"); });
    Add(s, "ui_new", 56, 28, [](cairo_t* cr, double w, double h) { Badge(cr, w, h, Hex(0xE5404B), "NEW"); });
    Add(s, "detail", 32, 32, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0x3B8FE0));
        cairo_new_path(cr);
        CenteredText(cr, "i", w / 2, h / 2, h * 0.5, Font::SERIF);
        Fill(cr, kWhite);
    });
    // The same picture as the sprite before it at a larger size; a change to one usually belongs
    // in both.
    Add(s, "icon_info", 48, 48, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0x3B8FE0));
        cairo_new_path(cr);
        CenteredText(cr, "i", w / 2, h / 2, h * 0.5, Font::SERIF);
        Fill(cr, kWhite);
    });
    Add(s, "icon_howto", 48, 48, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0xF5B028));
        cairo_new_path(cr);
        CenteredText(cr, "?", w / 2, h / 2, h * 0.5, Font::SANS);
        Fill(cr, kWhite);
    });
    Add(s, "menu_comingsoon", 64, 64, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0xB5BDC8));
        cairo_new_path(cr);
        CenteredText(cr, "?", w / 2, h / 2, h * 0.45, Font::SANS);
        Fill(cr, kWhite);
    });
    // The box is taller than wide, which works because Gift measures across by w and down by h.
    // Box and ribbon colours are swapped against the next sprite.
    Add(s, "gc_evt_gift", 32, 36,
        [](cairo_t* cr, double w, double h) { Gift(cr, w, h, Hex(0xF6C343), Hex(0xE5404B), false); });
    Add(s, "icon_gift", 64, 64,
        [](cairo_t* cr, double w, double h) { Gift(cr, w, h, Hex(0xE5404B), Hex(0xF6C343), false); });
    Add(s, "soundeffect_icon", 48, 48, [](cairo_t* cr, double w, double h) { Speaker(cr, w, h, Hex(0x3B8FE0)); });
    Add(s, "grahp", 48, 48, [](cairo_t* cr, double w, double h) {
        const double bars[] = {0.45, 0.8, 0.6, 0.95};
        for (int i = 0; i < 4; ++i) {
            // Each bar hangs from its own top so that all end on one baseline at 0.85h. The last
            // is 0.95 * 48 * 0.7 = 31.9 pixels tall and starts at 8.9. Bars are 0.19w apart and
            // 0.13w wide, which leaves gaps of 0.06w.
            double bh = bars[i] * h * 0.7;
            FillRoundedRect(cr, w * (0.16 + i * 0.19), h * 0.85 - bh, w * 0.13, bh, 2, Hex(0x4DB85A));
        }
    });
    Add(s, "icon_music", 48, 48, [](cairo_t* cr, double w, double h) {
        Unit u(cr, w, h, w);
        // Left stem, beam and right stem form one open line. The note heads are filled afterwards
        // and cover the feet of both stems.
        cairo_move_to(cr, -0.1, 0.24);
        cairo_line_to(cr, -0.1, -0.3);
        cairo_line_to(cr, 0.26, -0.38);
        cairo_line_to(cr, 0.26, 0.16);
        Stroke(cr, Hex(0x8E63D8), 0.07);
        cairo_new_path(cr);
        // The stretch by 1.3 is undone at once, but the points already in the path keep it, so
        // each circle stays an oval when both are filled together.
        cairo_save(cr);
        cairo_translate(cr, -0.18, 0.26);
        cairo_scale(cr, 1.3, 1);
        Circle(cr, 0, 0, 0.09);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 0.18, 0.18);
        cairo_scale(cr, 1.3, 1);
        Circle(cr, 0, 0, 0.09);
        cairo_restore(cr);
        Fill(cr, Hex(0x8E63D8));
    });
    // On and off differ in two ways, colour and tick, so the state can still be told without
    // colour.
    Add(s, "icon_noti_on", 48, 48, [](cairo_t* cr, double w, double h) { Cloud(cr, w, h, Hex(0x4DB85A), true); });
    Add(s, "icon_noti_off", 48, 48, [](cairo_t* cr, double w, double h) { Cloud(cr, w, h, Hex(0xB5BDC8), false); });
    // Sign-in choices: neutral pictograms in each service's colour, no marks of our own invention.
    Add(s, "facebookicon", 44, 44, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0x3F67B5));
        // Person draws into a box at the origin, so the origin is moved in by 0.2 and the box is
        // 0.6 wide and high, leaving 0.2 on every side.
        cairo_save(cr);
        cairo_translate(cr, w * 0.2, h * 0.2);
        Person(cr, w * 0.6, h * 0.6, kWhite);
        cairo_restore(cr);
    });
    Add(s, "icon_apple_black", 58, 66, [](cairo_t* cr, double w, double h) {
        FillRoundedRect(cr, 2, 2, w - 4, h - 4, 12, Hex(0x1A1A1A));
        cairo_save(cr);
        // The vertical shares 0.22, 0.56 and 0.22 also add up to one, so the figure is centred in
        // this taller tile. Its scale comes from the smaller side, 34.8 pixels of width.
        cairo_translate(cr, w * 0.2, h * 0.22);
        Person(cr, w * 0.6, h * 0.56, kWhite);
        cairo_restore(cr);
    });
    Add(s, "icon_gamecenter", 36, 38, [](cairo_t* cr, double w, double h) {
        const uint32_t c[] = {0xF25F5C, 0xFFC857, 0x4DB85A, 0x3B8FE0};
        const double p[][2] = {{0.34, 0.34}, {0.66, 0.36}, {0.36, 0.66}, {0.64, 0.64}};
        // Centres are about 0.32w apart and the radius is 0.2w, so neighbours overlap, and at 0.9
        // opacity the lower colour shows through a little.
        for (int i = 0; i < 4; ++i) FillCircle(cr, w * p[i][0], h * p[i][1], w * 0.2, Hex(c[i]), 0.9);
    });
    // A white disc here, so the colour is in the triangle, unlike the play button.
    Add(s, "icon_google", 40, 40, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0xFFFFFF));
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.38, h * 0.28);
        cairo_line_to(cr, w * 0.72, h * 0.5);
        cairo_line_to(cr, w * 0.38, h * 0.72);
        cairo_close_path(cr);
        Fill(cr, Hex(0x34A853));
    });
    Add(s, "AOS_leaderboard", 48, 48, [](cairo_t* cr, double w, double h) { Trophy(cr, w, h); });
    Add(s, "icon_trophy", 64, 64, [](cairo_t* cr, double w, double h) { Trophy(cr, w, h); });
    Add(s, "ui_hidden", 96, 96, [](cairo_t* cr, double w, double h) { Person(cr, w, h, Hex(0x9AA3AE)); });

    // Lobby buttons.
    Add(s, "icon_home", 64, 64, [](cairo_t* cr, double w, double h) {
        Unit u(cr, w, h, w);
        // The roof line is stroked first and the wall covers its lower inner edge. Wall and door
        // both end at 0.36, which puts the door on the ground.
        cairo_move_to(cr, -0.4, -0.02);
        cairo_line_to(cr, 0, -0.38);
        cairo_line_to(cr, 0.4, -0.02);
        Stroke(cr, Hex(0xE5534B), 0.1);
        RoundedRect(cr, -0.28, -0.06, 0.56, 0.42, 0.04);
        Fill(cr, Hex(0xF6E3C4));
        RoundedRect(cr, -0.08, 0.12, 0.16, 0.24, 0.03);
        Fill(cr, Hex(0x8A5A3C));
    });
    Add(s, "icon_shop", 64, 64, [](cairo_t* cr, double w, double h) {
        // The cards lean opposite ways, a negative angle to the left and a positive one to the
        // right, and the second lies over the first like a small fan.
        Card(cr, w * 0.18, h * 0.2, w * 0.42, h * 0.58, Hex(0x3B8FE0), -0.25);
        Card(cr, w * 0.4, h * 0.18, w * 0.42, h * 0.58, Hex(0xE5534B), 0.2);
    });
    Add(s, "icon_newgame", 64, 64, [](cairo_t* cr, double w, double h) {
        Card(cr, w * 0.22, h * 0.16, w * 0.48, h * 0.66, Hex(0xFFFFFF), 0);
        // The suit is placed at the card's centre: 0.22 + 0.48 / 2 = 0.46 across and 0.16 + 0.66 /
        // 2 = 0.49 down.
        FillSuit(cr, Suit::SPADE, w * 0.46, h * 0.49, h * 0.3, Hex(0x22252D));
        FillCircle(cr, w * 0.74, h * 0.74, w * 0.16, Hex(0x4DB85A));
        // The two bars cross at (0.74, 0.74), the centre of the green circle; moving one of the
        // three means moving all.
        FillRoundedRect(cr, w * 0.66, h * 0.72, w * 0.16, h * 0.04, 1, kWhite);
        FillRoundedRect(cr, w * 0.72, h * 0.66, w * 0.04, h * 0.16, 1, kWhite);
    });
    Add(s, "icon_autocomplete", 64, 64, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0x4DB85A));
        // Disc works in pixels, so it has to be drawn before Unit rescales the context; the arrows
        // after it use unit lengths.
        Unit u(cr, w, h, w);
        // Both chevrons join one path and are stroked together. They span -0.22 to -0.04 and 0 to
        // 0.18, so they don't run into each other.
        for (double x : {-0.16, 0.06}) {
            cairo_move_to(cr, x - 0.06, -0.2);
            cairo_line_to(cr, x + 0.12, 0);
            cairo_line_to(cr, x - 0.06, 0.2);
        }
        Stroke(cr, kWhite, 0.09);
    });
    Add(s, "icon_mission", 64, 64, [](cairo_t* cr, double w, double h) {
        FillRoundedRect(cr, w * 0.2, h * 0.12, w * 0.6, h * 0.78, 6, Hex(0xF6E3C4));
        FillRoundedRect(cr, w * 0.36, h * 0.06, w * 0.28, h * 0.12, 3, Hex(0x8A5A3C));
        for (int i = 0; i < 3; ++i) {
            // Line and tick share a row centre: 0.32 + 0.05 / 2 and 0.27 + 0.15 / 2 are both
            // 0.345. This holds because the sprite is square, as the tick's box is measured by
            // width. Rows are 0.17h apart.
            FillRoundedRect(cr, w * 0.44, h * (0.32 + i * 0.17), w * 0.28, h * 0.05, 1, Hex(0x8A7A66));
            cairo_save(cr);
            cairo_translate(cr, w * 0.28, h * (0.27 + i * 0.17));
            Check(cr, w * 0.15, w * 0.15, Hex(0x4DB85A));
            cairo_restore(cr);
        }
    });
    Add(s, "icon_record", 64, 64, [](cairo_t* cr, double w, double h) {
        const double bars[] = {0.35, 0.6, 0.45, 0.8};
        const uint32_t c[] = {0x3B8FE0, 0x4DB85A, 0xF5B028, 0xE5534B};
        for (int i = 0; i < 4; ++i) {
            // As in the bar chart above, heights are taken off a shared baseline, here 0.86h. The
            // tallest bar is 0.8 * 0.72 = 0.576h high, so its top is at 0.284h.
            double bh = bars[i] * h * 0.72;
            FillRoundedRect(cr, w * (0.14 + i * 0.19), h * 0.86 - bh, w * 0.15, bh, 3, Hex(c[i]));
        }
    });
    Add(s, "icon_almanac", 64, 64, [](cairo_t* cr, double w, double h) {
        FillRoundedRect(cr, w * 0.16, h * 0.12, w * 0.68, h * 0.76, 6, Hex(0x8E63D8));
        FillRoundedRect(cr, w * 0.24, h * 0.12, w * 0.56, h * 0.7, 4, Hex(0xFFF7E8));
        // The spine comes last because it has to cover the page's left edge: the page starts at
        // 0.24w and the spine reaches to 0.28w.
        FillRoundedRect(cr, w * 0.16, h * 0.12, w * 0.12, h * 0.76, 4, Hex(0x6E48B8));
        cairo_save(cr);
        cairo_translate(cr, w * 0.32, h * 0.26);
        Person(cr, w * 0.44, h * 0.44, Hex(0xC9B8F0));
        cairo_restore(cr);
    });
    Add(s, "icon_ad", 64, 64, [](cairo_t* cr, double w, double h) {
        FillRoundedRect(cr, w * 0.1, h * 0.22, w * 0.8, h * 0.56, 10, Hex(0xE5534B));
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.42, h * 0.36);
        cairo_line_to(cr, w * 0.64, h * 0.5);
        cairo_line_to(cr, w * 0.42, h * 0.64);
        cairo_close_path(cr);
        Fill(cr, kWhite);
    });
    Add(s, "icon_timer", 48, 48, [](cairo_t* cr, double w, double h) { Clock(cr, w / 2, h / 2, w * 0.4); });
    Add(s, "icon_share", 48, 48, [](cairo_t* cr, double w, double h) {
        Unit u(cr, w, h, w);
        // Both lines start at the left node. The nodes are painted over them afterwards in the
        // same colour, which hides the line ends.
        cairo_move_to(cr, -0.2, 0);
        cairo_line_to(cr, 0.2, -0.22);
        cairo_move_to(cr, -0.2, 0);
        cairo_line_to(cr, 0.2, 0.22);
        Stroke(cr, Hex(0x3B8FE0), 0.07);
        Circle(cr, -0.2, 0, 0.11);
        Circle(cr, 0.2, -0.22, 0.11);
        Circle(cr, 0.2, 0.22, 0.11);
        Fill(cr, Hex(0x3B8FE0));
    });
    Add(s, "icon_plus", 40, 40, [](cairo_t* cr, double w, double h) {
        Disc(cr, w, h, Hex(0x4DB85A));
        FillRoundedRect(cr, w * 0.26, h * 0.44, w * 0.48, h * 0.12, 2, kWhite);
        FillRoundedRect(cr, w * 0.44, h * 0.26, w * 0.12, h * 0.48, 2, kWhite);
    });

    // Mission categories, ribbons, gifts and gold-card slots.
    const DrawFn categories[] = {
        [](cairo_t* cr, double w, double h) { FillSuit(cr, Suit::HEART, w / 2, h / 2, h * 0.7, Hex(0xE5404B)); },
        [](cairo_t* cr, double w, double h) { DrawCoin(cr, w / 2, h / 2, w * 0.8, kGold, kGoldRim, '*'); },
        [](cairo_t* cr, double w, double h) { DrawStarIcon(cr, w / 2, h / 2, w * 0.85, kStar, kStarEdge); },
        [](cairo_t* cr, double w, double h) { Trophy(cr, w, h); },
    };
    for (int i = 0; i < 4; ++i) Add(s, Numbered("m", i), 48, 48, categories[i]);
    // Returns a painter for one colour. The inner lambda copies `c`, because the parameter ends
    // when the outer call returns.
    auto ribbon = [](Rgb c) {
        return [c](cairo_t* cr, double w, double h) {
            cairo_new_path(cr);
            // The two tails mirror each other about the middle and meet at w / 2. Fill closes each
            // one, and the rosette painted next hides their upper ends.
            cairo_move_to(cr, w * 0.3, h * 0.5);
            cairo_line_to(cr, w * 0.18, h * 0.96);
            cairo_line_to(cr, w * 0.34, h * 0.86);
            cairo_line_to(cr, w * 0.46, h * 0.98);
            cairo_line_to(cr, w * 0.5, h * 0.5);
            cairo_move_to(cr, w * 0.7, h * 0.5);
            cairo_line_to(cr, w * 0.82, h * 0.96);
            cairo_line_to(cr, w * 0.66, h * 0.86);
            cairo_line_to(cr, w * 0.54, h * 0.98);
            cairo_line_to(cr, w * 0.5, h * 0.5);
            Fill(cr, Darker(c, 0.2));
            cairo_new_path(cr);
            // Twelve points with radii as close as 0.46 and 0.38 give a disc with a pleated edge
            // rather than a star.
            StarPath(cr, w / 2, h * 0.38, w * 0.46, w * 0.38, 12);
            Fill(cr, c);
            FillCircle(cr, w / 2, h * 0.38, w * 0.28, Lighter(c, 0.35));
            cairo_new_path(cr);
            StarPath(cr, w / 2, h * 0.39, w * 0.16, w * 0.07, 5);
            Fill(cr, kWhite, 0.9);
        };
    };
    Add(s, "ribbon_on", 40, 48, ribbon(Hex(0xF2B33D)));
    Add(s, "ribbon_off", 40, 48, ribbon(Hex(0xB5BDC8)));
    const uint32_t giftColors[] = {0xE5404B, 0x3B8FE0, 0x4DB85A, 0x8E63D8};
    // Counts from 1 because the number goes into the names, hence the i - 1 for the colour. For i
    // = 2 the blue box becomes "h_gift_2_C" with the lid closed and "h_gift_2_O" with it open.
    for (int i = 1; i <= 4; ++i) {
        Rgb box = Hex(giftColors[i - 1]);
        Add(s, Numbered("h_gift_", i, "_C"), 64, 64,
            [box](cairo_t* cr, double w, double h) { Gift(cr, w, h, box, Hex(0xF6C343), false); });
        Add(s, Numbered("h_gift_", i, "_O"), 64, 64,
            [box](cairo_t* cr, double w, double h) { Gift(cr, w, h, box, Hex(0xF6C343), true); });
    }
    Add(s, "menunone", 60, 80, [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        RoundedRect(cr, 3, 3, w - 6, h - 6, 8);
        SetColor(cr, Hex(0x9AA3AE), 0.8);
        cairo_set_line_width(cr, 2);
        // Dashes of 5 pixels with gaps of 4. The pattern stays set on the context, so anything
        // stroked after it in this painter would be dashed as well.
        const double dash[] = {5, 4};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
    });
    const uint32_t tiers[] = {0xC98B4E, 0xB8C4D0, 0xF2C23E, 0xE58AD8};
    // Each tier's colour gives three shades: a darker edge, a gradient from a light tint down to
    // the colour, and over that a thin white frame 8 pixels in.
    for (int i = 1; i <= 4; ++i) {
        Rgb c = Hex(tiers[i - 1]);
        Add(s, Numbered("menu", i), 60, 80, [c](cairo_t* cr, double w, double h) {
            FillRoundedRect(cr, 2, 2, w - 4, h - 4, 8, Darker(c, 0.25));
            cairo_new_path(cr);
            RoundedRect(cr, 4, 4, w - 8, h - 8, 6);
            FillVertical(cr, 4, h - 8, Lighter(c, 0.45), c);
            cairo_new_path(cr);
            RoundedRect(cr, 8, 8, w - 16, h - 16, 4);
            SetColor(cr, kWhite, 0.7);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        });
    }

    // Combo steps and the loading suits.
    for (int i = 1; i <= 5; ++i)
        Add(s, Numbered("COMBO", i), 180, 60, [i](cairo_t* cr, double w, double h) { ComboBadge(cr, w, h, i); });
    const std::pair<const char*, Suit> loading[] = {
        {"L_D", Suit::DIAMOND}, {"L_C", Suit::CLOVER}, {"L_S", Suit::SPADE}, {"L_H", Suit::HEART}};
    // The suit decides the ink: hearts and diamonds take the red, spades and clovers the near
    // black.
    for (auto [name, suit] : loading) {
        Add(s, name, 48, 48, [suit = suit](cairo_t* cr, double w, double h) {
            FillSuit(cr, suit, w / 2, h / 2, h * 0.86, IsRed(suit) ? Hex(0xD8323F) : Hex(0x22252D));
        });
    }
    return s;
}

}  // namespace artgen

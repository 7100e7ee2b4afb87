// "TutorialTexture/howto_0_1" .. "howto_0_6": the rules of the match, on the table's own cards;
// "TutorialTexture/howto_1_1" .. "howto_1_3": the ribbon challenge's match cards and its ribbons.
// Flat pictures without words, so that every language reads them; the page's text says the rule.
#include "HowtoPictures.h"

#include <cmath>

#include "IconParts.h"
#include "Paint.h"
#include "tower/TowerArt.h"

namespace artgen {

namespace {

constexpr int kW = 480, kH = 460;
// The picture's panel; below it the picture stays clear, where the page's text begins.
constexpr double kPanelH = 432;
constexpr int kDeck = 1;
constexpr double kCardW = 90, kCardH = 126;

const Rgb kTable = Hex(0x2E7D4F), kTableDark = Hex(0x24613D), kCream = Hex(0xFFF4DC), kCreamDark = Hex(0xF2DDB2);
const Rgb kArrow = Hex(0xFFD23F), kArrowRim = Hex(0x9A5A10);
const Rgb kYes = Hex(0x4CB85A), kNo = Hex(0xE5404B);

void Panel(cairo_t* cr, Rgb top, Rgb bottom) {
    cairo_new_path(cr);
    RoundedRect(cr, 2, 2, kW - 4, kPanelH - 4, 22);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    FillVertical(cr, 2, kPanelH - 4, top, bottom);
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 2, 2, kW - 4, kPanelH - 4, 22);
    Stroke(cr, Darker(bottom, 0.25), 3);
}

void TablePanel(cairo_t* cr) {
    Panel(cr, Lighter(kTable, 0.08), kTableDark);
}

// A card of the table centred on (cx, cy) at `scale`, turned by `angle` radians.
void FaceAt(cairo_t* cr, double cx, double cy, double scale, Suit suit, int rank, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    SoftShadow(cr, -kCardW / 2 + 2, -kCardH / 2 + 4, kCardW, kCardH, 8, 4, 0.25);
    cairo_translate(cr, -kCardW / 2, -kCardH / 2);
    DrawSampleFace(cr, kDeck, suit, rank);
    cairo_restore(cr);
}

void BackAt(cairo_t* cr, double cx, double cy, double scale, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    SoftShadow(cr, -kCardW / 2 + 2, -kCardH / 2 + 4, kCardW, kCardH, 8, 4, 0.25);
    cairo_translate(cr, -kCardW / 2, -kCardH / 2);
    DrawSampleBack(cr, kDeck);
    cairo_restore(cr);
}

// An empty place of the table, with the letter of the card it takes.
void SlotAt(cairo_t* cr, double cx, double cy, double scale, const char* letter) {
    const double w = kCardW * scale, h = kCardH * scale;
    cairo_new_path(cr);
    RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 8);
    Fill(cr, {0, 0, 0}, 0.18);
    cairo_new_path(cr);
    RoundedRect(cr, cx - w / 2 + 2, cy - h / 2 + 2, w - 4, h - 4, 7);
    const double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, kWhite, 2.5, 0.7);
    cairo_set_dash(cr, nullptr, 0, 0);
    CenteredText(cr, letter, cx, cy, h * 0.3, Font::ROUNDED);
    Fill(cr, kWhite, 0.55);
}

// A thick bent arrow from one point to another; `bend` pushes its middle sideways (a share of its length).
void Arrow(cairo_t* cr, double x1, double y1, double x2, double y2, double bend) {
    const double mx = (x1 + x2) / 2 + (y2 - y1) * bend, my = (y1 + y2) / 2 - (x2 - x1) * bend;
    const double a = std::atan2(y2 - my, x2 - mx);
    const double ex = x2 - std::cos(a) * 14, ey = y2 - std::sin(a) * 14;
    for (auto [color, width] : {std::pair{kArrowRim, 11.0}, std::pair{kArrow, 6.0}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x1, y1);
        cairo_curve_to(cr, mx, my, mx, my, ex, ey);
        Stroke(cr, color, width);
    }
    for (auto [color, grow] : {std::pair{kArrowRim, 4.0}, std::pair{kArrow, 0.0}}) {
        const double len = 20 + grow, spread = 0.5;
        cairo_new_path(cr);
        cairo_move_to(cr, x2 + std::cos(a) * grow * 0.6, y2 + std::sin(a) * grow * 0.6);
        cairo_line_to(cr, x2 - std::cos(a - spread) * len, y2 - std::sin(a - spread) * len);
        cairo_line_to(cr, x2 - std::cos(a + spread) * len, y2 - std::sin(a + spread) * len);
        cairo_close_path(cr);
        Fill(cr, color);
    }
}

// A round badge: a tick for a move that is allowed, a cross for one that is not.
void Verdict(cairo_t* cr, double cx, double cy, bool yes) {
    const double r = 17;
    FillCircle(cr, cx, cy + 2, r, {0, 0, 0}, 0.2);
    FillCircle(cr, cx, cy, r, kWhite);
    FillCircle(cr, cx, cy, r - 3, yes ? kYes : kNo);
    cairo_new_path(cr);
    if (yes) {
        cairo_move_to(cr, cx - 8, cy);
        cairo_line_to(cr, cx - 2, cy + 6);
        cairo_line_to(cr, cx + 9, cy - 7);
    } else {
        Line(cr, cx - 7, cy - 7, cx + 7, cy + 7);
        Line(cr, cx + 7, cy - 7, cx - 7, cy + 7);
    }
    Stroke(cr, kWhite, 4);
}

// Where a finger taps: a pulse of rings.
void TapRings(cairo_t* cr, double cx, double cy) {
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        Circle(cr, cx, cy, 12 + i * 9);
        Stroke(cr, kArrow, 4 - i, 0.9 - i * 0.25);
    }
    FillCircle(cr, cx, cy, 7, kArrow);
}

// ---- the match ----

// The four foundations climb from the Ace to the King, one suit each.
void Goal(cairo_t* cr, double, double) {
    TablePanel(cr);
    const Suit suits[] = {Suit::SPADE, Suit::HEART, Suit::DIAMOND, Suit::CLOVER};
    const int tops[] = {13, 7, 3, 1};
    for (int i = 0; i < 4; ++i) {
        const double cx = 72 + i * 112, cy = 112;
        SlotAt(cr, cx, cy, 1.0, "A");
        // The pile's depth shows how far it has climbed.
        for (int below = std::min(tops[i] - 1, 4); below > 0; --below)
            FaceAt(cr, cx - below * 1.8, cy - below * 1.8, 1.0, suits[i], tops[i] - below);
        FaceAt(cr, cx, cy, 1.0, suits[i], tops[i]);
    }
    // A suit's run, Ace to King, on its way up to its foundation.
    Arrow(cr, 240, 292, 196, 196, 0.2);
    const int run[] = {1, 2, 3, 11, 12, 13};
    for (int k = 0; k < 6; ++k) {
        const double cx = 64 + k * 58 + (k >= 3 ? 62 : 0);
        FaceAt(cr, cx, 344, 0.62, Suit::HEART, run[k]);
    }
    for (int d = 0; d < 3; ++d) FillCircle(cr, 226 + d * 14, 344, 4, kWhite, 0.85);
}

// Downwards in alternating colours: a red 7 goes on the black 8, a black 7 does not.
void Building(cairo_t* cr, double, double) {
    TablePanel(cr);
    FaceAt(cr, 104, 96, 1.05, Suit::SPADE, 10);
    FaceAt(cr, 104, 150, 1.05, Suit::HEART, 9);
    FaceAt(cr, 104, 204, 1.05, Suit::CLOVER, 8);
    FaceAt(cr, 262, 176, 1.05, Suit::DIAMOND, 7, 0.12);
    Arrow(cr, 226, 248, 136, 286, -0.25);
    Verdict(cr, 302, 92, true);
    FaceAt(cr, 396, 226, 0.9, Suit::CLOVER, 8);
    FaceAt(cr, 404, 276, 0.9, Suit::SPADE, 7, 0.1);
    Verdict(cr, 440, 362, false);
}

// Only a King goes into an empty line.
void EmptyLine(cairo_t* cr, double, double) {
    TablePanel(cr);
    SlotAt(cr, 104, 232, 1.1, "K");
    FaceAt(cr, 256, 150, 1.05, Suit::SPADE, 13, -0.1);
    Arrow(cr, 212, 226, 138, 226, 0.3);
    Verdict(cr, 306, 60, true);
    SlotAt(cr, 400, 300, 0.86, "K");
    FaceAt(cr, 390, 318, 0.76, Suit::HEART, 5, 0.18);
    Verdict(cr, 440, 386, false);
}

// A tap on the stock turns cards over; with the three-card draw three at once.
void Stock(cairo_t* cr, double, double) {
    TablePanel(cr);
    for (int i = 2; i >= 0; --i) BackAt(cr, 98 - i * 4, 236 - i * 4, 1.2);
    TapRings(cr, 110, 262);
    Arrow(cr, 150, 108, 300, 108, -0.2);
    const Suit suits[] = {Suit::CLOVER, Suit::DIAMOND, Suit::SPADE};
    const int ranks[] = {4, 9, 11};
    for (int k = 0; k < 3; ++k) FaceAt(cr, 278 + k * 62, 250, 1.1, suits[k], ranks[k], (k - 1) * 0.05);
}

// Hint, undo, shuffle and magic, each over the move it makes.
void Items(cairo_t* cr, double, double) {
    TablePanel(cr);
    const Item items[] = {Item::HINT, Item::UNDO, Item::SHUFFLE, Item::MAGIC};
    for (int i = 0; i < 4; ++i) {
        const double cx = 72 + i * 112;
        cairo_save(cr);
        cairo_translate(cr, cx - 44, 36);
        ItemDisc(cr, 88, 88, items[i], 88);
        cairo_restore(cr);
    }
    // Hint: a move shown as a ghost.
    FaceAt(cr, 56, 300, 0.8, Suit::HEART, 6);
    cairo_save(cr);
    cairo_push_group(cr);
    FaceAt(cr, 92, 262, 0.8, Suit::HEART, 6);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.45);
    cairo_restore(cr);
    // Undo: a card going back.
    FaceAt(cr, 184, 310, 0.8, Suit::SPADE, 4);
    Arrow(cr, 214, 220, 180, 246, 0.5);
    // Shuffle: the stock dealt anew.
    BackAt(cr, 280, 300, 0.8, -0.25);
    BackAt(cr, 308, 300, 0.8, 0.25);
    // Magic: a card sent home in a sparkle.
    FaceAt(cr, 404, 306, 0.8, Suit::DIAMOND, 1);
    DrawStarIcon(cr, 438, 242, 36, kStar, kStarEdge);
}

// Moves in a row fill the combo gauge; a full gauge gives a star.
void Combos(cairo_t* cr, double, double) {
    TablePanel(cr);
    for (int k = 0; k < 3; ++k) {
        const double cx = 78 + k * 66, cy = 330 - k * 34;
        FaceAt(cr, cx, cy, 0.86, k % 2 ? Suit::HEART : Suit::SPADE, 10 - k, -0.1 + k * 0.1);
        for (int l = 0; l < 3; ++l) {
            cairo_new_path(cr);
            Line(cr, cx - 46 - l * 2, cy - 16 + l * 16, cx - 64 - l * 4, cy - 16 + l * 16);
            Stroke(cr, kWhite, 3, 0.6);
        }
    }
    // The gauge, four of five parts lit.
    const double gx = 120, gy = 60, gw = 300, gh = 44;
    cairo_new_path(cr);
    RoundedRect(cr, gx - 5, gy - 5, gw + 10, gh + 10, (gh + 10) / 2);
    Fill(cr, Hex(0x1B3A28));
    const Rgb parts[] = {Hex(0x4DB85A), Hex(0x3B8FE0), Hex(0x8E63D8), Hex(0xF07A2A), Hex(0xE5404B)};
    for (int p = 0; p < 5; ++p) {
        cairo_new_path(cr);
        RoundedRect(cr, gx + p * gw / 5 + 3, gy + 3, gw / 5 - 6, gh - 6, 8);
        Fill(cr, p < 4 ? parts[p] : Hex(0x3A5A48));
    }
    Arrow(cr, 250, 236, 330, 140, -0.2);
    DrawStarIcon(cr, 384, 274, 120, kStar, kStarEdge);
    for (auto [x, y] : {std::pair{318.0, 196.0}, std::pair{454.0, 208.0}, std::pair{446.0, 356.0}}) {
        cairo_new_path(cr);
        StarPath(cr, x, y, 10, 4, 4);
        Fill(cr, kWhite, 0.9);
    }
}

// ---- the ribbon challenge ----

void MatchBack(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_path(cr);
    RoundedRect(cr, cx - w / 2, cy - h / 2 + 3, w, h, 8);
    Fill(cr, {0, 0, 0}, 0.15);
    cairo_new_path(cr);
    RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 8);
    Fill(cr, Hex(0x3B8FE0));
    cairo_new_path(cr);
    RoundedRect(cr, cx - w / 2 + 4, cy - h / 2 + 4, w - 8, h - 8, 6);
    Stroke(cr, Hex(0x9CCBF5), 2);
    cairo_new_path(cr);
    StarPath(cr, cx, cy, w * 0.2, w * 0.09, 5);
    Fill(cr, Hex(0x9CCBF5));
}

void MatchFace(cairo_t* cr, double cx, double cy, double w, double h, const char* dish, Cuisine cuisine) {
    cairo_new_path(cr);
    RoundedRect(cr, cx - w / 2, cy - h / 2 + 3, w, h, 8);
    Fill(cr, {0, 0, 0}, 0.15);
    cairo_new_path(cr);
    RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 8);
    Fill(cr, Hex(0xFFFDF7));
    cairo_new_path(cr);
    RoundedRect(cr, cx - w / 2 + 1, cy - h / 2 + 1, w - 2, h - 2, 8);
    Stroke(cr, Hex(0xD9C7A3), 2);
    DrawDish(cr, dish, cuisine, cx, cy, w * 0.85);
}

struct Pair {
    int a, b;
    const char* dishA;
    Cuisine cuisineA;
    const char* dishB;
    Cuisine cuisineB;
};

constexpr double kBoardCardW = 62, kBoardCardH = 86;

double BoardX(int i) {
    return 72 + (i % 6) * 67;
}
double BoardY(int i) {
    return 66 + (i / 6) * 100;
}

// The board: four rows of six cards, two of them turned up.
void Board(cairo_t* cr, const Pair& up) {
    Panel(cr, kCream, kCreamDark);
    const double w = kBoardCardW, h = kBoardCardH;
    for (int i = 0; i < 24; ++i) {
        const double cx = BoardX(i), cy = BoardY(i);
        if (i == up.a)
            MatchFace(cr, cx, cy, w, h, up.dishA, up.cuisineA);
        else if (i == up.b)
            MatchFace(cr, cx, cy, w, h, up.dishB, up.cuisineB);
        else
            MatchBack(cr, cx, cy, w, h);
    }
}

void MatchMark(cairo_t* cr, double cx, double cy, bool ring) {
    cairo_new_path(cr);
    if (ring) {
        Circle(cr, cx, cy, 11);
    } else {
        Line(cr, cx - 9, cy - 9, cx + 9, cy + 9);
        Line(cr, cx + 9, cy - 9, cx - 9, cy + 9);
    }
    const Rgb core = ring ? Hex(0xE84A5F) : Hex(0x3C7FD9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 8);
    SetColor(cr, Darker(core, 0.45), 0.9);
    cairo_stroke_preserve(cr);
    Stroke(cr, core, 4);
}

// Two cards with the same dish make a pair.
void RibbonPairs(cairo_t* cr, double, double) {
    const Pair up{7, 16, "ramen", Cuisine::NOODLE, "ramen", Cuisine::NOODLE};
    Board(cr, up);
    MatchMark(cr, BoardX(up.a) + 28, BoardY(up.a) - 38, true);
    MatchMark(cr, BoardX(up.b) + 28, BoardY(up.b) - 38, true);
}

// Two different dishes end the game.
void RibbonWrongPair(cairo_t* cr, double, double) {
    const Pair up{9, 14, "croissant", Cuisine::BAKERY, "sushi", Cuisine::SUSHI};
    Board(cr, up);
    MatchMark(cr, BoardX(up.a) + 28, BoardY(up.a) - 38, false);
    MatchMark(cr, BoardX(up.b) + 28, BoardY(up.b) - 38, false);
}

// A won ribbon adds its bonus coins to every game won after it.
void RibbonBonus(cairo_t* cr, double, double) {
    Panel(cr, kCream, kCreamDark);
    // The rosette.
    cairo_save(cr);
    cairo_translate(cr, 112, 150);
    cairo_scale(cr, 1.35, 1.35);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 12, 20);
        cairo_line_to(cr, side * 34, 100);
        cairo_line_to(cr, side * 16, 88);
        cairo_line_to(cr, side * 6, 106);
        cairo_line_to(cr, 0, 24);
        cairo_close_path(cr);
        Fill(cr, Darker(Hex(0xF2B33D), 0.2));
    }
    cairo_new_path(cr);
    StarPath(cr, 0, 0, 62, 52, 14);
    Fill(cr, Hex(0xF2B33D));
    FillCircle(cr, 0, 0, 40, Lighter(Hex(0xF2B33D), 0.35));
    cairo_new_path(cr);
    StarPath(cr, 0, 2, 22, 10, 5);
    Fill(cr, kWhite, 0.9);
    cairo_restore(cr);
    Arrow(cr, 214, 170, 290, 170, -0.2);
    // Coins heaped on a won card.
    FaceAt(cr, 366, 176, 1.2, Suit::HEART, 13, -0.08);
    const double coins[][2] = {{304, 300}, {344, 316}, {388, 308}, {424, 290}, {324, 270}, {368, 274}, {412, 256}};
    for (const auto& c : coins) DrawCoin(cr, c[0], c[1], 48, kGold, kGoldRim, '*');
}

}  // namespace

bool WriteHowtoPictures(const Context& ctx) {
    const std::pair<const char*, DrawFn> pictures[] = {
        {"howto_0_1", Goal},        {"howto_0_2", Building},        {"howto_0_3", EmptyLine},
        {"howto_0_4", Stock},       {"howto_0_5", Items},           {"howto_0_6", Combos},
        {"howto_1_1", RibbonPairs}, {"howto_1_2", RibbonWrongPair}, {"howto_1_3", RibbonBonus},
    };
    bool ok = true;
    for (const auto& [name, draw] : pictures)
        ok = WriteTexture(ctx.out, std::string("TutorialTexture/") + name, kW, kH, draw) && ok;
    return ok;
}

}  // namespace artgen

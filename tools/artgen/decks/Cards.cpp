// Card-deck atlases "Cards/{deck}" and the shop pictures "CardShop/*" of every deck.
//
// A deck atlas holds every sprite name a card, a hint ghost, a shuffle back, a drag shadow or a match card may ask
// of it, whatever the deck's property flags say, so a change in the property table never leaves a card blank:
//   {deck}_back, {deck}_front, {deck}_front_R, {deck}_front_B      card back and faces (90 x 126)
//   {deck}_{S|D|C|H}                                              suit emblem, ranks 2 to 10 (90 x 126)
//   {deck}_{S|D|C|H}_1                                            ace art (90 x 126)
//   {deck}_{S|D|C|H}_{11|12|13}                                   J, Q, K pictures (90 x 126)
//   {style}_{1..13}                                               white rank glyphs, tinted by the deck colours
//   24_{1..13}_B, 24_{1..13}_R                                    the coloured ranks of style 24
//   cardshadow                                                    the sliced drag shadow
// {style} is the deck's rank-sprite style from the property table; the style the game falls back to for an
// unlisted deck is always present too.
//
// A card's picture covers the whole card: besides the emblem, ace art or face picture it carries the suit of the
// card's corner index, laid out around the rank sprite the game places by the property table. Cards overlap on the
// table: a tableau line leaves only the top strip of a card uncovered (35 of its 126 units) and the three-card waste
// only its left strip (35 of 90). So the index shows its suit twice, beside the rank inside the top strip and under
// it inside the left strip, and the picture keeps to the rest of the card.
#include <algorithm>
#include <cmath>
#include <string>

#include "Artgen.h"
#include "Shapes.h"
#include "decks/DeckThemes.h"
#include "decks/Patterns.h"

namespace artgen {

namespace {
constexpr int kCardW = 90, kCardH = 126;
constexpr double kCardRadius = 7;
constexpr int kRankW = 36, kRankH = 45;
constexpr double kFaceAspect = 64.0 / 84.0;  // a face picture's width over its height
// What a card lying on another leaves of it uncovered, in a tableau line (its top) and on the waste (its left).
constexpr double kOpenStrip = 35;
// The share of the rank sprite's height a capital letter of the rank takes, and the most its ink may take.
constexpr double kRankGlyphShare = 0.68, kRankInkShare = 0.72;

const char* const kRankText[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// The deck's theme with the rank colours of the property table, so every suit on the card matches the tinted rank.
DeckTheme FaceTheme(int deck, const CardFace& face) {
    DeckTheme t = ThemeOf(deck);
    auto hex = [](Rgb c) {
        auto ch = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
    };
    if (face.red) t.red = hex(*face.red);
    if (face.black) t.black = hex(*face.black);
    return t;
}

Rgb SuitColor(const DeckTheme& t, Suit s) {
    return Hex(IsRed(s) ? t.red : t.black);
}

// The colour that frames pictures on the face: the back colour, unless it is too pale to read on a white face.
Rgb Accent(const DeckTheme& t) {
    for (Rgb c : {Hex(t.back), Hex(t.frame), Darker(Hex(t.back2), 0.15)}) {
        if (Luminance(c) < 0.75) return c;
    }
    return Darker(Hex(t.back2), 0.35);
}

void DrawBack(cairo_t* cr, const DeckTheme& t, int deck) {
    const double w = kCardW, h = kCardH;
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 0, 0, w, h, kCardRadius);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, Hex(t.back), Hex(t.back2));

    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 5, 5, w - 10, h - 10, 4.5);
    cairo_clip(cr);
    PatternStyle style;
    style.pattern = t.pattern;
    style.ink = Hex(t.ink);
    style.alpha = t.inkAlpha;
    style.scale = t.patternScale;
    style.tile = t.tile;
    style.tileColors = {Hex(t.ink), Hex(t.ink), Hex(t.ink)};
    if (t.tile == Motif::CANDY || t.tile == Motif::DONUT)
        style.tileColors = {Hex(0xFF9F3A), Hex(0xFFFFFF), Hex(0x000000)};
    if (t.tile == Motif::DONUT) style.tileColors = {Hex(0xFFFFFF), Hex(0xFF6FAE), Hex(0x000000)};
    if (t.tile == Motif::TREE) style.tileColors = {Hex(0x9FD08A), Hex(0x9FD08A), Hex(0x9FD08A)};
    style.seed = uint32_t(deck * 7919);
    DrawPattern(cr, w, h, style);
    cairo_restore(cr);

    Rgb frame = Hex(t.frame);
    cairo_new_path(cr);
    RoundedRect(cr, 5, 5, w - 10, h - 10, 4.5);
    SetColor(cr, frame, 0.95);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 8, 8, w - 16, h - 16, 3);
    SetColor(cr, frame, 0.5);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);

    if (t.medallion != Motif::NONE) {
        const double cx = w / 2, cy = h / 2;
        SoftShadow(cr, cx - 24, cy - 23, 48, 48, 24, 3, 0.18);
        FillCircle(cr, cx, cy, 24, Hex(t.disc));
        cairo_new_path(cr);
        Circle(cr, cx, cy, 24);
        SetColor(cr, frame);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        DrawMotif(cr, t.medallion, cx, cy, 35, {Hex(t.motifMain), Hex(t.motifSecond), Hex(t.motifLine)});
    } else {
        // The plain deck keeps a quiet centre: a third frame and a small diamond.
        cairo_new_path(cr);
        RoundedRect(cr, 14, 14, w - 28, h - 28, 3);
        SetColor(cr, frame, 0.35);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        FillSuit(cr, Suit::DIAMOND, w / 2, h / 2, 16, frame, 0.6);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, kCardRadius - 0.5);
    SetColor(cr, Darker(Hex(t.back2), 0.35), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

enum class FrontTint { NONE, RED, BLACK };

void DrawFront(cairo_t* cr, const DeckTheme& t, FrontTint tint) {
    const double w = kCardW, h = kCardH;
    Rgb face = Hex(t.face);
    cairo_new_path(cr);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, kCardRadius - 0.5);
    FillVertical(cr, 0, h, face, Darker(face, 0.045));
    cairo_new_path(cr);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, kCardRadius - 0.5);
    SetColor(cr, Darker(face, 0.25));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (tint == FrontTint::NONE) return;
    cairo_new_path(cr);
    RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, 5);
    SetColor(cr, tint == FrontTint::RED ? Hex(t.red) : Hex(t.black), 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// J, Q and K crowns differ in height and tips so the rank reads from the picture alone.
void DrawCrown(cairo_t* cr, double cx, double cy, double size, int rank, Rgb gold, Rgb gem) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_new_path(cr);
    if (rank == 11) {
        const double pts[][2] = {{-0.4, 0.16}, {-0.42, -0.08}, {-0.2, 0.04}, {0, -0.2},
                                 {0.2, 0.04},  {0.42, -0.08},  {0.4, 0.16}};
        for (int i = 0; i < 7; ++i) (i ? cairo_line_to : cairo_move_to)(cr, pts[i][0], pts[i][1]);
    } else if (rank == 12) {
        const double pts[][2] = {{-0.4, 0.16},  {-0.46, -0.22}, {-0.22, -0.02}, {0, -0.32},
                                 {0.22, -0.02}, {0.46, -0.22},  {0.4, 0.16}};
        for (int i = 0; i < 7; ++i) (i ? cairo_line_to : cairo_move_to)(cr, pts[i][0], pts[i][1]);
    } else {
        const double pts[][2] = {{-0.42, 0.16}, {-0.48, -0.3}, {-0.24, -0.08}, {-0.12, -0.36}, {0, -0.12},
                                 {0.12, -0.36}, {0.24, -0.08}, {0.48, -0.3},   {0.42, 0.16}};
        for (int i = 0; i < 9; ++i) (i ? cairo_line_to : cairo_move_to)(cr, pts[i][0], pts[i][1]);
    }
    cairo_close_path(cr);
    RoundedRect(cr, -0.43, 0.12, 0.86, 0.2, 0.05);
    SetColor(cr, gold);
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(gold, 0.35));
    cairo_set_line_width(cr, 0.035);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    if (rank == 12) {
        Circle(cr, -0.46, -0.25, 0.06);
        Circle(cr, 0, -0.36, 0.065);
        Circle(cr, 0.46, -0.25, 0.06);
    } else if (rank == 13) {
        Circle(cr, -0.48, -0.33, 0.055);
        Circle(cr, 0.48, -0.33, 0.055);
        cairo_move_to(cr, 0, -0.5);
        cairo_line_to(cr, 0.07, -0.4);
        cairo_line_to(cr, 0, -0.3);
        cairo_line_to(cr, -0.07, -0.4);
        cairo_close_path(cr);
    }
    SetColor(cr, gold);
    cairo_fill(cr);
    cairo_new_path(cr);
    Circle(cr, 0, 0.22, 0.06);
    Circle(cr, -0.24, 0.22, 0.045);
    Circle(cr, 0.24, 0.22, 0.045);
    SetColor(cr, gem);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawFacePicture(cairo_t* cr, const DeckTheme& t, Suit s, int rank, double w, double h) {
    Rgb accent = Accent(t), ink = SuitColor(t, s);
    cairo_new_path(cr);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 6);
    FillVertical(cr, 1.5, h - 3, Lighter(accent, 0.9), Lighter(accent, 0.78));
    cairo_new_path(cr);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 6);
    SetColor(cr, accent);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 4.5, 4.5, w - 9, h - 9, 4);
    SetColor(cr, accent, 0.35);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    DrawCrown(cr, w / 2, h * 0.25, w * 0.56, rank, Hex(0xF2C23E), ink);
    cairo_new_path(cr);
    CenteredText(cr, kRankText[rank], w / 2, h * 0.57, h * 0.27, Font::SERIF);
    SetColor(cr, ink);
    cairo_fill(cr);
    FillSuit(cr, s, w / 2, h * 0.82, h * 0.2, ink);
}

void DrawAce(cairo_t* cr, const DeckTheme& t, Suit s, double size) {
    Rgb accent = Accent(t);
    const double c = size / 2, r = size * 0.46;
    FillCircle(cr, c, c, r, Lighter(accent, 0.88));
    cairo_new_path(cr);
    Circle(cr, c, c, r);
    SetColor(cr, accent);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        Circle(cr, c + std::cos(a) * r * 0.84, c + std::sin(a) * r * 0.84, 1.3);
    }
    SetColor(cr, accent, 0.7);
    cairo_fill(cr);
    FillSuit(cr, s, c, c, size * 0.52, SuitColor(t, s));
}

void DrawRank(cairo_t* cr, const DeckTheme& t, int rank, double w, double h, Rgb color) {
    cairo_new_path(cr);
    // A rank reads at a glance only in a bold face; the rounded face is a light one.
    const Font font = t.font == Font::ROUNDED ? Font::SANS : t.font;
    FittedText(cr, kRankText[rank], w / 2, h / 2, w - 2, h * kRankGlyphShare, font);
    // Fitted by its cap height, a J's descender or a Q's tail would reach out of the strip a covering card leaves
    // open: such a glyph is made smaller until its ink is no taller than the box allows.
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    const double most = h * kRankInkShare;
    if (y2 - y1 > most) {
        cairo_new_path(cr);
        FittedText(cr, kRankText[rank], w / 2, h / 2, w - 2, h * kRankGlyphShare * most / (y2 - y1), font);
    }
    SetColor(cr, color);
    cairo_fill(cr);
}

// Card units (from the card's centre, y up) to a whole-card sprite's pixels (from its top-left corner, y down).
double SpriteX(double x) {
    return kCardW / 2.0 + x;
}
double SpriteY(double y) {
    return kCardH / 2.0 - y;
}

// Decks 7 and 12 lift their second, mirrored rank a little; deck 7 shows it only on ranks 1 to 10.
double SecondRankLift(int deck) {
    return deck == 7 ? 5 : deck == 12 ? 3 : 0;
}
bool ShowsSecondRank(int deck, const CardFace& face, int rank) {
    return face.twoNumber && (deck != 7 || rank <= 10);
}

struct Spot {
    double x, y, size;
};

// The corner index's two suits: beside the rank, kept inside the top strip, and under it, kept inside the left strip.
struct CornerIndex {
    Spot beside, under;
};

CornerIndex IndexOf(const CardFace& f) {
    const double glyph = f.rankH * kRankGlyphShare, rankRight = f.rankX + (f.rankW - 2) / 2;
    const double top = kCardH / 2.0, left = -kCardW / 2.0;
    CornerIndex ix;
    ix.beside.size = std::min(glyph * 0.9, kOpenStrip - 6);
    ix.beside.x = rankRight + 4 + ix.beside.size / 2;
    ix.beside.y = std::clamp(f.rankY, top - kOpenStrip + 2 + ix.beside.size / 2, top - 2 - ix.beside.size / 2);
    ix.under.size = std::min(22.0, kOpenStrip - 8);
    ix.under.x = std::clamp(f.rankX, left + 2 + ix.under.size / 2, left + kOpenStrip - 2 - ix.under.size / 2);
    ix.under.y = std::min(f.rankY - glyph / 2 - 5, top - kOpenStrip - 2) - ix.under.size / 2;
    return ix;
}

enum class Picture { EMBLEM, ACE, FACE };

// An index suit: small on the table, so drawn a touch bolder than its outline, which keeps a club's stem joined to
// its leaves.
void FillIndexSuit(cairo_t* cr, Suit s, Spot at, Rgb ink) {
    cairo_new_path(cr);
    SuitPath(cr, s, SpriteX(at.x), SpriteY(at.y), at.size * 0.94);
    SetColor(cr, ink);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, at.size * 0.06);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A whole-card sprite: the corner index's suits and, in the room they and the ranks leave, the emblem, the ace art
// or the face picture.
void DrawCardPicture(cairo_t* cr, const DeckTheme& t, const CardFace& face, int deck, Suit s, Picture kind, int rank,
                     bool secondRank) {
    const Rgb ink = SuitColor(t, s);
    const CornerIndex ix = IndexOf(face);
    FillIndexSuit(cr, s, ix.beside, ink);
    FillIndexSuit(cr, s, ix.under, ink);
    // Out of both strips, so no sliver of the picture shows beside a covered index.
    double left = std::max(ix.under.x + ix.under.size / 2, -kCardW / 2.0 + kOpenStrip) + 1, right = kCardW / 2.0 - 3;
    double top = kCardH / 2.0 - kOpenStrip - 2, bottom = -kCardH / 2.0 + 4;
    if (secondRank) {
        // The mirrored index at the bottom: its rank (the game's second rank sprite) with the suit beside it.
        const double y = SecondRankLift(deck) - face.rankY;
        FillIndexSuit(cr, s, {-6 - ix.beside.x, y, ix.beside.size}, ink);
        bottom = y + face.rankH * kRankGlyphShare / 2 + 3;
    }
    const double w = right - left, h = top - bottom, cx = SpriteX((left + right) / 2), cy = SpriteY((top + bottom) / 2);
    cairo_save(cr);
    switch (kind) {
        case Picture::EMBLEM:
            FillSuit(cr, s, cx, cy, std::min({w * 0.82, h * 0.82, 50.0}), ink);
            break;
        case Picture::ACE: {
            const double d = std::min({w, h, 62.0});
            cairo_translate(cr, cx - d / 2, cy - d / 2);
            DrawAce(cr, t, s, d);
            break;
        }
        case Picture::FACE: {
            const double ph = std::min(h, w / kFaceAspect), pw = ph * kFaceAspect;
            cairo_translate(cr, cx - pw / 2, cy - ph / 2);
            DrawFacePicture(cr, t, s, rank, pw, ph);
            break;
        }
    }
    cairo_restore(cr);
}

void DrawShadow(cairo_t* cr, double w, double h) {
    SoftShadow(cr, 10, 10, w - 20, h - 20, 8, 8, 0.3);
    FillRoundedRect(cr, 10, 10, w - 20, h - 20, 8, {0, 0, 0}, 0.32);
}

std::string Name(int deck, const std::string& rest) {
    return std::to_string(deck) + "_" + rest;
}

void AddRanks(AtlasBuilder& atlas, const DeckTheme& t, int style) {
    for (int rank = 1; rank <= 13; ++rank) {
        std::string base = std::to_string(style) + "_" + std::to_string(rank);
        if (style == kColoredNumberStyle) {
            atlas.Add(MakeSprite(base + "_B", kRankW, kRankH, [&t, rank](cairo_t* cr, double w, double h) {
                DrawRank(cr, t, rank, w, h, Hex(t.black));
            }));
            atlas.Add(MakeSprite(base + "_R", kRankW, kRankH, [&t, rank](cairo_t* cr, double w, double h) {
                DrawRank(cr, t, rank, w, h, Hex(t.red));
            }));
        } else {
            atlas.Add(MakeSprite(base, kRankW, kRankH, [&t, rank](cairo_t* cr, double w, double h) {
                DrawRank(cr, t, rank, w, h, {1, 1, 1});
            }));
        }
    }
}

bool WriteDeckAtlas(const Context& ctx, int deck) {
    const CardFace face = ctx.content.FaceOf(deck);
    const DeckTheme t = FaceTheme(deck, face);
    AtlasBuilder atlas("Cards/" + std::to_string(deck));
    atlas.Add(PlaceholderSprite());
    atlas.Add(MakeSprite(Name(deck, "back"), kCardW, kCardH,
                         [&t, deck](cairo_t* cr, double, double) { DrawBack(cr, t, deck); }));
    const std::pair<const char*, FrontTint> fronts[] = {
        {"front", FrontTint::NONE}, {"front_R", FrontTint::RED}, {"front_B", FrontTint::BLACK}};
    for (auto [suffix, tint] : fronts) {
        atlas.Add(MakeSliced(Name(deck, suffix), kCardW, kCardH, 10,
                             [&t, tint = tint](cairo_t* cr, double, double) { DrawFront(cr, t, tint); }));
    }
    for (Suit s : kSuits) {
        std::string letter(1, SuitLetter(s));
        auto picture = [&t, &face, deck, s](Picture kind, int rank) {
            return [&t, &face, deck, s, kind, rank](cairo_t* cr, double, double) {
                DrawCardPicture(cr, t, face, deck, s, kind, rank, ShowsSecondRank(deck, face, rank));
            };
        };
        atlas.Add(MakeSprite(Name(deck, letter), kCardW, kCardH, picture(Picture::EMBLEM, 2)));
        atlas.Add(MakeSprite(Name(deck, letter + "_1"), kCardW, kCardH, picture(Picture::ACE, 1)));
        for (int rank = 11; rank <= 13; ++rank)
            atlas.Add(MakeSprite(Name(deck, letter + "_" + std::to_string(rank)), kCardW, kCardH,
                                 picture(Picture::FACE, rank)));
    }
    AddRanks(atlas, t, ctx.content.NumberStyle(deck));
    AddRanks(atlas, t, kDefaultNumberStyle);
    atlas.Add(MakeSliced("cardshadow", 48, 48, 18, DrawShadow));
    return atlas.Write(ctx.out);
}

}  // namespace

void DrawSampleFace(cairo_t* cr, int deck, Suit suit, int rank, const Content* content) {
    const CardFace face = content ? content->FaceOf(deck) : CardFace{};
    const DeckTheme t = FaceTheme(deck, face);
    DrawFront(cr, t, FrontTint::NONE);
    auto rankAt = [&](double x, double y) {
        cairo_save(cr);
        cairo_translate(cr, SpriteX(x) - face.rankW / 2, SpriteY(y) - face.rankH / 2);
        DrawRank(cr, t, rank, face.rankW, face.rankH, SuitColor(t, suit));
        cairo_restore(cr);
    };
    rankAt(face.rankX, face.rankY);
    const bool second = ShowsSecondRank(deck, face, rank);
    if (second) rankAt(-6 - face.rankX, SecondRankLift(deck) - face.rankY);
    const Picture kind = rank >= 11 ? Picture::FACE : rank == 1 ? Picture::ACE : Picture::EMBLEM;
    DrawCardPicture(cr, t, face, deck, suit, kind, rank, second);
}

void DrawSampleBack(cairo_t* cr, int deck) {
    DrawBack(cr, ThemeOf(deck), deck);
}

namespace {
// The shop shows a deck as a King of hearts and its back, twice the size of a card on the table.
void DrawShopFront(cairo_t* cr, int deck, const Content& content) {
    cairo_scale(cr, 2, 2);
    DrawSampleFace(cr, deck, Suit::HEART, 13, &content);
}

void DrawShopBack(cairo_t* cr, const DeckTheme& t, int deck) {
    cairo_scale(cr, 2, 2);
    DrawBack(cr, t, deck);
}

// The lucky-card slot's face before a draw: a question mark on a plain face.
void DrawMysteryFront(cairo_t* cr) {
    const DeckTheme& t = ThemeOf(34);
    cairo_scale(cr, 2, 2);
    DrawFront(cr, t, FrontTint::NONE);
    FillCircle(cr, 45, 63, 30, Lighter(Hex(0xFFB627), 0.75));
    cairo_new_path(cr);
    CenteredText(cr, "?", 45, 63, 34, Font::SANS);
    SetColor(cr, Hex(0xF08A1C));
    cairo_fill(cr);
    cairo_new_path(cr);
    StarPath(cr, 20, 24, 6, 2.6, 5);
    StarPath(cr, 70, 104, 5, 2.2, 5);
    StarPath(cr, 72, 26, 3.5, 1.5, 5);
    SetColor(cr, Hex(0xFFC93C));
    cairo_fill(cr);
}

bool WriteShopPictures(const Context& ctx, int deck) {
    const DeckTheme& t = ThemeOf(deck);
    const int w = kCardW * 2, h = kCardH * 2;
    auto front = [deck, &ctx](cairo_t* cr, double, double) { DrawShopFront(cr, deck, ctx.content); };
    auto back = [&t, deck](cairo_t* cr, double, double) { DrawShopBack(cr, t, deck); };
    const std::string id = std::to_string(deck), stem = ctx.content.ShopName(deck);
    bool ok = WriteTexture(ctx.out, "CardShop/" + id + "_SHOP_F", w, h, front);
    ok = WriteTexture(ctx.out, "CardShop/" + id + "_SHOP_B", w, h, back) && ok;
    ok = WriteTexture(ctx.out, "CardShop/" + stem + "_F", w, h, front) && ok;
    ok = WriteTexture(ctx.out, "CardShop/" + stem + "_B", w, h, back) && ok;
    return ok;
}
}  // namespace

void AddCardJobs(const Context& ctx, std::vector<Job>& jobs) {
    for (int deck = 1; deck <= kDeckCount; ++deck) {
        jobs.push_back({"Cards/" + std::to_string(deck),
                        [&ctx, deck] { return WriteDeckAtlas(ctx, deck) && WriteShopPictures(ctx, deck); }});
    }
    jobs.push_back({"CardShop/0_SHOP_F", [&ctx] {
                        return WriteTexture(ctx.out, "CardShop/0_SHOP_F", kCardW * 2, kCardH * 2,
                                            [](cairo_t* cr, double, double) { DrawMysteryFront(cr); });
                    }});
}

}  // namespace artgen

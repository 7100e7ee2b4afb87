// The tower's people and the popups about them:
//   atlas "Tower/Guests"     every guest row's figure except the clerks (whose figures live in "Tower/Tower"): {res}
//                            (idle), {res}_blink, {res}_walk1.._walk4, {res}_greet, {res}_jump, {res}_happy, {res}_pay
//                            (a coin held out), 80 x 104, facing right, feet on the bottom edge; the manager
//                            guest_bravik (90 x 117) and the rooftop workers worker_01..03 (80 x 104) also _action1,
//                            _action2 (working as they walk); the win screen's storybook figures story_alice,
//                            story_rabbit, story_road_girl, _straw, _tin, _lion (80 x 104); ui_talk_balloon (sliced,
//                            white for tinting), ui_talk_tail, ui_order_bubble, ui_touch_coin, coin_burst (the
//                            manager's coin effect)
//   atlas "Tower/GuestBook"  {res}_portrait and {res}_portrait_hidden (128 x 128) of every guest row, clerks and the
//                            manager included; {res}_hidden, the figure's locked silhouette at the figure's size
//   atlas "Tower/Popups"     bravik_large (200 x 260), btn_bravik (84 x 84), ability_double (96 x 96),
//                            manager_clock (56 x 56), dailyshuffle, dailymagic, dailyhint, dailyundo (80 x 80),
//                            guest_card_bg (sliced, the guest share card), btn_sns1..3 (72 x 72: the share buttons)
#include <map>
#include <string>

#include "Artgen.h"
#include "Shapes.h"
#include "guests/GuestArt.h"
#include "tower/MenusParts.h"
#include "tower/TowerArt.h"

namespace artgen {

namespace {
using dish::Ink;
using dish::Poly;

// Guest and staff cells share the 10:13 ratio of the 100 x 130 box the portraits draw in, so the
// proportions hold at each of these sizes: 80/104, 90/117 and 100/130 are equal. Clerks use a cell
// of their own, 90 x 140.
constexpr int kGuestW = 80, kGuestH = 104, kStaffW = 90, kStaffH = 117, kClerkW = 90, kClerkH = 140;
constexpr int kPortrait = 128;
// These are compared with GuestRow::kind as loaded from the tables, so they must stay in step with
// the table's numbering. A kind not listed here is treated as an ordinary guest.
constexpr int kKindClerk = 1, kKindEvent = 4, kKindSpecial = 5, kKindStaff = 6;
const char* const kWorkers[] = {"worker_01", "worker_02", "worker_03"};
// Figures that are no guest of the table: the win screen's storybook looks.
const char* const kStoryFigures[] = {"story_alice",      "story_rabbit",   "story_road_girl",
                                     "story_road_straw", "story_road_tin", "story_road_lion"};

// One shared load of the tables, read by the atlas writers and the previews. The sprite callbacks
// keep pointers into it, so it must not change once drawing has been set up.
struct GuestData {
    std::vector<GuestRow> rows;
    std::map<std::string, TowerStore> clerks;  // clerk template name -> its store
};

// The static is filled on the first call only, from that call's ctx.tables; later calls ignore
// their argument and get the same object. It lives until the program ends, which is what keeps the
// references and pointers taken from it valid.
const GuestData& Data(const Context& ctx) {
    static const GuestData data = [&] {
        GuestData d;
        d.rows = LoadGuestRows(ctx.tables);
        // emplace leaves an existing key alone, so when several stores name the same clerk
        // template the first one loaded supplies the clerk's look.
        for (const TowerStore& s : LoadTowerStores(ctx.tables)) d.clerks.emplace(s.clerk, s);
        return d;
    }();
    return data;
}

// Both tests matter. A row of the clerk kind whose res no store names is drawn as an ordinary
// guest instead, and a true result guarantees that data.clerks.at(row.res) finds an entry and
// cannot throw.
bool IsClerk(const GuestData& data, const GuestRow& row) {
    return row.kind == kKindClerk && data.clerks.count(row.res);
}

// Only the staff kind gets the larger cell. Clerks have to be sorted out with IsClerk first,
// because a clerk row passed in here would get the guest size.
std::pair<int, int> FigureSize(const GuestRow& row) {
    return row.kind == kKindStaff ? std::make_pair(kStaffW, kStaffH) : std::make_pair(kGuestW, kGuestH);
}

// Adds one sprite per entry of GuestPoses(), named res plus the pose's suffix. The look is worked
// out once and copied into each callback along with the pose, so a sprite never refers back to
// this function's locals.
void AddFigure(AtlasBuilder& atlas, const std::string& res, int w, int h, bool actions) {
    const GuestLook look = LookOfGuest(res);
    for (const PoseInfo& p : GuestPoses()) {
        // With actions false the two working poses are left out, so a caller passes true only for
        // figures that are shown working.
        if (!actions && (p.pose == Pose::ACTION1 || p.pose == Pose::ACTION2)) continue;
        const Pose pose = p.pose;
        atlas.Add(MakeSprite(res + p.suffix, w, h,
                             [look, pose](cairo_t* cr, double sw, double sh) { DrawGuest(cr, look, pose, sw, sh); }));
    }
}

// The speech balloon: white so the figure can tint it per line, a soft grey edge that tints along.
void Balloon(cairo_t* cr, double w, double h) {
    // The grey shape has the same size as the white one but sits 2 pixels lower, so only a thin
    // strip shows under the balloon. At a height of 48 the grey covers y 3 to 47 and the white 1
    // to 45.
    FillRoundedRect(cr, 1, 3, w - 2, h - 4, 18, Hex(0xB8BEC8));
    FillRoundedRect(cr, 1, 1, w - 2, h - 4, 18, Hex(0xFFFFFF));
}
// The flat top edge is meant to lie against the balloon's underside; both curves meet in a tip
// left of the middle, at (7.2, 16) for the 24 x 16 sprite.
void BalloonTail(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_curve_to(cr, w * 0.6, h * 0.4, w * 0.4, h * 0.7, w * 0.3, h);
    cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.2, h * 0.3, 0, 0);
    cairo_close_path(cr);
    Fill(cr, Hex(0xFFFFFF));
}

void OrderBubble(cairo_t* cr, double w, double h) {
    // A thought bubble with room for a menu icon; its little puffs trail down to the left.
    const Rgb edge = Hex(0xB8BEC8), white = Hex(0xFFFFFF);
    // Each puff is a grey disc with a slightly smaller white one a hundredth of the height above
    // it, which leaves the outline heavier at the bottom. Grey has to come first or it would cover
    // the white.
    FillCircle(cr, w * 0.14, h * 0.93, w * 0.05, edge);
    FillCircle(cr, w * 0.14, h * 0.92, w * 0.045, white);
    FillCircle(cr, w * 0.25, h * 0.8, w * 0.075, edge);
    FillCircle(cr, w * 0.25, h * 0.79, w * 0.07, white);
    cairo_new_path(cr);
    Ellipse(cr, w * 0.56, h * 0.42, w * 0.42, h * 0.38);
    Fill(cr, edge);
    cairo_new_path(cr);
    // The white ellipse ends at 0.77 of the height and the grey one at 0.80, so about 2 pixels of
    // edge show below the bubble at a height of 76.
    Ellipse(cr, w * 0.56, h * 0.4, w * 0.42, h * 0.37);
    Fill(cr, white);
}

void CoinBurst(cairo_t* cr, double w, double h) {
    const Rgb gold = Hex(0xFFC83A), rim = Hex(0xD98E1E);
    // Each entry is x as a fraction of the width, y as a fraction of the height, and the coin's
    // size as a fraction of the height. Coins are painted in this order, so the big middle one, 36
    // pixels at a height of 72, lies beneath any later coin that overlaps it.
    const double pts[][3] = {
        {0.5, 0.6, 0.5}, {0.2, 0.52, 0.36}, {0.8, 0.5, 0.38}, {0.34, 0.22, 0.3}, {0.68, 0.2, 0.28}};
    for (auto& p : pts) DrawCoin(cr, w * p[0], h * p[1], h * p[2], gold, rim, '*');
    for (auto [x, y] : {std::pair{0.08, 0.2}, std::pair{0.92, 0.78}, std::pair{0.52, 0.04}}) {
        cairo_new_path(cr);
        // The 4 pixels added to y keep the topmost sparkle in the cell: at a height of 72 its
        // centre is at 0.04 * 72 + 4 = 6.9, whereas 2.9 would be too close to the edge for a size
        // of 5.
        SparklePath(cr, w * x, h * y + 4, 5);
        Fill(cr, Hex(0xFFF4A0));
    }
}

bool WriteGuestAtlas(const Context& ctx) {
    const GuestData& data = Data(ctx);
    AtlasBuilder atlas("Tower/Guests");
    atlas.Add(PlaceholderSprite());
    for (const GuestRow& row : data.rows) {
        // Rows may share a res. The first such row adds the whole set of poses and later ones are
        // skipped, since the sprite names would be the same.
        if (IsClerk(data, row) || atlas.Has(row.res)) continue;
        auto [w, h] = FigureSize(row);
        // Only staff rows get the two action poses here; the rooftop workers below get them too
        // although they are not in the table.
        AddFigure(atlas, row.res, w, h, row.kind == kKindStaff);
    }
    for (const char* worker : kWorkers) AddFigure(atlas, worker, kGuestW, kGuestH, true);
    for (const char* figure : kStoryFigures) AddFigure(atlas, figure, kGuestW, kGuestH, false);
    // The corner radius of 18 in Balloon fits within the 20 given here, so a change to one needs a
    // look at the other.
    atlas.Add(MakeSliced("ui_talk_balloon", 64, 48, 20, Balloon));
    atlas.Add(MakeSprite("ui_talk_tail", 24, 16, BalloonTail));
    atlas.Add(MakeSprite("ui_order_bubble", 84, 76, OrderBubble));
    atlas.Add(MakeSprite("ui_touch_coin", 40, 40, [](cairo_t* cr, double w, double h) {
        DrawCoin(cr, w / 2, h / 2, w * 0.9, Hex(0xFFC83A), Hex(0xD98E1E), '*');
    }));
    atlas.Add(MakeSprite("coin_burst", 96, 72, CoinBurst));
    return atlas.Write(ctx.out);
}

// ---- the guest book ---------------------------------------------------------------------------------------------
Rgb BackdropOf(const GuestRow& row) {
    // The kind decides first and the theme only matters for events and ordinary guests. An
    // ordinary guest of theme 1000 gets the same lilac as an event guest of any theme but 2000,
    // and theme 2000 gives both the same pink.
    switch (row.kind) {
        case kKindClerk:
            return Hex(0xFFEED6);
        case kKindSpecial:
            return Hex(0xFFE9A8);
        case kKindStaff:
            return Hex(0xD4F0E0);
        case kKindEvent:
            return row.theme == 2000 ? Hex(0xF8D8D8) : Hex(0xE4D6F4);
        default:
            return row.theme == 1000 ? Hex(0xE4D6F4) : row.theme == 2000 ? Hex(0xF8D8D8) : Hex(0xD6E8FA);
    }
}

// The figure as the portrait frames it: head and shoulders, the head a little below the middle.
void PortraitFigure(cairo_t* cr, const GuestData& data, const GuestRow& row, double size) {
    // Draws far larger than the circle it is meant for and does not clip, so the caller must have
    // set the clip. The save and restore pair keeps the scaling from leaking into what the caller
    // draws next.
    cairo_save(cr);
    // The offsets and scales were written for the 128 pixel portrait; k carries them to other
    // sizes, for example 0.5 for the 64 pixel locked portrait in the preview.
    const double k = size / kPortrait;
    if (IsClerk(data, row)) {
        const double s = 1.3 * k;
        // This puts the point (45, 42) of the 90 x 140 clerk at the middle across and 0.6 of the
        // way down. At size 128 the scale is 1.3 and the shift (5.5, 22.2), so that point lands on
        // (64, 76.8).
        cairo_translate(cr, size / 2 - 45 * s, size * 0.6 - 42 * s);
        cairo_scale(cr, s, s);
        DrawClerk(cr, data.clerks.at(row.res), 90, 140, false);
    } else {
        const double s = 1.6 * k;
        // Same method with the point (51, 50) of the 100 x 130 figure, aimed at 0.55 of the
        // height. At size 128 the shift is (-17.6, -9.6) and the point lands on (64, 70.4).
        cairo_translate(cr, size / 2 - 51 * s, size * 0.55 - 50 * s);
        cairo_scale(cr, s, s);
        DrawGuest(cr, LookOfGuest(row.res), Pose::HAPPY, 100, 130);
    }
    cairo_restore(cr);
}

// Layers go from back to front: soft shadow, white ring, clipped backdrop and figure, then the
// rim. The size is used for both directions, so the target has to be square.
void Portrait(cairo_t* cr, const GuestData& data, const GuestRow& row, double size, bool locked) {
    // At size 128 the radius is 58.9; with the ring's 2 extra pixels and the shadow's shift of 2
    // the lowest point is 126.9, just inside the cell.
    const double c = size / 2, r = size * 0.46;
    const Rgb back = locked ? Hex(0xDCE0E8) : BackdropOf(row);
    FillCircle(cr, c, c + 2, r + 2, Hex(0x000000), 0.15);
    FillCircle(cr, c, c, r + 2, Hex(0xFFFFFF));
    cairo_save(cr);
    cairo_new_path(cr);
    Circle(cr, c, c, r);
    // cairo_clip uses up the current path, so the circle is built a second time for the backdrop
    // fill.
    cairo_clip(cr);
    cairo_new_path(cr);
    Circle(cr, c, c, r);
    FillVertical(cr, c - r, 2 * r, Lighter(back, 0.45), back);
    if (locked) {
        // The figure is drawn into an off-screen group whose alpha then serves as a stencil for
        // one flat colour, which turns any drawing into a silhouette without a special version of
        // it.
        cairo_push_group(cr);
        PortraitFigure(cr, data, row, size);
        cairo_pattern_t* shape = cairo_pop_group(cr);
        // The colour must be set after the pop, because cairo_pop_group restores the state saved
        // by cairo_push_group and would discard a colour set in between.
        SetColor(cr, Hex(0x5A6478));
        cairo_mask(cr, shape);
        // cairo_pop_group hands the pattern over to the caller, so it has to be destroyed here or
        // it would leak once per locked portrait.
        cairo_pattern_destroy(shape);
        CenteredText(cr, "?", c, c + 4, size * 0.2, Font::ROUNDED);
        Fill(cr, Hex(0xDCE0E8));
    } else {
        PortraitFigure(cr, data, row, size);
    }
    // The clip is lifted before the rim is stroked; with it still in place the outer half of the 3
    // pixel line would be cut away.
    cairo_restore(cr);
    cairo_new_path(cr);
    Circle(cr, c, c, r);
    Stroke(cr, locked ? Hex(0x9AA2B2) : Darker(back, 0.25), 3);
}

bool WriteGuestBookAtlas(const Context& ctx) {
    const GuestData& data = Data(ctx);
    AtlasBuilder atlas("Tower/GuestBook");
    atlas.Add(PlaceholderSprite());
    const Rgb shade = Hex(0x5A6478);
    for (const GuestRow& row : data.rows) {
        // The portrait name stands for the whole set: a res that already has one also has its
        // locked portrait and silhouette, so repeated rows are skipped entirely.
        if (atlas.Has(row.res + "_portrait")) continue;
        // The callbacks copy the row but hold the shared data by pointer, which avoids copying the
        // tables into each sprite and is valid because Data's object is static.
        const GuestData* d = &data;
        for (bool locked : {false, true}) {
            atlas.Add(
                MakeSprite(row.res + (locked ? "_portrait_hidden" : "_portrait"), kPortrait, kPortrait,
                           [d, row, locked](cairo_t* cr, double w, double) { Portrait(cr, *d, row, w, locked); }));
        }
        if (IsClerk(data, row)) {
            // A pointer to a map element stays valid as long as that element is not erased, and
            // the map is not modified after loading.
            const TowerStore* store = &data.clerks.at(row.res);
            atlas.Add(
                MakeSprite(row.res + "_hidden", kClerkW, kClerkH, [store, shade](cairo_t* cr, double w, double h) {
                    cairo_push_group(cr);
                    DrawClerk(cr, *store, w, h, false);
                    cairo_pattern_t* shape = cairo_pop_group(cr);
                    SetColor(cr, shade);
                    cairo_mask(cr, shape);
                    cairo_pattern_destroy(shape);
                    CenteredText(cr, "?", w * 0.5, h * 0.3, h * 0.12, Font::ROUNDED);
                    Fill(cr, Lighter(shade, 0.55));
                }));
        } else {
            auto [w, h] = FigureSize(row);
            const GuestLook look = LookOfGuest(row.res);
            // The size is passed to MakeSprite and comes back to the callback as sw and sh, so w
            // and h need no capture.
            atlas.Add(MakeSprite(row.res + "_hidden", w, h, [look, shade](cairo_t* cr, double sw, double sh) {
                DrawGuestSilhouette(cr, look, shade, sw, sh);
            }));
        }
    }
    return atlas.Write(ctx.out);
}

// ---- the popups' small art --------------------------------------------------------------------------------------
void Badge(cairo_t* cr, double w, double h, Rgb c) {
    // The darker disc lies 3 pixels lower and shows as a lip under the badge. The radius comes
    // from the width alone, so the badge expects a square cell.
    FillCircle(cr, w / 2, h / 2 + 3, w * 0.46, Darker(c, 0.35));
    cairo_new_path(cr);
    Circle(cr, w / 2, h / 2, w * 0.46);
    FillVertical(cr, 0, h, Lighter(c, 0.3), c);
    cairo_new_path(cr);
    Circle(cr, w / 2, h / 2, w * 0.46);
    Stroke(cr, Hex(0xFFFFFF), 3, 0.9);
}

// The index must be 0 to 3, since colors is read before the switch with no range check. The order
// has to match the items list in WritePopupAtlas, where the position picks the sprite name.
void ItemIcon(cairo_t* cr, double w, double h, int which) {
    const Rgb colors[] = {Hex(0x4DB85A), Hex(0x8E63D8), Hex(0xF5A623), Hex(0x3B8FE0)};
    Badge(cr, w, h, colors[which]);
    const Rgb white = Hex(0xFFFFFF);
    const double cx = w / 2, cy = h / 2;
    switch (which) {
        case 0:  // shuffle: two crossing arrows
            // The sign mirrors the arrow about the middle line. In an 80 pixel cell s = -1 runs
            // from (22.4, 51.2) up to (52.8, 28.8) and s = 1 takes the opposite slope, so the two
            // cross at the centre.
            for (int s : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx - w * 0.22, cy - s * h * 0.14);
                cairo_curve_to(cr, cx - w * 0.02, cy - s * h * 0.14, cx + w * 0.02, cy + s * h * 0.14, cx + w * 0.16,
                               cy + s * h * 0.14);
                Stroke(cr, white, w * 0.07);
                // The head starts at 0.14 of the width, a little before the shaft ends at 0.16, so
                // no gap shows between them.
                Poly(cr,
                     {{cx + w * 0.14, cy + s * h * 0.14 - h * 0.08},
                      {cx + w * 0.26, cy + s * h * 0.14},
                      {cx + w * 0.14, cy + s * h * 0.14 + h * 0.08}},
                     white);
            }
            break;
        case 1:  // magic: a wand with a star
            cairo_new_path(cr);
            Line(cr, cx - w * 0.2, cy + h * 0.2, cx + w * 0.06, cy - h * 0.06);
            Stroke(cr, white, w * 0.08);
            cairo_new_path(cr);
            StarPath(cr, cx + w * 0.12, cy - h * 0.12, w * 0.17, w * 0.075, 5, -0.3);
            Ink(cr, Hex(0xFFE27A), 1.2);
            break;
        case 2:  // hint: a light bulb
            FillCircle(cr, cx, cy - h * 0.06, w * 0.17, white);
            FillRoundedRect(cr, cx - w * 0.08, cy + h * 0.08, w * 0.16, h * 0.13, 3, white);
            // Painted in the badge's own colour, so the strip looks like a gap in the bulb's base.
            FillRoundedRect(cr, cx - w * 0.06, cy + h * 0.12, w * 0.12, h * 0.025, 1, colors[2]);
            break;
        default:  // undo: a curved arrow back
            cairo_new_path(cr);
            // Cairo's angles grow clockwise on screen because y points down. The arc starts at the
            // left, slightly above its centre, and sweeps 270 degrees over the top and right side
            // to the bottom, leaving the lower left open; the head below sits on the starting end.
            cairo_arc(cr, cx + w * 0.02, cy + h * 0.04, w * 0.17, M_PI * 1.1, M_PI * 2.6);
            Stroke(cr, white, w * 0.08);
            Poly(cr, {{cx - w * 0.3, cy - h * 0.06}, {cx - w * 0.1, cy - h * 0.1}, {cx - w * 0.2, cy + h * 0.1}},
                 white);
            break;
    }
}

void ManagerClock(cairo_t* cr, double w, double h) {
    FillCircle(cr, w / 2, h / 2 + 2, w * 0.44, Hex(0x2A6EB0));
    cairo_new_path(cr);
    Circle(cr, w / 2, h / 2, w * 0.44);
    Ink(cr, Hex(0xFFFFFF), 2.5);
    cairo_new_path(cr);
    Line(cr, w / 2, h / 2, w / 2, h * 0.24);
    Line(cr, w / 2, h / 2, w * 0.7, h * 0.58);
    Stroke(cr, Hex(0x2A3A5A), 3);
    // The red hub is painted last to hide the joint where the two hands meet.
    FillCircle(cr, w / 2, h / 2, 3, Hex(0xE2483D));
}

void AbilityDouble(cairo_t* cr, double w, double h) {
    Badge(cr, w, h, Hex(0xF5A623));
    DrawCoin(cr, w * 0.38, h * 0.5, w * 0.46, Hex(0xFFD24A), Hex(0xD98E1E), '*');
    cairo_new_path(cr);
    CenteredText(cr, "x2", w * 0.7, h * 0.62, h * 0.22, Font::ROUNDED);
    // The outline is stroked first and the white fill covers its inner half, leaving about 2
    // pixels of brown around the letters. cairo_stroke_preserve keeps the text path alive for that
    // fill.
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0x8A4A12));
    cairo_stroke_preserve(cr);
    Fill(cr, Hex(0xFFFFFF));
}

void GuestCardBg(cairo_t* cr, double w, double h) {
    FillRoundedRect(cr, 0, 0, w, h, 24, Hex(0xE8B46A));
    FillRoundedRect(cr, 6, 6, w - 12, h - 12, 20, Hex(0xFFF6E6));
    cairo_new_path(cr);
    // Each layer is inset 6 pixels from the one before and its radius is 4 smaller. The outer
    // radius of 24 fits within the 32 given to MakeSliced.
    RoundedRect(cr, 12, 12, w - 24, h - 24, 16);
    const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, Hex(0xE8B46A), 2);
    // The dash pattern is part of the drawing state, so it is switched off again to keep later
    // strokes on the same context solid.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The share buttons of the guest book and the tower screenshot: a bird, a letter f and a camera on round badges
// (plain drawings, no service's own mark).
void ShareButton(cairo_t* cr, double w, double h, int which) {
    const Rgb colors[] = {Hex(0x3AA8F0), Hex(0x3B64C8), Hex(0xD8478A)};
    Badge(cr, w, h, colors[which]);
    const Rgb white = Hex(0xFFFFFF);
    const double cx = w / 2, cy = h / 2;
    switch (which) {
        case 0:
            cairo_new_path(cr);
            Ellipse(cr, cx - w * 0.02, cy + h * 0.04, w * 0.2, h * 0.15, -0.2);
            Circle(cr, cx + w * 0.12, cy - h * 0.1, w * 0.1);
            Fill(cr, white);
            Poly(cr, {{cx + w * 0.2, cy - h * 0.12}, {cx + w * 0.3, cy - h * 0.08}, {cx + w * 0.2, cy - h * 0.05}},
                 Hex(0xFFD24A));
            Poly(cr, {{cx - w * 0.2, cy}, {cx - w * 0.32, cy - h * 0.1}, {cx - w * 0.26, cy + h * 0.08}}, white);
            // The eye takes the badge's colour, so it reads as a hole in the white head.
            FillCircle(cr, cx + w * 0.14, cy - h * 0.12, w * 0.025, colors[0]);
            break;
        case 1:
            cairo_new_path(cr);
            CenteredText(cr, "f", cx + w * 0.02, cy + h * 0.02, h * 0.42, Font::SANS);
            Fill(cr, white);
            break;
        default:
            FillRoundedRect(cr, cx - w * 0.24, cy - h * 0.16, w * 0.48, h * 0.36, w * 0.08, white);
            // The hump reaches 0.02 of the height into the body below it, which joins the two
            // white shapes without a seam.
            FillRoundedRect(cr, cx - w * 0.1, cy - h * 0.24, w * 0.2, h * 0.1, 2, white);
            FillCircle(cr, cx, cy + h * 0.02, w * 0.12, colors[2]);
            FillCircle(cr, cx, cy + h * 0.02, w * 0.07, white);
            break;
    }
}

bool WritePopupAtlas(const Context& ctx) {
    AtlasBuilder atlas("Tower/Popups");
    atlas.Add(PlaceholderSprite());
    const GuestLook bravik = LookOfGuest("guest_bravik");
    atlas.Add(MakeSprite("bravik_large", 200, 260,
                         [bravik](cairo_t* cr, double w, double h) { DrawGuest(cr, bravik, Pose::GREET, w, h); }));
    atlas.Add(MakeSprite("btn_bravik", 84, 84, [bravik](cairo_t* cr, double w, double h) {
        Badge(cr, w, h, Hex(0x3EB8B0));
        cairo_save(cr);
        cairo_new_path(cr);
        // The clip radius of 0.43 is smaller than the badge's 0.46, so the figure stays inside the
        // white rim: at 84 pixels it ends at 36.1, while the rim's inner edge is at 37.1.
        Circle(cr, w / 2, h / 2, w * 0.43);
        cairo_clip(cr);
        const double s = 1.15 * w / 84;
        // The same framing as in PortraitFigure, with the figure's point (51, 50) placed at the
        // middle across and 0.58 of the way down. The scale is 1.15 at a width of 84.
        cairo_translate(cr, w / 2 - 51 * s, h * 0.58 - 50 * s);
        cairo_scale(cr, s, s);
        DrawGuest(cr, bravik, Pose::IDLE, 100, 130);
        cairo_restore(cr);
    }));
    atlas.Add(MakeSprite("ability_double", 96, 96, AbilityDouble));
    atlas.Add(MakeSprite("manager_clock", 56, 56, ManagerClock));
    // The position in this list is the index handed to ItemIcon, so reordering the names would put
    // the wrong drawing under them.
    const char* items[] = {"dailyshuffle", "dailymagic", "dailyhint", "dailyundo"};
    for (int i = 0; i < 4; ++i)
        atlas.Add(MakeSprite(items[i], 80, 80, [i](cairo_t* cr, double w, double h) { ItemIcon(cr, w, h, i); }));
    atlas.Add(MakeSliced("guest_card_bg", 96, 96, 32, GuestCardBg));
    for (int i = 0; i < 3; ++i)
        atlas.Add(MakeSprite("btn_sns" + std::to_string(i + 1), 72, 72,
                             [i](cairo_t* cr, double w, double h) { ShareButton(cr, w, h, i); }));
    return atlas.Write(ctx.out);
}

// ---- contact sheets ---------------------------------------------------------------------------------------------
void Label(cairo_t* cr, const std::string& text, double cx, double cy, double width) {
    cairo_new_path(cr);
    FittedText(cr, text, cx, cy, width, 9, Font::CONDENSED);
    Fill(cr, Hex(0x3A3A48));
}

// Draws the contact sheets straight from the drawing functions, not from the written atlases, so a
// sheet shows the art but does not prove that a sprite was packed.
bool WriteGuestPreviews(const Context& ctx) {
    const GuestData& data = Data(ctx);
    std::vector<std::pair<std::string, std::string>> figures;  // res, name
    for (const GuestRow& row : data.rows)
        if (!IsClerk(data, row)) figures.push_back({row.res, row.name});
    // Adding the workers also ensures that figures is never empty, which the modulo in the floor
    // preview depends on.
    for (const char* w : kWorkers) figures.push_back({w, w});
    bool ok = true;
    // Every frame of every figure, one figure to a row.
    const size_t perSheet = 13;
    // Each pose gets a column for each figure, the action poses included, even though the atlas
    // leaves those out for ordinary guests.
    const int cols = int(GuestPoses().size());
    for (size_t first = 0; first < figures.size(); first += perSheet) {
        // The last sheet is only as tall as it needs to be: 30 figures give sheets of 13, 13 and 4
        // rows, the last one 504 pixels high.
        const size_t n = std::min(perSheet, figures.size() - first);
        // WritePreview stands to the left of && so that it still runs after an earlier sheet has
        // failed; ok then remembers the failure. The later sheets are chained the same way.
        ok = WritePreview(ctx.preview, "guests_poses_" + std::to_string(first / perSheet + 1), 130 + cols * 84,
                          int(n) * 124 + 8,
                          [&](cairo_t* cr, double, double) {
                              cairo_set_source_rgb(cr, 0.86, 0.89, 0.93);
                              cairo_paint(cr);
                              for (size_t i = 0; i < n; ++i) {
                                  const auto& [res, name] = figures[first + i];
                                  const double y = 4 + double(i) * 124;
                                  Label(cr, name.empty() ? res : name, 64, y + 60, 120);
                                  const GuestLook look = LookOfGuest(res);
                                  for (int c = 0; c < cols; ++c) {
                                      cairo_save(cr);
                                      cairo_translate(cr, 130 + c * 84, y + 8);
                                      DrawGuest(cr, look, GuestPoses()[c].pose, kGuestW, kGuestH);
                                      cairo_restore(cr);
                                  }
                              }
                          }) &&
             ok;
    }
    // Guests in front of a floor as the tower shows them, with a balloon, to judge their size.
    const std::vector<TowerStore> stores = LoadTowerStores(ctx.tables);
    if (!stores.empty()) {
        ok = WritePreview(ctx.preview, "guests_floor", 680, 640,
                          [&](cairo_t* cr, double, double) {
                              cairo_set_source_rgb(cr, 0.55, 0.75, 0.9);
                              cairo_paint(cr);
                              for (int f = 0; f < 2; ++f) {
                                  // Picks stores 0 and 3, wrapping around when there are fewer;
                                  // with two stores it takes 0 and 1. Floor 0 is placed at the
                                  // bottom.
                                  const TowerStore& s = stores[size_t(f * 3) % stores.size()];
                                  cairo_save(cr);
                                  cairo_translate(cr, 20, 20 + (1 - f) * 300);
                                  DrawFloor(cr, s);
                                  cairo_save(cr);
                                  cairo_translate(cr, 550 - kClerkW / 2.0, 260 - kClerkH);
                                  DrawClerk(cr, s, kClerkW, kClerkH, f == 0);
                                  cairo_restore(cr);
                                  const Pose poses[] = {Pose::WALK1, Pose::IDLE, Pose::HAPPY, Pose::GREET};
                                  for (int i = 0; i < 4; ++i) {
                                      // Steps of five spread the choice over the list, and the
                                      // modulo wraps it for short ones: with 12 figures the lower
                                      // floor shows numbers 0, 5, 10 and 3.
                                      const auto& res = figures[size_t(f * 4 + i) * 5 % figures.size()].first;
                                      cairo_save(cr);
                                      // Guests stand with their feet at 290, 30 pixels lower than
                                      // the clerk's 260, and are drawn afterwards, so they appear
                                      // in front.
                                      cairo_translate(cr, 60 + i * 110, 290 - kGuestH);
                                      DrawGuest(cr, LookOfGuest(res), poses[i], kGuestW, kGuestH);
                                      if (i == 1) {
                                          cairo_translate(cr, -20, -40);
                                          Balloon(cr, 120, 44);
                                          cairo_save(cr);
                                          // At a height of 44 the balloon's white ends at 41, so a
                                          // tail starting at 40 overlaps it by a pixel and covers
                                          // the grey edge there.
                                          cairo_translate(cr, 50, 40);
                                          BalloonTail(cr, 24, 16);
                                          cairo_restore(cr);
                                          cairo_new_path(cr);
                                          FittedText(cr, "Smells wonderful!", 60, 20, 100, 8, Font::SANS);
                                          Fill(cr, Hex(0x000000));
                                      }
                                      cairo_restore(cr);
                                  }
                                  cairo_restore(cr);
                              }
                          }) &&
             ok;
    }
    // The book: every portrait, open and locked, and the locked figures.
    const int per = 10;
    // Rounds up so that a partly filled last line still gets space: 23 guests give (23 + 9) / 10 =
    // 3 lines.
    const int rows = int((data.rows.size() + per - 1) / per);
    ok = WritePreview(ctx.preview, "guest_book", per * 132 + 8, rows * 300 + 8,
                      [&](cairo_t* cr, double, double) {
                          cairo_set_source_rgb(cr, 0.96, 0.94, 0.9);
                          cairo_paint(cr);
                          for (size_t i = 0; i < data.rows.size(); ++i) {
                              const GuestRow& row = data.rows[i];
                              const double x = 4 + double(i % per) * 132, y = 4 + double(i / per) * 300;
                              cairo_save(cr);
                              cairo_translate(cr, x, y);
                              Portrait(cr, data, row, kPortrait, false);
                              cairo_translate(cr, 0, 132);
                              Portrait(cr, data, row, 64, true);
                              cairo_translate(cr, 64, 0);
                              if (IsClerk(data, row)) {
                                  // Scales the 90 x 140 clerk to about 40 x 63, close to the 50 x
                                  // 65 used for other guests, so both fit beside the small locked
                                  // portrait.
                                  cairo_scale(cr, 0.45, 0.45);
                                  cairo_push_group(cr);
                                  DrawClerk(cr, data.clerks.at(row.res), kClerkW, kClerkH, false);
                                  cairo_pattern_t* shape = cairo_pop_group(cr);
                                  SetColor(cr, Hex(0x5A6478));
                                  cairo_mask(cr, shape);
                                  cairo_pattern_destroy(shape);
                              } else {
                                  DrawGuestSilhouette(cr, LookOfGuest(row.res), Hex(0x5A6478), 50, 65);
                              }
                              cairo_restore(cr);
                              // The label comes after the restore, so it is placed in sheet
                              // coordinates and not relative to the silhouette.
                              Label(cr, row.name.empty() ? row.res : row.name, x + 64, y + 214, 124);
                          }
                      }) &&
         ok;
    // The popups' small art.
    ok = WritePreview(ctx.preview, "guest_popups", 900, 300,
                      [&](cairo_t* cr, double, double) {
                          cairo_set_source_rgb(cr, 0.86, 0.89, 0.93);
                          cairo_paint(cr);
                          const GuestLook bravik = LookOfGuest("guest_bravik");
                          cairo_save(cr);
                          cairo_translate(cr, 10, 20);
                          DrawGuest(cr, bravik, Pose::GREET, 200, 260);
                          cairo_restore(cr);
                          double x = 230;
                          for (int i = 0; i < 4; ++i, x += 90) {
                              cairo_save(cr);
                              cairo_translate(cr, x, 20);
                              ItemIcon(cr, 80, 80, i);
                              cairo_restore(cr);
                          }
                          cairo_save(cr);
                          cairo_translate(cr, 230, 120);
                          AbilityDouble(cr, 96, 96);
                          // From here on each translate adds to the previous one within a single
                          // save, so changing a step shifts every drawing after it. The origins
                          // run (230, 120), (340, 140), (410, 120), (520, 120) and (620, 120).
                          cairo_translate(cr, 110, 20);
                          ManagerClock(cr, 56, 56);
                          cairo_translate(cr, 70, -20);
                          CoinBurst(cr, 96, 72);
                          cairo_translate(cr, 110, 0);
                          OrderBubble(cr, 84, 76);
                          cairo_translate(cr, 100, 0);
                          GuestCardBg(cr, 150, 150);
                          cairo_restore(cr);
                          for (int i = 0; i < 3; ++i) {
                              cairo_save(cr);
                              cairo_translate(cr, 600 + i * 80, 20);
                              ShareButton(cr, 72, 72, i);
                              cairo_restore(cr);
                          }
                      }) &&
         ok;
    return ok;
}

}  // namespace

// Only queues the work; nothing is drawn until a job runs. The jobs hold ctx by reference, so the
// caller must keep it alive until the last one has finished.
void AddGuestJobs(const Context& ctx, std::vector<Job>& jobs) {
    // The result is ignored on purpose: this call loads the tables now, so the jobs find the
    // shared data ready and only read it.
    Data(ctx);
    jobs.push_back({"Tower/Guests", [&ctx] { return WriteGuestAtlas(ctx); }});
    jobs.push_back({"Tower/GuestBook", [&ctx] { return WriteGuestBookAtlas(ctx); }});
    jobs.push_back({"Tower/Popups", [&ctx] { return WritePopupAtlas(ctx); }});
    // An empty preview path means no contact sheets are wanted, so that job is not queued at all.
    if (!ctx.preview.empty()) jobs.push_back({"guest previews", [&ctx] { return WriteGuestPreviews(ctx); }});
}

}  // namespace artgen

// One figure in one pose. Every figure shares one skeleton (a round head on a short body with two stubby legs,
// facing a little to the right) so the poses line up frame to frame; species, outfit and hat are painted over it.
#include <cmath>
#include <utility>

#include "Shapes.h"
#include "guests/GuestArt.h"
#include "tower/MenusParts.h"

namespace artgen {

namespace {

using dish::OutlineOf;
using dish::Poly;

// A look's trousers, hair and hats take their colours from GuestLook; this white serves the parts
// that stay the same for everyone, such as tutu legs, shirt fronts, eye glints and the chef's hat.
constexpr Rgb kWhite{1, 1, 1};
// The normal eye ink. On dark faces EyePair swaps the pair: the eye turns pale yellow and this
// colour becomes the glint.
constexpr Rgb kEye = Hex(0x2A1E18);
// The default outline width, in design-box units. DrawGuest scales the whole context, so outlines
// grow with the figure instead of staying at a fixed pixel width.
constexpr double kLineW = 1.5;
// The head's centre and radius, and the face's shift towards the facing side.
constexpr double kHX = 51, kHY = 50, kHR = 20, kFace = 3;

// EyePair draws three distinct shapes for these. The pumpkin and snowman faces in Head test just
// for OPEN, so CLOSED and HAPPY look the same on them.
enum class Eyes { OPEN, CLOSED, HAPPY };

// One pose as offsets from the resting skeleton, in design units and radians. FrameOf fills it,
// Figure applies lift and bob to the whole body, and Legs, Arm, Prop and the face functions read
// the rest. The defaults are the idle pose, so a pose sets just what differs.
struct Frame {
    // Both move the whole figure up: Figure adds them and subtracts the sum from y. They also
    // shrink the ground shadow.
    double lift = 0, bob = 0;
    double footR = 0, footL = 0;  // forward (+x) shift of each foot
    // Height of each foot above its resting place, on top of lift and bob. In JUMP the body rises
    // 8 and each foot 3 more, so the feet end 11 units up.
    double raiseR = 0, raiseL = 0;
    // Positive turns clockwise on screen. Since the arm hangs along +y, a negative angle brings
    // the hand forward (+x): at -0.9 a hand 30 units from the shoulder lands about 23.5 forward
    // and 18.6 down. Past about 1.57 either way the hand is above the shoulder.
    double armR = -0.12, armL = 0.12;  // swing of each arm from hanging down (radians, cairo's sense)
    Eyes eyes = Eyes::OPEN;
    bool mouthOpen = false;
    // Read by Prop for the clipboard alone, which it turns further so that the board faces up
    // while the arm is raised.
    bool propUp = false;
    bool coin = false;  // a coin held out in the near hand
};

// Turns a pose into offsets. The switch has no default and names every Pose, so a new pose needs a
// case here as well as an entry in GuestPoses; without a case it would be drawn exactly like idle.
Frame FrameOf(Pose p) {
    Frame f;
    switch (p) {
        case Pose::IDLE:
            break;
        case Pose::BLINK:
            // Blink differs from idle in the eyes alone, so alternating the two frames moves
            // nothing else on the figure.
            f.eyes = Eyes::CLOSED;
            break;
        case Pose::WALK1:
            // Each arm swings against the leg on its own side: the right foot goes forward 5 while
            // the right arm turns +0.45, which carries the hand backwards. WALK3 is the same
            // stride with every sign flipped.
            f.footR = 5, f.footL = -5, f.armR = 0.45, f.armL = -0.45;
            break;
        case Pose::WALK2:
            // The passing frame between two strides: the feet are back under the hips, one is
            // raised, and the body rides 2 units higher. WALK4 repeats it with the other foot, so
            // the four frames loop smoothly.
            f.raiseL = 4, f.bob = 2, f.armR = -0.05, f.armL = 0.05;
            break;
        case Pose::WALK3:
            f.footR = -5, f.footL = 5, f.armR = -0.45, f.armL = 0.45;
            break;
        case Pose::WALK4:
            f.raiseR = 4, f.bob = 2, f.armR = -0.05, f.armL = 0.05;
            break;
        case Pose::GREET:
            // The hand ends about 17 units right of the shoulder and 25 above it, near (81, 46).
            // That clears the head, whose edge is at x 71; Head is painted after the arms and
            // would hide a hand any closer.
            f.armR = -2.55, f.mouthOpen = true;
            break;
        case Pose::JUMP:
            f.lift = 8, f.raiseR = 3, f.raiseL = 3, f.armR = -2.7, f.armL = 2.7, f.eyes = Eyes::HAPPY;
            f.mouthOpen = true;
            break;
        case Pose::HAPPY:
            f.bob = 1, f.armR = -0.8, f.armL = 0.8, f.eyes = Eyes::HAPPY, f.mouthOpen = true;
            break;
        case Pose::PAY:
            // The arm reaches forward so the coin is clear of the body. The coin flag also makes
            // Prop leave out whatever else the right hand holds.
            f.armR = -0.9, f.armL = 0.15, f.coin = true, f.mouthOpen = true;
            break;
        case Pose::ACTION1:
            // ACTION1 and ACTION2 are the two ends of one working motion: the right arm goes from
            // forward at -0.95 to well above the shoulder at -2.2, and the right-hand tools travel
            // with it.
            f.footR = 4, f.footL = -4, f.armR = -0.95, f.armL = -0.35, f.propUp = true;
            break;
        case Pose::ACTION2:
            f.raiseL = 3, f.bob = 2, f.armR = -2.2, f.armL = 0.35, f.propUp = true, f.mouthOpen = true;
            break;
    }
    return f;
}

// Gives dish::Ink the figure's own outline width as a default, so the shape helpers below share
// one line weight and finer details can pass a thinner one.
void Ink(cairo_t* cr, Rgb fill, double w = kLineW) {
    dish::Ink(cr, fill, w);
}

// Draws in a frame moved to (x, y) and turned by `angle` radians, until the scope ends.
struct Turned {
    // Translating before rotating makes (x, y) the pivot. Drawing code inside the scope can then
    // treat that point as its origin. The object has to be a named local: an unnamed temporary
    // would be destroyed, and the frame undone, at the end of its own statement.
    Turned(cairo_t* cr, double x, double y, double angle) : cr(cr) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
    }
    // Pairs with the save in the constructor, also on an early return such as the coin's in Prop.
    // Any save made inside the scope must be restored before it ends, or this would pop the wrong
    // state.
    ~Turned() { cairo_restore(cr); }
    // A copy would run cairo_restore a second time for a single save and unbalance the state
    // stack.
    Turned(const Turned&) = delete;
    Turned& operator=(const Turned&) = delete;
    cairo_t* cr;
};

// Like the helpers after it, this starts a fresh path. Without that, a path left over from earlier
// drawing would be inked along with the new shape.
void Disc(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    Circle(cr, x, y, r);
    Ink(cr, c);
}
void Oval(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double a = 0) {
    cairo_new_path(cr);
    Ellipse(cr, x, y, rx, ry, a);
    Ink(cr, c);
}
void Box(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, r);
    Ink(cr, c);
}
// Unlike Disc, Oval and Box this has no outline, so it suits markings laid on a shape that is
// already inked: bellies, muzzle patches, noses, highlights and the ground shadow.
void Flat(cairo_t* cr, double x, double y, double rx, double ry, Rgb c, double alpha = 1, double a = 0) {
    cairo_new_path(cr);
    Ellipse(cr, x, y, rx, ry, a);
    Fill(cr, c, alpha);
}

// Legs and Arm use this to choose stick legs and wings. Head does not: it draws a beak for any
// species that reaches its last default case. A new bird must be added here, or it would get a
// beak together with trousers and sleeves.
bool IsBird(Species s) {
    return s == Species::SPARROW || s == Species::OWL || s == Species::GOOSE || s == Species::KIWI ||
           s == Species::FLAMINGO || s == Species::PENGUIN;
}
// Birds count as animals here. Legs uses it to decide whether bare or dressed figures show fur
// instead of trousers and shoes.
bool IsAnimal(Species s) {
    return s != Species::HUMAN && s != Species::PUMPKIN && s != Species::GHOST && s != Species::SNOWMAN;
}
// The threshold below which dark features would vanish into the face. Eyes, mouth, whiskers and a
// cat's inner ears switch colour on it.
bool Dark(Rgb c) {
    return Luminance(c) < 0.2;
}

// Bare and wrapped figures have no sleeves, so their arms take the skin colour. The arms of birds,
// ghosts and snowmen are coloured in Arm without this.
Rgb SleeveOf(const GuestLook& g) {
    if (g.outfit == Outfit::BARE || g.outfit == Outfit::WRAPS) return g.skin;
    if (g.outfit == Outfit::OVERALLS) return g.top;
    return g.top;
}
// The panda's second colour is used for its limbs, ears and eye patches, while its first is for
// the head and belly. The limb code therefore has to swap the two, here and again in Legs, Torso
// and Arm.
Rgb HandOf(const GuestLook& g) {
    if (g.species == Species::PANDA) return g.skin2;
    return g.skin;
}

// ---- behind the body ------------------------------------------------------------------------------------------
void Tail(cairo_t* cr, const GuestLook& g) {
    const Rgb fur = g.skin;
    // Tails sit at the left, behind a figure that faces right. Figure paints them before the legs
    // and torso, so the body hides their roots and they need no exact join. Species without a case
    // have no tail.
    switch (g.species) {
        case Species::FOX:
            Oval(cr, 26, 94, 13, 7, fur, -0.7);
            Flat(cr, 18, 86, 5, 4, g.skin2, 1, -0.7);
            break;
        case Species::CAT:
            // The curve is stroked twice, 7 wide in the outline colour and then 4.5 wide in fur,
            // which leaves a rim of 1.25 on each side. Both curves must stay identical or the rim
            // turns uneven.
            cairo_new_path(cr);
            cairo_move_to(cr, 36, 100);
            cairo_curve_to(cr, 22, 102, 18, 90, 24, 80);
            Stroke(cr, OutlineOf(fur), 7);
            cairo_new_path(cr);
            cairo_move_to(cr, 36, 100);
            cairo_curve_to(cr, 22, 102, 18, 90, 24, 80);
            Stroke(cr, fur, 4.5);
            break;
        case Species::RACCOON:
            Oval(cr, 27, 94, 12, 6.5, fur, -0.6);
            // The two bands are placed along the tail's axis. The factor 0.7 is close to tan(0.6),
            // matching the tail's tilt: the bands land near (23, 96.8) and (30, 91.9).
            for (double t : {-4.0, 3.0}) Flat(cr, 27 + t, 94 - t * 0.7, 2.2, 6, Hex(0x3A3A44), 1, -0.6);
            break;
        case Species::DOG:
            Oval(cr, 31, 90, 7, 3.5, fur, -0.9);
            break;
        case Species::OTTER:
        case Species::MOLE:
            Oval(cr, 29, 110, 11, 4, fur, 0.5);
            break;
        case Species::BUNNY:
        case Species::PANDA:
        case Species::BEAR:
            Disc(cr, 33, 102, 5, g.species == Species::PANDA ? g.skin : fur);
            break;
        case Species::SPARROW:
        case Species::KIWI:
            Poly(cr, {{36, 96}, {22, 92}, {24, 100}}, Darker(fur, 0.15));
            break;
        case Species::TURTLE:
            // The shell on its back.
            cairo_new_path(cr);
            // The shell takes the top colour. It spans roughly x 23 to 57, and a torso box
            // starting at x 33 or 34 is painted over it later, so what remains in view is the rim
            // on the back.
            Ellipse(cr, 40, 88, 17, 21, -0.15);
            Ink(cr, g.top);
            for (double y : {80.0, 92.0}) Flat(cr, 36, y, 5, 4, Lighter(g.top, 0.25));
            break;
        default:
            break;
    }
}

void BackHair(cairo_t* cr, const GuestLook& g) {
    // Wrapped figures show no hair at all; Head skips HumanHair for them too.
    if (g.species != Species::HUMAN || g.outfit == Outfit::WRAPS) return;
    // The mass of long hair that hangs behind the shoulders, from y 44 to 78. HumanHair adds the
    // cap and a front lock later, over the head, so long hair is split across two layers.
    if (g.hairStyle == Hair::LONG) Box(cr, kHX - 20, kHY - 6, 38, 34, 10, g.hair);
}

void Cape(cairo_t* cr, const GuestLook& g) {
    // The cape is painted before everything else on the body, so tail, hair and legs lie over it.
    // Its accent colour is shared with the scarf, bow tie, bag and book, so a figure with several
    // of them has them all in one colour.
    if (!(g.extras & kCape)) return;
    Poly(cr, {{34, 68}, {66, 68}, {72, 112}, {26, 112}}, g.accent);
}

// ---- legs and body ---------------------------------------------------------------------------------------------
void Legs(cairo_t* cr, const GuestLook& g, const Frame& f) {
    // The ghost's outline runs down to a wavy hem and the snowman rests on its lower ball; both
    // come whole from Torso.
    if (g.species == Species::GHOST || g.species == Species::SNOWMAN) return;
    const bool bird = IsBird(g.species);
    // The colours are settled by a chain of overrides in which the later rule wins: outfit first,
    // then bare or dressed animals, then the panda. Changing the order changes the result. Birds
    // ignore both colours and use a beak orange below.
    Rgb leg = g.bottom, shoe = Hex(0x2A2A2A);
    if (g.outfit == Outfit::DRESS || g.outfit == Outfit::TUTU) leg = g.outfit == Outfit::TUTU ? kWhite : g.skin;
    if (g.outfit == Outfit::WRAPS) leg = g.skin, shoe = Darker(g.skin, 0.12);
    // Fur replaces cloth here, and the shoe becomes a slightly darker paw. An animal in a tutu is
    // not matched and keeps the white legs set above.
    if (IsAnimal(g.species) && (g.outfit == Outfit::BARE || g.outfit == Outfit::DRESS)) {
        leg = g.species == Species::PANDA ? g.skin2 : g.skin;
        shoe = Darker(leg, 0.18);
    }
    // Applies to a panda in any outfit, so its legs keep the second colour even under a coat or
    // shirt.
    if (g.species == Species::PANDA) leg = g.skin2, shoe = Darker(g.skin2, 0.2);
    // Left first, then right, so that the right leg, the nearer one, covers the other where they
    // meet. Figure paints the arms in the same order.
    for (int side : {-1, 1}) {
        const double dx = side > 0 ? f.footR : f.footL, up = side > 0 ? f.raiseR : f.raiseL;
        // The hips are 7 units either side of x 50. In WALK1 the right foot goes to 50 + 7 + 5 =
        // 62 and the left to 50 - 7 - 5 = 38; in WALK3 they close up to 52 and 48.
        const double x = 50 + side * 7 + dx;
        if (bird) {
            const Rgb beak = g.species == Species::PENGUIN ? Hex(0xF59A2E) : Hex(0xF0A040);
            // Penguins get flat feet and no visible legs, and skip the thin bird legs below.
            if (g.species == Species::PENGUIN) {
                Oval(cr, x + 2, 123 - up, 7, 3.5, beak);
                continue;
            }
            cairo_new_path(cr);
            // The top of a bird's leg follows the foot at half its shift, which slants the leg
            // gently: with a shift of 5 the right leg runs from x 57.5 to 62.
            Line(cr, 50 + side * 5 + dx * 0.5, 108, x, 124 - up);
            Stroke(cr, Darker(beak, 0.2), 3.2);
            cairo_new_path(cr);
            // The foot reaches 5 units forward and 3 back, which shows which way the bird faces.
            Line(cr, x - 3, 124 - up, x + 5, 124 - up);
            Stroke(cr, Darker(beak, 0.2), 3);
            continue;
        }
        cairo_new_path(cr);
        // The hip end stays at y 100, under the torso painted later, and just the foot end moves.
        // That way no stride opens a gap at the waist. The wide stroke, 10.5 against 8, gives the
        // outline.
        cairo_move_to(cr, 50 + side * 7, 100);
        cairo_line_to(cr, x, 120 - up);
        Stroke(cr, OutlineOf(leg), 10.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 50 + side * 7, 100);
        cairo_line_to(cr, x, 120 - up);
        Stroke(cr, leg, 8);
        // With the foot down the shoe ends at y 125, and half its outline brings it to about the
        // ground line at 126. It is set 1 unit forward of the leg so the toe points to the facing
        // side.
        Box(cr, x - 6, 118 - up, 14, 7, 3.5, shoe);
    }
}

void Torso(cairo_t* cr, const GuestLook& g) {
    const Rgb top = g.top;
    // The ghost and the snowman have bodies of their own and return from this switch, so their
    // outfit setting has no effect here. All other species go on to the outfits.
    switch (g.species) {
        case Species::GHOST: {
            cairo_new_path(cr);
            // Head and body are one outline: the arc is the crown, running from (29, 54) over to
            // (73, 54), and the sides continue from there. This is why Head paints just a face for
            // the ghost.
            cairo_arc(cr, 51, 54, 22, M_PI, 2 * M_PI);
            cairo_curve_to(cr, 74, 84, 76, 104, 78, 116);
            for (int i = 0; i < 4; ++i) {
                // Four scallops of 13.5 make up the hem, leading from x 78 back to 24 at y 116.
                // Their count and width must keep adding up to 54, or the last curve up the left
                // side starts in the wrong place.
                const double x0 = 78 - i * 13.5;
                cairo_curve_to(cr, x0 - 3, 124, x0 - 10, 124, x0 - 13.5, 116);
            }
            cairo_curve_to(cr, 26, 104, 28, 84, 29, 54);
            cairo_close_path(cr);
            Ink(cr, g.skin);
            Flat(cr, 38, 96, 5, 10, g.skin2, 0.7);
            return;
        }
        case Species::SNOWMAN:
            Disc(cr, 50, 102, 23, g.skin);
            Flat(cr, 42, 96, 8, 6, kWhite, 0.8);
            for (double y : {92.0, 103.0}) FillCircle(cr, 54, y, 2.4, Hex(0x2A2A34));
            return;
        default:
            break;
    }
    switch (g.outfit) {
        case Outfit::BARE: {
            // For the panda body and belly trade colours, so the body matches the limbs and the
            // belly matches the head.
            const Rgb fur = g.species == Species::PANDA ? g.skin2 : g.skin;
            Box(cr, 33, 66, 34, 42, 15, fur);
            const Rgb belly = g.species == Species::PANDA ? g.skin : g.skin2;
            if (g.species != Species::SNOWMAN && g.species != Species::FLAMINGO) Flat(cr, 52, 90, 11, 14, belly);
            break;
        }
        case Outfit::DRESS:
            Poly(cr, {{37, 66}, {63, 66}, {72, 110}, {28, 110}}, top);
            Flat(cr, 50, 108, 21, 2.5, Darker(top, 0.15));
            break;
        case Outfit::TUTU:
            Box(cr, 37, 66, 26, 30, 10, top);
            Oval(cr, 50, 96, 22, 7, Lighter(top, 0.35));
            Flat(cr, 50, 95, 15, 3, kWhite, 0.5);
            break;
        case Outfit::COAT:
            // The coat hangs to y 110, lower than the shirt's 106, and needs no trousers box. Its
            // seam and buttons sit right of centre to follow the facing side.
            Box(cr, 34, 66, 32, 44, 12, top);
            cairo_new_path(cr);
            Line(cr, 52, 72, 52, 108);
            Stroke(cr, Darker(top, 0.3), 1.2);
            for (double y : {78.0, 88.0, 98.0}) FillCircle(cr, 56, y, 1.8, Lighter(top, 0.5));
            break;
        case Outfit::WRAPS:
            Box(cr, 34, 66, 32, 40, 12, g.skin);
            for (int i = 0; i < 5; ++i) {
                cairo_new_path(cr);
                // Bandage lines alternate between sloping and level: the first goes from y 72 to
                // 68, the second from 80 to 80, the third from 88 to 84. Evenly slanted lines
                // would look like stripes on a shirt.
                Line(cr, 35, 72 + i * 8, 65, 68 + i * 8 + (i % 2) * 4);
                Stroke(cr, Darker(g.skin, 0.18), 1.1);
            }
            break;
        case Outfit::SUIT:
            // The trousers go down first and the jacket, ending at y 100, overlaps them, so 6
            // units of trousers show below it. Shirt and apron layer the same way; painting the
            // top first would put the waist edge over it.
            Box(cr, 34, 92, 32, 14, 5, g.bottom);
            Box(cr, 34, 66, 32, 34, 12, top);
            Poly(cr, {{44, 67}, {56, 67}, {50, 82}}, kWhite);
            break;
        case Outfit::APRON:
            Box(cr, 34, 92, 32, 14, 5, g.bottom);
            Box(cr, 34, 66, 32, 34, 12, top);
            Box(cr, 39, 76, 22, 30, 5, g.accent);
            break;
        case Outfit::OVERALLS:
            Box(cr, 34, 66, 32, 30, 12, top);
            // Shirt, trousers, bib, straps and buttons are stacked from back to front. The bib
            // starts at y 72 and runs into the trousers at 82, and the straps lean inwards from
            // the shoulders to meet its corners.
            Box(cr, 36, 82, 28, 24, 6, g.bottom);
            Box(cr, 42, 72, 16, 14, 3, g.bottom);
            for (double x : {38.0, 62.0}) {
                cairo_new_path(cr);
                Line(cr, x, 68, x < 50 ? 43 : 57, 74);
                Stroke(cr, Darker(g.bottom, 0.15), 2.5);
            }
            FillCircle(cr, 44, 75, 1.6, Hex(0xFFD24A));
            FillCircle(cr, 56, 75, 1.6, Hex(0xFFD24A));
            // Patches need trousers to sit on, so on the body this extra shows with overalls
            // alone. HatOf reads the same flag for the colour of a straw hat's band.
            if (g.extras & kPatches) {
                Box(cr, 52, 92, 8, 7, 1, Hex(0xE2483D));
                Box(cr, 38, 86, 6, 6, 1, Hex(0xF5A623));
            }
            break;
        case Outfit::SHIRT:
        default:
            Box(cr, 34, 92, 32, 14, 5, g.bottom);
            Box(cr, 34, 66, 32, 32, 12, top);
            break;
    }
}

void NeckThings(cairo_t* cr, const GuestLook& g) {
    if (g.extras & kScarf) {
        // The scarf has to peek out from under the chin, as Head is painted after it. An ordinary
        // head ends at y 70, and the band reaches 73; the snowman's lower head ends at 81, and the
        // band there reaches 83.
        const double y = g.species == Species::SNOWMAN ? 78 : 68;
        Box(cr, 33, y - 3, 35, 8, 4, g.accent);
        Box(cr, 40, y + 2, 7, 16, 3, g.accent);
        for (double x : {36.0, 44.0, 52.0, 60.0}) {
            cairo_new_path(cr);
            Line(cr, x, y - 2, x, y + 4);
            Stroke(cr, Lighter(g.accent, 0.4), 1.2);
        }
    }
    if (g.extras & kBowTie) {
        // Two triangles whose points meet at (50, 70), with a darker knot covering the joint.
        Poly(cr, {{50, 70}, {43, 66}, {43, 74}}, g.accent);
        Poly(cr, {{50, 70}, {57, 66}, {57, 74}}, g.accent);
        FillCircle(cr, 50, 70, 2, Darker(g.accent, 0.25));
    }
    if (g.extras & kBag) {
        cairo_new_path(cr);
        // The strap crosses the chest from the right shoulder to a bag on the left hip. The arms
        // are painted afterwards, so the left arm hangs in front of the bag.
        Line(cr, 60, 68, 38, 96);
        Stroke(cr, Darker(g.accent, 0.2), 2.2);
        Box(cr, 26, 92, 14, 12, 3, g.accent);
    }
}

// ---- arms and what the hands hold ----------------------------------------------------------------------------
void Prop(cairo_t* cr, const GuestLook& g, bool right, const Frame& f) {
    // In the arm's frame: the hand at (0, 30), the arm pointing down +y.
    if (right && f.coin) {
        // Turning by the opposite of the arm's angle cancels the arm's rotation, so the coin's
        // face stays upright while the arm is held out. It is centred 4 units beyond the hand,
        // which keeps the hand from being hidden completely.
        Turned turned(cr, 0, 34, -f.armR);
        DrawCoin(cr, 0, 0, 13, Hex(0xFFC83A), Hex(0xD98E1E), '*');
        return;
    }
    // The flags are tested one by one rather than as alternatives, so a look with two right-hand
    // tools gets both in the same hand, the later one on top.
    if (right) {
        if (g.extras & kClipboard) {
            // The turn adds to the arm's own angle. At rest the board ends up at -0.12 + 0.2 =
            // 0.08, nearly upright; in ACTION1 it is -0.95 + 1.3 = 0.35. Without the larger turn
            // the board would swing up with the forearm.
            Turned turned(cr, 2, 34, f.propUp ? 1.3 : 0.2);
            Box(cr, -8, -2, 16, 20, 2, Hex(0xB9824F));
            Box(cr, -6, 2, 12, 14, 1, kWhite);
            for (double y : {6.0, 10.0}) {
                cairo_new_path(cr);
                Line(cr, -4, y, 4, y);
                Stroke(cr, Hex(0x9AA0A8), 1);
            }
            Box(cr, -3, -4, 6, 4, 1, Hex(0xA0A8B0));
        }
        if (g.extras & kTools) {
            // The tool is built along +x, and this quarter turn lays it along the arm, pointing
            // away from the hand. Nothing cancels the arm's angle, so the tool swings with it. The
            // roller works the same way.
            Turned turned(cr, 0, 30, 1.57);
            Box(cr, -2, -2, 20, 4, 2, Hex(0xB9824F));
            Box(cr, 16, -6, 7, 12, 2, g.accent);
        }
        if (g.extras & kRoller) {
            Turned turned(cr, 0, 30, 1.57);
            Box(cr, -2, -1.5, 18, 3, 1.5, Hex(0x6A6A74));
            Box(cr, 14, -9, 7, 18, 3, g.accent);
        }
        if (g.extras & kBrush) {
            // The brush is built along +y instead, so this turn sets it at a steep angle to the
            // arm rather than extending it.
            Turned turned(cr, 0, 30, 2.0);
            Box(cr, -1.5, -2, 3, 16, 1.5, Hex(0xB9824F));
            Poly(cr, {{-2.5, 13}, {2.5, 13}, {0, 20}}, g.accent);
        }
    } else {
        if (g.extras & kBook) {
            Turned turned(cr, 0, 30, -0.2);
            Box(cr, -3, -8, 10, 14, 1.5, g.accent);
            Box(cr, -1, -6, 2, 10, 0.5, Lighter(g.accent, 0.5));
        }
        if (g.extras & kBasket) {
            // As with the coin, cancelling the arm's angle keeps the basket hanging level while
            // the left arm swings. A fixed turn would tip it at every step.
            Turned turned(cr, 0, 32, -f.armL);
            cairo_new_path(cr);
            // The handle is the upper half of a circle and is painted first, so the basket's rim
            // covers its two ends.
            cairo_arc(cr, 0, 4, 7, M_PI, 2 * M_PI);
            Stroke(cr, Hex(0x9A6A3A), 1.8);
            if (g.species == Species::TURTLE) {
                // A teacup and saucer.
                Oval(cr, 0, 12, 9, 2.5, g.accent);
                Box(cr, -5, 4, 10, 8, 4, g.accent);
            } else {
                Box(cr, -8, 4, 16, 10, 3, Hex(0xD8A860));
                Flat(cr, -3, 3, 3.5, 2.5, g.accent);
                Flat(cr, 3, 3, 3, 2.5, Hex(0xF27AA8));
            }
        }
    }
}

// Places the shoulder, turns the drawing frame by the pose's angle and draws the arm straight down
// in it. Prop is called inside the same frame, so whatever the hand holds follows the arm with no
// positions of its own.
void Arm(cairo_t* cr, const GuestLook& g, bool right, const Frame& f) {
    const double angle = right ? f.armR : f.armL;
    // The snowman's arms come out of its lower ball, 17 units below the usual shoulder, because
    // its head sits lower as well.
    const double sx = right ? 64 : 36, sy = g.species == Species::SNOWMAN ? 88 : 71;
    Turned turned(cr, sx, sy, angle);
    if (g.species == Species::SNOWMAN) {
        // Twig arms with a mitten.
        cairo_new_path(cr);
        Line(cr, 0, 0, 0, 28);
        Line(cr, 0, 18, 5, 22);
        Stroke(cr, Hex(0x7A5232), 2.6);
        Disc(cr, 0, 30, 4.5, g.accent);
        // Returning here skips Prop, so a snowman's hands stay empty in every pose, paying
        // included.
        return;
    }
    const bool bird = IsBird(g.species), ghost = g.species == Species::GHOST;
    const Rgb sleeve = (bird || ghost)                                             ? g.skin
                       : (g.outfit == Outfit::BARE && g.species == Species::PANDA) ? g.skin2
                                                                                   : SleeveOf(g);
    // A wing replaces sleeve and hand. Its tip ends near y 29, close to where a hand would be, so
    // props still attach in the right place.
    if (bird) {
        cairo_new_path(cr);
        Ellipse(cr, 0, 14, 6, 15);
        Ink(cr, g.species == Species::PENGUIN ? g.skin : Darker(g.skin, 0.08));
    } else if (ghost) {
        cairo_new_path(cr);
        Ellipse(cr, 0, 12, 5.5, 12);
        Ink(cr, g.skin);
    } else {
        // The sleeve ends at y 27 and the hand is centred at 30, the point Prop builds on.
        // Changing the arm's length means moving both the hand and the props.
        Box(cr, -5, -3, 10, 30, 5, sleeve);
        Disc(cr, 0, 30, 5.2, HandOf(g));
    }
    Prop(cr, g, right, f);
}

// ---- the head -------------------------------------------------------------------------------------------------
void EyePair(cairo_t* cr, const GuestLook& g, const Frame& f, double y, double gap, double r) {
    const double cx = kHX + kFace;
    // The penguin is left out because Head lays patches of its second colour under the eyes, so
    // the darkness of its fur says nothing about what is behind them.
    const bool dark = Dark(g.skin) && g.species != Species::PENGUIN;
    const Rgb ink = dark ? Hex(0xF6E27A) : kEye;
    for (int side : {-1, 1}) {
        const double x = cx + side * gap;
        switch (f.eyes) {
            case Eyes::OPEN:
                // On a dark eye patch the eye sits in a white ring.
                if (g.species == Species::PANDA || g.species == Species::RACCOON) FillCircle(cr, x, y, r + 1.4, kWhite);
                FillCircle(cr, x, y, r, ink);
                // The glint sits up and to the left at a third of the eye's radius, and scales
                // with the eye.
                FillCircle(cr, x - r * 0.35, y - r * 0.35, r * 0.36, dark ? kEye : kWhite);
                break;
            case Eyes::CLOSED:
                cairo_new_path(cr);
                // With y pointing down, angles between 0 and pi give the lower half of the circle,
                // a lid curving downwards. The happy case uses the upper half. The shifts of 1 up
                // and 1 down bring both arcs back towards the eye's centre.
                cairo_arc(cr, x, y - 1, r, 0.3, M_PI - 0.3);
                Stroke(cr, ink, 1.6);
                break;
            case Eyes::HAPPY:
                cairo_new_path(cr);
                cairo_arc(cr, x, y + 1, r, M_PI + 0.3, 2 * M_PI - 0.3);
                Stroke(cr, ink, 1.8);
                break;
        }
    }
}

void Mouth(cairo_t* cr, const GuestLook& g, const Frame& f, double y) {
    const double cx = kHX + kFace + 1;
    // Chosen by the skin colour of the look passed in. Callers whose mouth sits on a muzzle pass a
    // copy with that colour as the skin.
    const Rgb lip = Dark(g.skin) ? Hex(0xF6E27A) : Hex(0x8A3A2A);
    if (f.mouthOpen) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 4.5, y - 1);
        cairo_curve_to(cr, cx - 4, y + 6, cx + 4, y + 6, cx + 4.5, y - 1);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xB8302A));
        // The path is kept after filling so the same shape can be outlined; a plain fill would
        // clear it.
        cairo_fill_preserve(cr);
        Stroke(cr, Hex(0x6A2A22), 1);
        FillCircle(cr, cx, y + 3, 1.8, Hex(0xF28E8E));
    } else {
        cairo_new_path(cr);
        cairo_arc(cr, cx, y - 2.5, 4, 0.35, M_PI - 0.35);
        Stroke(cr, lip, 1.5);
    }
}

void Cheeks(cairo_t* cr, double y, double alpha = 0.5) {
    FillCircle(cr, kHX + kFace - 12, y, 3.4, Hex(0xF28E8E), alpha);
    FillCircle(cr, kHX + kFace + 12, y, 3.4, Hex(0xF28E8E), alpha);
}

// Draws muzzle, nose and mouth together, so species using it do not call Mouth as well. The muzzle
// is filled with the look's second colour.
void Snout(cairo_t* cr, const GuestLook& g, const Frame& f, double rx, double ry, Rgb nose) {
    const double cx = kHX + kFace + 2, cy = kHY + 8;
    Oval(cr, cx, cy, rx, ry, g.skin2);
    // The nose sits halfway up the muzzle's upper half, so it follows along when a caller asks for
    // a smaller muzzle.
    Flat(cr, cx, cy - ry * 0.5, 3.4, 2.4, nose);
    cairo_new_path(cr);
    if (f.mouthOpen) {
        cairo_move_to(cr, cx - 3.5, cy + 1.5);
        cairo_curve_to(cr, cx - 3, cy + 6, cx + 3, cy + 6, cx + 3.5, cy + 1.5);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xB8302A));
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, cx - 3.5, cy + 1.5);
        cairo_curve_to(cr, cx - 2, cy + 4, cx, cy + 3, cx, cy + 1);
        cairo_curve_to(cr, cx, cy + 3, cx + 2, cy + 4, cx + 3.5, cy + 1.5);
        Stroke(cr, OutlineOf(g.skin2), 1.2);
    }
}

void Beak(cairo_t* cr, const GuestLook& g, const Frame& f) {
    // The beak starts at x 63, well inside the head's edge at 71, so its base overlaps the face
    // and leaves no gap. It stands in for a mouth, as birds never reach Mouth.
    const double x = kHX + kFace + 9, y = kHY + 4;
    Rgb c = Hex(0xF2A03A);
    if (g.species == Species::GOOSE) c = g.skin2;
    if (g.species == Species::PENGUIN) c = Hex(0xF59A2E);
    switch (g.species) {
        case Species::KIWI:
            // The long bill is stroked twice, in the outline colour and then thinner in its own.
            // Like the flamingo's, it keeps one shape whether the pose opens the mouth or not.
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 1);
            cairo_curve_to(cr, x + 10, y, x + 16, y + 5, x + 20, y + 10);
            Stroke(cr, OutlineOf(Hex(0xE8C890)), 4.4);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 1);
            cairo_curve_to(cr, x + 10, y, x + 16, y + 5, x + 20, y + 10);
            Stroke(cr, Hex(0xE8C890), 2.6);
            break;
        case Species::FLAMINGO:
            cairo_new_path(cr);
            cairo_move_to(cr, x - 2, y - 4);
            cairo_curve_to(cr, x + 8, y - 5, x + 12, y + 2, x + 8, y + 10);
            cairo_line_to(cr, x + 4, y + 4);
            cairo_line_to(cr, x - 2, y + 3);
            cairo_close_path(cr);
            Ink(cr, Hex(0xF8EAE0));
            Poly(cr, {{x + 9.5, y + 3}, {x + 8, y + 10}, {x + 5, y + 5}}, g.skin2);
            break;
        default:
            // An open beak is two triangles with a gap between them, the lower one shorter and
            // darker. Closed, one triangle covers the same base.
            if (f.mouthOpen) {
                Poly(cr, {{x - 3, y - 4}, {x + 9, y - 1}, {x - 3, y + 1}}, c);
                Poly(cr, {{x - 3, y + 2}, {x + 7, y + 5}, {x - 3, y + 6}}, Darker(c, 0.1));
            } else {
                Poly(cr, {{x - 3, y - 4}, {x + 9, y + 1}, {x - 3, y + 5}}, c);
            }
            break;
    }
}

void Ear(cairo_t* cr, double x, double y, double w, double h, double tilt, Rgb fur, Rgb inner) {
    // The pivot is the middle of the ear's base, so the base stays on the head while the tip
    // leans. A negative tilt leans left, which is why left ears get negative values and right ears
    // positive ones.
    Turned turned(cr, x, y, tilt);
    Poly(cr, {{-w, 0}, {w, 0}, {0, -h}}, fur);
    Poly(cr, {{-w * 0.5, -1}, {w * 0.5, -1}, {0, -h * 0.6}}, inner);
}

// Paints hair over the finished head disc, before eyes and mouth are added. Curly and spiky hair
// have complete shapes and return; the other styles share one cap and then add their own parts.
void HumanHair(cairo_t* cr, const GuestLook& g) {
    const Rgb hair = g.hair;
    switch (g.hairStyle) {
        case Hair::NONE:
            return;
        case Hair::CURLY:
            for (int i = 0; i < 7; ++i) {
                // Seven curls at steps of 30 degrees, from the left side over the top to the
                // right, where y grows downwards. Each overlaps its neighbour, so no scalp shows
                // between them.
                const double a = M_PI + i * M_PI / 6;
                Disc(cr, kHX + std::cos(a) * 18, kHY - 2 + std::sin(a) * 17, 7, hair);
            }
            return;
        case Hair::SPIKY:
            cairo_new_path(cr);
            cairo_move_to(cr, kHX - 22, kHY - 2);
            for (int i = 0; i <= 8; ++i) {
                const double x = kHX - 22 + i * 5.5;
                // The tips alternate between y 26 and 30, which keeps the spikes from looking like
                // a regular saw blade.
                cairo_line_to(cr, x + 2.7, kHY - 24 + (i % 2) * 4);
                cairo_line_to(cr, x + 5.5, kHY - 12);
            }
            cairo_line_to(cr, kHX + 22, kHY - 2);
            cairo_close_path(cr);
            Ink(cr, hair);
            return;
        default:
            break;
    }
    // The cap of hair over the top of the head, its fringe swept towards the facing side.
    cairo_new_path(cr);
    // The radius is slightly larger than the head's, so the hair covers the head's outline. The
    // arc runs a little past a half circle on both sides before the fringe curves back across the
    // forehead.
    cairo_arc(cr, kHX, kHY, kHR + 0.8, M_PI * 0.95, M_PI * 2.05);
    cairo_curve_to(cr, kHX + 18, kHY - 6, kHX + 10, kHY - 14, kHX - 2, kHY - 12);
    cairo_curve_to(cr, kHX - 10, kHY - 10, kHX - 17, kHY - 4, kHX - kHR, kHY + 2);
    cairo_close_path(cr);
    Ink(cr, hair);
    switch (g.hairStyle) {
        case Hair::BUN:
            Disc(cr, kHX - 4, kHY - 21, 7.5, hair);
            break;
        case Hair::BOB:
            Box(cr, kHX - 23, kHY - 8, 9, 24, 4.5, hair);
            Box(cr, kHX + 15, kHY - 8, 8, 20, 4, hair);
            break;
        case Hair::PIGTAILS:
            Disc(cr, kHX - 23, kHY + 2, 6.5, hair);
            Disc(cr, kHX + 23, kHY + 2, 6, hair);
            break;
        case Hair::LONG:
            // A lock in front, on the side away from the face. The rest of the long hair was
            // already painted by BackHair.
            Box(cr, kHX - 22, kHY - 8, 8, 26, 4, hair);
            break;
        default:
            break;
    }
}

// Works in layers: ears and horns first, then the head over their roots, then markings, eyes, nose
// and mouth. The pumpkin, snowman and ghost return from the second switch with faces of their own,
// before the shared head disc is drawn.
void Head(cairo_t* cr, const GuestLook& g, const Frame& f) {
    const Rgb fur = g.skin, inner = g.skin2;
    const double cx = kHX + kFace;
    // Ears and horns behind the head.
    switch (g.species) {
        case Species::BEAR:
            Disc(cr, kHX - 15, kHY - 15, 7.5, fur);
            Disc(cr, kHX + 14, kHY - 16, 7.5, fur);
            Flat(cr, kHX - 15, kHY - 15, 3.5, 3.5, inner);
            Flat(cr, kHX + 14, kHY - 16, 3.5, 3.5, inner);
            break;
        case Species::OTTER:
            // Small ears low on the sides of a flatter head.
            Disc(cr, kHX - 19, kHY - 6, 4, fur);
            Disc(cr, kHX + 19, kHY - 7, 4, fur);
            break;
        case Species::PANDA:
            Disc(cr, kHX - 15, kHY - 15, 7.5, inner);
            Disc(cr, kHX + 15, kHY - 15, 7.5, inner);
            break;
        case Species::CAT:
            // A curly-haired cat is a lion: a ring of mane behind the head.
            if (g.hairStyle == Hair::CURLY)
                for (int i = 0; i < 12; ++i) {
                    // Twelve steps of 30 degrees close the full circle. The tufts are centred just
                    // outside the head's edge, so the head disc covers their inner halves and
                    // leaves a fringe.
                    const double a = i * M_PI / 6;
                    Disc(cr, kHX + std::cos(a) * (kHR + 1), kHY + std::sin(a) * (kHR + 1), 8.5, g.hair);
                }
            Ear(cr, kHX - 12, kHY - 13, 7, 13, -0.35, fur, Dark(fur) ? Hex(0x6A5A6E) : Hex(0xF6B6C4));
            Ear(cr, kHX + 13, kHY - 13, 7, 13, 0.35, fur, Dark(fur) ? Hex(0x6A5A6E) : Hex(0xF6B6C4));
            break;
        case Species::FOX:
        case Species::RACCOON:
        case Species::BAT: {
            // Bat ears are taller, 19 against 15, and lined with the look's second colour; the fox
            // and raccoon share a fixed dark lining.
            const double h = g.species == Species::BAT ? 19 : 15;
            const Rgb in = g.species == Species::BAT ? inner : Hex(0x3A2A2A);
            Ear(cr, kHX - 12, kHY - 12, 7.5, h, -0.4, fur, in);
            Ear(cr, kHX + 13, kHY - 12, 7.5, h, 0.4, fur, in);
            break;
        }
        case Species::BUNNY:
            for (int side : {-1, 1}) {
                // Each ear turns about a point inside the head, so the two spread apart at the
                // tips while their lower ends stay hidden. The tips reach about y 7.
                Turned turned(cr, kHX + side * 8, kHY - 14, side * 0.18);
                Oval(cr, 0, -14, 5.5, 15, fur);
                Flat(cr, 0, -13, 2.6, 10, inner);
            }
            break;
        case Species::GOAT:
        case Species::REINDEER:
            // Antlers and horns: a dark outline, then the same path again thinner in a lighter ink.
            if (g.species == Species::REINDEER) {
                for (int side : {-1, 1}) {
                    for (auto [ink, width] : {std::pair{Hex(0x5A3A22), 5.0}, std::pair{Hex(0xC89A64), 2.8}}) {
                        // All branches go into one path before stroking. The dark pass for the
                        // whole antler is then beneath the light pass, and no dark edge cuts
                        // across where branches join.
                        cairo_new_path(cr);
                        cairo_move_to(cr, kHX + side * 9, kHY - 16);
                        cairo_line_to(cr, kHX + side * 15, kHY - 32);
                        cairo_move_to(cr, kHX + side * 12, kHY - 24);
                        cairo_line_to(cr, kHX + side * 20, kHY - 26);
                        cairo_move_to(cr, kHX + side * 14, kHY - 30);
                        cairo_line_to(cr, kHX + side * 9, kHY - 35);
                        Stroke(cr, ink, width);
                    }
                }
            } else {
                for (int side : {-1, 1}) {
                    for (auto [ink, width] : {std::pair{Hex(0x8A7A5A), 5.0}, std::pair{Hex(0xD8C8A4), 3.0}}) {
                        cairo_new_path(cr);
                        cairo_move_to(cr, kHX + side * 7, kHY - 17);
                        cairo_curve_to(cr, kHX + side * 10, kHY - 28, kHX + side * 18, kHY - 26, kHX + side * 20,
                                       kHY - 20);
                        Stroke(cr, ink, width);
                    }
                }
            }
            Oval(cr, kHX - 20, kHY - 4, 8, 4, fur, 0.4);
            Oval(cr, kHX + 21, kHY - 4, 8, 4, fur, -0.4);
            break;
        case Species::DOG:
            // Nothing goes behind a dog's head: its ears hang in front and are painted after the
            // eyes.
            break;
        case Species::OWL:
            Ear(cr, kHX - 13, kHY - 14, 5, 9, -0.5, fur, Darker(fur, 0.2));
            Ear(cr, kHX + 14, kHY - 14, 5, 9, 0.5, fur, Darker(fur, 0.2));
            break;
        case Species::HEDGEHOG:
            cairo_new_path(cr);
            for (int i = 0; i < 9; ++i) {
                // Nine spines in steps of about 25 degrees, from roughly 99 to 301. With y
                // downwards that runs from just past the chin, round the back and over the top,
                // leaving the face on the right free.
                const double a = M_PI * 0.55 + i * M_PI * 0.14;
                const double r0 = kHR + 1, r1 = kHR + 9;
                const double a0 = a - 0.12, a1 = a + 0.12;
                cairo_move_to(cr, kHX - 2 + std::cos(a0) * r0, kHY + std::sin(a0) * r0);
                cairo_line_to(cr, kHX - 2 + std::cos(a) * r1, kHY + std::sin(a) * r1);
                cairo_line_to(cr, kHX - 2 + std::cos(a1) * r0, kHY + std::sin(a1) * r0);
            }
            Ink(cr, g.hair);
            break;
        default:
            break;
    }
    // The head itself.
    switch (g.species) {
        case Species::PUMPKIN: {
            // Two darker side lobes go under the middle one, which gives the ribbed look. They
            // replace the round head disc.
            for (double dx : {-10.0, 10.0}) Oval(cr, kHX + dx, kHY + 1, 13, 18, Darker(fur, 0.06));
            Oval(cr, kHX, kHY + 1, 14, 19, fur);
            Box(cr, kHX - 2, kHY - 25, 5, 9, 2, g.skin2);
            Flat(cr, kHX + 7, kHY - 22, 6, 3, g.skin2, 1, -0.4);
            // A friendly carved face, lit from inside.
            const Rgb glow = Hex(0xFFE27A);
            for (int side : {-1, 1}) {
                const double x = cx + side * 8;
                if (f.eyes == Eyes::OPEN)
                    Poly(cr, {{x - 4, kHY + 2}, {x + 4, kHY + 2}, {x, kHY - 5}}, glow);
                else {
                    cairo_new_path(cr);
                    cairo_arc(cr, x, kHY + 1, 3.5, M_PI + 0.3, 2 * M_PI - 0.3);
                    Stroke(cr, Hex(0x8A3A0A), 2);
                }
            }
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 9, kHY + 7);
            // An open mouth just pulls the lower curve down, from 13 to 17 below the head's
            // centre; the corners stay put.
            cairo_curve_to(cr, cx - 5, kHY + (f.mouthOpen ? 17 : 13), cx + 5, kHY + (f.mouthOpen ? 17 : 13), cx + 9,
                           kHY + 7);
            cairo_close_path(cr);
            Ink(cr, glow, 1.2);
            return;
        }
        case Species::SNOWMAN: {
            // The snowman's smaller head is centred at y 64 with radius 17, so its top is at 47.
            // HatOf, the scarf and the silhouette's question mark all depend on these numbers.
            const double y = kHY + 14;
            Disc(cr, kHX, y, 17, fur);
            for (int side : {-1, 1}) {
                if (f.eyes == Eyes::OPEN)
                    FillCircle(cr, cx + side * 6, y - 2, 2.4, Hex(0x2A2A34));
                else {
                    cairo_new_path(cr);
                    cairo_arc(cr, cx + side * 6, y - 1, 2.8, M_PI + 0.3, 2 * M_PI - 0.3);
                    Stroke(cr, Hex(0x2A2A34), 1.6);
                }
            }
            Poly(cr, {{cx - 1, y + 1}, {cx + 14, y + 4}, {cx - 1, y + 5}}, g.skin2);
            // Five dots in a smile: the middle one is at y + 9, and the square term lifts the
            // outer two by 1.6.
            for (int i = -2; i <= 2; ++i) FillCircle(cr, cx + i * 3, y + 9 - (i * i) * 0.4, 1.2, Hex(0x2A2A34));
            Cheeks(cr, y + 4);
            return;
        }
        case Species::GHOST: {
            // No head disc is drawn, as Torso has already filled the ghost's head along with its
            // body.
            EyePair(cr, g, f, kHY + 2, 6, 3);
            Mouth(cr, g, f, kHY + 10);
            Cheeks(cr, kHY + 8);
            return;
        }
        default:
            break;
    }
    Disc(cr, kHX, kHY, kHR, fur);
    const bool wrapped = g.species == Species::HUMAN && g.outfit == Outfit::WRAPS;
    switch (g.species) {
        case Species::HUMAN: {
            if (wrapped) {
                for (int i = 0; i < 5; ++i) {
                    cairo_save(cr);
                    cairo_new_path(cr);
                    Circle(cr, kHX, kHY, kHR);
                    // The bandage lines reach 22 units from the centre while the head's radius is
                    // 20, so the clip trims them at the edge. A clip can only shrink, hence the
                    // save and restore around each line to get rid of it.
                    cairo_clip(cr);
                    cairo_new_path(cr);
                    Line(cr, kHX - 22, kHY - 16 + i * 8, kHX + 22, kHY - 19 + i * 8 + (i % 2) * 5);
                    Stroke(cr, Darker(fur, 0.18), 1.2);
                    cairo_restore(cr);
                }
                Box(cr, cx - 12, kHY - 3, 24, 9, 4, Hex(0x3A2A3A));
                Frame open = f;
                EyePair(cr, GuestLook{Species::HUMAN, Hex(0xFFFFFF)}, open, kHY + 1.5, 5.5, 2.6);
                Cheeks(cr, kHY + 10, 0.4);
                // Leaves before hair, mouth, beard and glasses, none of which would show through
                // the bandages.
                return;
            }
            HumanHair(cr, g);
            EyePair(cr, g, f, kHY + 1, 6.5, 2.6);
            Mouth(cr, g, f, kHY + 10);
            Cheeks(cr, kHY + 8);
            if (g.extras & kBeard) {
                cairo_new_path(cr);
                cairo_move_to(cr, kHX - 16, kHY + 6);
                // The beard's upper edge dips to about y 62 at the middle. That leaves the closed
                // smile, whose lowest point is 61.5, in view above it, but it covers part of an
                // open mouth.
                cairo_curve_to(cr, kHX - 12, kHY + 26, kHX + 18, kHY + 26, kHX + 21, kHY + 6);
                cairo_curve_to(cr, kHX + 14, kHY + 14, kHX - 8, kHY + 14, kHX - 16, kHY + 6);
                Ink(cr, g.hair);
                // Puts back the open mouth that the beard has just covered, so talking poses still
                // read on bearded figures.
                if (f.mouthOpen) Flat(cr, cx + 1, kHY + 12, 3.5, 2.5, Hex(0xB8302A));
            }
            if (g.extras & kMustache) {
                for (int side : {-1, 1}) Oval(cr, cx + 1 + side * 4.5, kHY + 7, 5, 2.4, g.hair, side * 0.3);
            }
            if (g.extras & kGlasses) {
                cairo_new_path(cr);
                // The rims use the same spacing and height as the EyePair call above. Moving the
                // eyes without these would leave them off centre in the lenses.
                Circle(cr, cx - 6.5, kHY + 1, 4.6);
                Circle(cr, cx + 6.5, kHY + 1, 4.6);
                Stroke(cr, Hex(0x4A3A4A), 1.4);
                cairo_new_path(cr);
                Line(cr, cx - 2, kHY, cx + 2, kHY);
                Stroke(cr, Hex(0x4A3A4A), 1.2);
            }
            break;
        }
        case Species::BEAR:
        case Species::OTTER:
        case Species::DOG:
        case Species::WALRUS:
        case Species::FOX:
        case Species::RACCOON:
        case Species::CAT:
        case Species::BUNNY:
        case Species::GOAT:
        case Species::REINDEER:
        case Species::MOLE:
        case Species::HEDGEHOG:
        case Species::TURTLE:
        case Species::BAT:
        case Species::PANDA: {
            const Species s = g.species;
            if (s == Species::FOX) {
                // The light lower face is wider than the head and would spill over its outline on
                // the right, so it is clipped to the head's circle. The otter's is treated the
                // same way.
                cairo_save(cr);
                cairo_new_path(cr);
                Circle(cr, kHX, kHY, kHR);
                cairo_clip(cr);
                Flat(cr, cx + 2, kHY + 16, 20, 12, inner);
                cairo_restore(cr);
            }
            if (s == Species::HEDGEHOG) Flat(cr, cx + 3, kHY + 3, 15, 14, inner);
            if (s == Species::OTTER) {
                cairo_save(cr);
                cairo_new_path(cr);
                Circle(cr, kHX, kHY, kHR);
                cairo_clip(cr);
                Flat(cr, cx, kHY + 13, 22, 13, inner);
                cairo_restore(cr);
                for (int side : {-1, 1}) {
                    cairo_new_path(cr);
                    Line(cr, cx + side * 7, kHY + 7, cx + side * 16, kHY + 5);
                    Line(cr, cx + side * 7, kHY + 9, cx + side * 16, kHY + 10);
                    Stroke(cr, Darker(inner, 0.4), 0.9);
                }
            }
            if (s == Species::RACCOON) {
                // The mask goes on before the eyes, and EyePair then adds a white ring around each
                // open eye so that it stands out. The panda's patches rely on the same ring.
                Flat(cr, cx, kHY + 1, 17, 6, Hex(0x3A3A44));
            }
            if (s == Species::PANDA) {
                Flat(cr, cx - 7, kHY + 1, 5, 6.5, inner, 1, 0.5);
                Flat(cr, cx + 7, kHY + 1, 5, 6.5, inner, 1, -0.5);
            }
            Frame ef = f;
            GuestLook eyeLook = g;
            const double eyeR = (s == Species::MOLE) ? 1.6 : (s == Species::WALRUS ? 2.2 : 2.6);
            EyePair(cr, eyeLook, ef, kHY - 1, 6.5, eyeR);
            if (s == Species::DOG) {
                // The ears are painted over the finished head and eyes so they flop down its
                // sides. They use the hair colour, which lets a dog have ears unlike its fur.
                Oval(cr, kHX - 19, kHY + 2, 6, 12, g.hair, 0.25);
                Oval(cr, kHX + 20, kHY + 2, 5.5, 11, g.hair, -0.25);
            }
            switch (s) {
                case Species::CAT:
                case Species::BUNNY:
                case Species::BAT: {
                    const Rgb nose = s == Species::BAT ? Hex(0x3A2A44) : Hex(0xF27A9A);
                    Flat(cr, cx + 1, kHY + 5, 2.8, 2, nose);
                    GuestLook m = g;
                    Mouth(cr, m, f, kHY + 10);
                    // The two fangs hang from the closed smile and are left out when the mouth is
                    // open.
                    if (s == Species::BAT && !f.mouthOpen) {
                        Poly(cr, {{cx - 3, kHY + 8.5}, {cx - 1, kHY + 8.5}, {cx - 2, kHY + 12}}, kWhite);
                        Poly(cr, {{cx + 3, kHY + 8.5}, {cx + 5, kHY + 8.5}, {cx + 4, kHY + 12}}, kWhite);
                    }
                    if (s == Species::CAT) {
                        for (int side : {-1, 1}) {
                            cairo_new_path(cr);
                            Line(cr, cx + side * 9, kHY + 6, cx + side * 17, kHY + 4);
                            Line(cr, cx + side * 9, kHY + 8, cx + side * 17, kHY + 9);
                            Stroke(cr, Dark(fur) ? Hex(0x8A8A9A) : Hex(0x8A7A7A), 0.9);
                        }
                    }
                    Cheeks(cr, kHY + 7, 0.45);
                    break;
                }
                case Species::MOLE:
                    Oval(cr, cx + 4, kHY + 6, 6.5, 5, inner);
                    Mouth(cr, g, f, kHY + 15);
                    Cheeks(cr, kHY + 7, 0.4);
                    break;
                case Species::WALRUS: {
                    // Two whisker pads and a pair of tusks take the place of a mouth, so the
                    // walrus's face changes between poses in the eyes alone. The tusks reach y 73,
                    // past the chin at 70.
                    Oval(cr, cx - 4, kHY + 8, 7, 6, inner);
                    Oval(cr, cx + 5, kHY + 8, 7, 6, inner);
                    Flat(cr, cx + 1, kHY + 3, 3.5, 2.5, Hex(0x3A2A2A));
                    for (int side : {-1, 1})
                        Poly(cr,
                             {{cx + side * 4 - 2, kHY + 12}, {cx + side * 4 + 2, kHY + 12}, {cx + side * 4, kHY + 23}},
                             Hex(0xFBF6E8));
                    for (double dx : {-7.0, -4.0, 5.0, 8.0}) FillCircle(cr, cx + dx, kHY + 8, 0.8, Hex(0x5A4A3A));
                    break;
                }
                case Species::TURTLE:
                case Species::HEDGEHOG:
                    Flat(cr, cx + 9, kHY + 4, 2.6, 2, Hex(0x3A2A2A));
                    Mouth(cr, g, f, kHY + 10);
                    Cheeks(cr, kHY + 7, 0.45);
                    break;
                case Species::FOX:
                case Species::RACCOON: {
                    Flat(cr, cx + 2, kHY + 6, 3, 2.2, Hex(0x2A2A2A));
                    GuestLook m = g;
                    // The mouth lies on the muzzle, not on the fur, so the copy makes Mouth judge
                    // light or dark by the muzzle's colour.
                    m.skin = inner;
                    Mouth(cr, m, f, kHY + 11);
                    break;
                }
                case Species::GOAT:
                case Species::REINDEER:
                    Snout(cr, g, f, 9, 6.5, g.species == Species::REINDEER ? Hex(0xD8303A) : Hex(0xC88A8A));
                    if (g.extras & kBeard)
                        Poly(cr, {{cx - 3, kHY + 14}, {cx + 7, kHY + 14}, {cx + 2, kHY + 26}}, g.hair);
                    break;
                case Species::PANDA:
                    // Snout fills the muzzle with the second colour, which on a panda is that of
                    // its patches. Passing the head colour in both places keeps the muzzle
                    // matching the head, while the nose takes the patch colour.
                    Snout(cr, GuestLook{s, fur, fur}, f, 7, 5, g.skin2);
                    break;
                default:
                    Snout(cr, g, f, 9, 6.5, Hex(0x3A2A2A));
                    break;
            }
            break;
        }
        default: {
            // Birds.
            const Species s = g.species;
            if (s == Species::PENGUIN) {
                // Two overlapping patches form the penguin's face. EyePair counts on them when it
                // ignores the penguin's fur colour.
                Flat(cr, cx - 5, kHY + 3, 9, 11, inner);
                Flat(cr, cx + 5, kHY + 3, 9, 11, inner);
            }
            if (s == Species::SPARROW) Flat(cr, cx + 2, kHY + 8, 13, 8, inner);
            if (s == Species::OWL) {
                Flat(cr, cx - 6.5, kHY, 7, 7, inner);
                Flat(cr, cx + 6.5, kHY, 7, 7, inner);
            }
            if (s == Species::KIWI) Flat(cr, cx, kHY + 6, 12, 9, inner, 0.6);
            // The owl's eyes are larger than those of other birds, 3.2 against 2.6, to fill the
            // round discs laid beneath them.
            EyePair(cr, g, f, kHY - 1, 6.5, s == Species::OWL ? 3.2 : 2.6);
            Beak(cr, g, f);
            Cheeks(cr, kHY + 8, 0.4);
            if (g.extras & kGlasses) {
                cairo_new_path(cr);
                // Bird eyes are 2 units higher than human ones, at kHY - 1, so the lenses are
                // placed separately here.
                Circle(cr, cx - 6.5, kHY - 1, 5);
                Circle(cr, cx + 6.5, kHY - 1, 5);
                Stroke(cr, Hex(0x4A3A4A), 1.4);
            }
            break;
        }
    }
}

// ---- hats -----------------------------------------------------------------------------------------------------
// The upper half of a disc centred on (x, y), inked with an outline: a hat's crown.
void Dome(cairo_t* cr, double x, double y, double r, Rgb c) {
    // The given y is the flat lower edge, not the middle of the shape. Closing the path draws that
    // edge as a straight line.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Ink(cr, c);
}

void HatOf(cairo_t* cr, const GuestLook& g) {
    // Hats are placed relative to the top of the head, y 30 for most and 47 for the snowman, whose
    // head is centred at 64 with radius 17. Since every offset hangs on that one value, a hat
    // needs no special case per species. Head is painted earlier, so hats cover hair and the base
    // of ears.
    const Rgb c = g.hatColor;
    const double top = g.species == Species::SNOWMAN ? kHY - 3 : kHY - kHR;  // the top of the head
    const double x = kHX;
    switch (g.hat) {
        case Hat::NONE:
            break;
        case Hat::CAP:
            Dome(cr, x, top + 12, 19, c);
            // The peak extends to the right, the facing side; the captain's hat, the helmet and
            // the shako follow the same rule.
            Box(cr, x + 8, top + 8, 20, 5, 2.5, Darker(c, 0.15));
            FillCircle(cr, x, top - 6.5, 2.4, Lighter(c, 0.3));
            break;
        case Hat::CAPTAIN:
            Box(cr, x - 18, top + 2, 36, 11, 3, kWhite);
            Box(cr, x - 16, top + 10, 32, 6, 2, c);
            Box(cr, x + 4, top + 14, 18, 4, 2, Hex(0x1E1E24));
            FillCircle(cr, x + 2, top + 8, 3, g.accent);
            break;
        case Hat::BERET:
            Oval(cr, x - 2, top + 6, 21, 7, c, -0.18);
            Box(cr, x - 4, top - 4, 3, 5, 1.5, c);
            break;
        case Hat::STRAW:
            // The brim comes before the crown so that the crown hides its far middle part. The
            // ribbon is last and covers the seam. The top hat is built in the same order.
            Oval(cr, x, top + 10, 30, 5.5, c);
            Dome(cr, x, top + 9, 15, c);
            Box(cr, x - 15, top + 4, 30, 4, 1,
                g.species == Species::HUMAN && (g.extras & kPatches) ? Hex(0xD86A3A) : Hex(0xE2483D));
            break;
        case Hat::WITCH:
            cairo_new_path(cr);
            cairo_move_to(cr, x - 16, top + 8);
            cairo_curve_to(cr, x - 8, top - 4, x - 2, top - 14, x + 8, top - 24);
            cairo_curve_to(cr, x + 6, top - 12, x + 12, top - 2, x + 16, top + 8);
            cairo_close_path(cr);
            Ink(cr, c);
            Oval(cr, x, top + 9, 28, 5, c);
            Box(cr, x - 14, top + 1, 28, 5, 1, g.accent);
            break;
        case Hat::TOPHAT:
            Oval(cr, x, top + 7, 23, 4.5, c);
            Box(cr, x - 13, top - 16, 26, 23, 2, c);
            // A snowman's hat band picks up the accent colour, the same as its scarf and mittens.
            Box(cr, x - 13, top + 0, 26, 5, 0, g.species == Species::SNOWMAN ? g.accent : Hex(0xB8302A));
            break;
        case Hat::CROWN:
            cairo_new_path(cr);
            cairo_move_to(cr, x - 13, top + 6);
            cairo_line_to(cr, x - 14, top - 10);
            cairo_line_to(cr, x - 7, top - 2);
            cairo_line_to(cr, x, top - 13);
            cairo_line_to(cr, x + 7, top - 2);
            cairo_line_to(cr, x + 14, top - 10);
            cairo_line_to(cr, x + 13, top + 6);
            cairo_close_path(cr);
            Ink(cr, c);
            FillCircle(cr, x, top + 1, 2.4, Hex(0xE2483D));
            FillCircle(cr, x - 8, top + 2, 1.8, Hex(0x4A90D9));
            FillCircle(cr, x + 8, top + 2, 1.8, Hex(0x4DB85A));
            break;
        case Hat::HELMET:
        case Hat::HARDHAT:
            // Helmet and hard hat share this dome and differ in what is added: ridges and a front
            // peak for one, a full brim and a raised centre strip for the other.
            Dome(cr, x, top + 12, 20, c);
            if (g.hat == Hat::HELMET) {
                for (double dx : {-8.0, 0.0, 8.0}) Box(cr, x + dx - 1.5, top - 5, 3, 12, 1.5, Darker(c, 0.25));
                Box(cr, x + 12, top + 9, 14, 4, 2, Darker(c, 0.2));
            } else {
                Box(cr, x - 25, top + 9, 50, 5, 2.5, c);
                Box(cr, x - 3, top - 8, 6, 18, 3, Lighter(c, 0.25));
            }
            break;
        case Hat::FUNNEL:
            // Upside down: the wide end sits on the head, the spout points up.
            Poly(cr, {{x - 13, top + 8}, {x + 13, top + 8}, {x + 3, top - 9}, {x - 3, top - 9}}, c);
            Box(cr, x - 14, top + 5, 28, 5, 2, Darker(c, 0.15));
            Box(cr, x - 1.5, top - 18, 3, 10, 1, c);
            break;
        case Hat::MORTAR:
            Box(cr, x - 13, top - 1, 26, 9, 2, c);
            Poly(cr, {{x - 24, top - 2}, {x, top - 11}, {x + 24, top - 2}, {x, top + 5}}, c);
            cairo_new_path(cr);
            Line(cr, x, top - 3, x + 16, top + 3);
            Line(cr, x + 16, top + 3, x + 16, top + 12);
            Stroke(cr, Hex(0xFFD24A), 1.6);
            FillCircle(cr, x + 16, top + 13, 2.2, Hex(0xFFD24A));
            break;
        case Hat::TIARA:
            cairo_new_path(cr);
            cairo_move_to(cr, x - 11, top + 4);
            cairo_line_to(cr, x - 6, top - 2);
            cairo_line_to(cr, x - 3, top + 2);
            cairo_line_to(cr, x, top - 6);
            cairo_line_to(cr, x + 3, top + 2);
            cairo_line_to(cr, x + 6, top - 2);
            cairo_line_to(cr, x + 11, top + 4);
            cairo_close_path(cr);
            Ink(cr, c, 1.1);
            FillCircle(cr, x, top - 1, 1.6, Hex(0xF27AA8));
            break;
        case Hat::CHEF:
            Box(cr, x - 15, top - 2, 30, 9, 3, kWhite);
            cairo_new_path(cr);
            // The three puffs are inked as one path. The rectangle without an outline that follows
            // covers the lines at their lower edge, so they merge with the band.
            Circle(cr, x - 9, top - 8, 8);
            Circle(cr, x, top - 12, 9);
            Circle(cr, x + 9, top - 8, 8);
            Ink(cr, kWhite, 1.2);
            FillRoundedRect(cr, x - 14, top - 6, 28, 6, 2, kWhite);
            break;
        case Hat::SHAKO:
            Box(cr, x - 13, top - 18, 26, 25, 3, c);
            Box(cr, x - 13, top + 0, 26, 4, 0, g.accent);
            Box(cr, x - 13, top - 18, 26, 3, 0, g.accent);
            Box(cr, x + 2, top + 5, 18, 4, 2, Hex(0x1E1E24));
            Oval(cr, x - 2, top - 22, 4, 6, Hex(0xF4F4F4));
            break;
        case Hat::ELF:
        case Hat::NIGHTCAP: {
            // The elf hat and the nightcap are one shape, folded over to the right; just the band
            // and the bobble at the tip change colour.
            const Rgb band = g.hat == Hat::ELF ? Hex(0xD8303A) : kWhite;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 18, top + 8);
            cairo_curve_to(cr, x - 16, top - 10, x + 6, top - 16, x + 24, top - 4);
            cairo_curve_to(cr, x + 12, top - 6, x + 14, top + 2, x + 18, top + 8);
            cairo_close_path(cr);
            Ink(cr, c);
            Box(cr, x - 20, top + 4, 40, 7, 3.5, band);
            Disc(cr, x + 25, top - 3, 4.5, g.hat == Hat::ELF ? Hex(0xFFD24A) : kWhite);
            break;
        }
        case Hat::BOW: {
            // Turning the frame about the knot tilts both loops together. The bow sits right of
            // centre, above the face.
            Turned turned(cr, x + 10, top + 1, 0.3);
            Poly(cr, {{0, 0}, {-10, -7}, {-10, 7}}, c);
            Poly(cr, {{0, 0}, {10, -7}, {10, 7}}, c);
            Disc(cr, 0, 0, 3, Darker(c, 0.15));
            break;
        }
        case Hat::FLOWER:
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * M_PI / 5;
                Disc(cr, x + 12 + std::cos(a) * 4.5, top + 3 + std::sin(a) * 4.5, 3.6, kWhite);
            }
            Disc(cr, x + 12, top + 3, 3, c);
            break;
        case Hat::BANDANA:
            Box(cr, x - 20, top + 8, 40, 6, 3, c);
            // The knot's loose end points left, to the back of the head.
            Poly(cr, {{x - 19, top + 11}, {x - 28, top + 7}, {x - 26, top + 16}}, c);
            break;
        case Hat::BEANIE:
            Dome(cr, x, top + 10, 19, c);
            Box(cr, x - 20, top + 6, 40, 8, 3, Lighter(c, 0.2));
            Disc(cr, x, top - 9, 5, kWhite);
            break;
    }
}

// The positions are fixed in the design box, and Figure calls this after undoing its lift, so the
// stars hang still while the figure jumps or walks.
void Sparkles(cairo_t* cr, const GuestLook& g) {
    if (!(g.extras & kStars)) return;
    const std::pair<double, double> at[] = {{16, 52}, {84, 40}, {80, 84}};
    for (auto [x, y] : at) {
        cairo_new_path(cr);
        SparklePath(cr, x, y, 5.5);
        Ink(cr, Hex(0xFFD24A), 1);
    }
}

// Paints from back to front, so the call order decides what covers what. Cape and tail are behind
// the body, neckwear is over the torso and under the arms and chin, and the hat is on top. The
// pose is worked out once and shared by all parts that move.
void Figure(cairo_t* cr, const GuestLook& g, Pose pose) {
    const Frame f = FrameOf(pose);
    const bool floats = g.species == Species::GHOST;
    // The shadow stays on the ground and shrinks as the figure rises.
    const double rise = f.lift + f.bob + (floats ? 4 : 0);
    // The shadow is drawn before the lift is applied, which keeps it at y 126. Its half width is
    // 22 at rest and 22 - 8 * 0.6 = 17.2 in a jump.
    Flat(cr, 50, 126, 22 - rise * 0.6, 4.5, {0, 0, 0}, 0.15);
    cairo_save(cr);
    // A ghost hovers 4 units up and rises 2 more in the passing frames of its walk. With the bob
    // of 2 that makes 8, against 4 in the frames between, a floating motion in place of steps.
    cairo_translate(cr, 0, -(f.lift + f.bob) - (floats ? 4 + (pose == Pose::WALK2 || pose == Pose::WALK4 ? 2 : 0) : 0));
    Cape(cr, g);
    Tail(cr, g);
    BackHair(cr, g);
    Legs(cr, g, f);
    Torso(cr, g);
    NeckThings(cr, g);
    Arm(cr, g, false, f);
    Arm(cr, g, true, f);
    Head(cr, g, f);
    HatOf(cr, g);
    cairo_restore(cr);
    Sparkles(cr, g);
}

}  // namespace

const std::vector<PoseInfo>& GuestPoses() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The suffixes become part of frame names, so renaming one changes which frame a
    // user of that name finds.
    static const std::vector<PoseInfo> poses = {
        {Pose::IDLE, ""},        {Pose::BLINK, "_blink"}, {Pose::WALK1, "_walk1"},     {Pose::WALK2, "_walk2"},
        {Pose::WALK3, "_walk3"}, {Pose::WALK4, "_walk4"}, {Pose::GREET, "_greet"},     {Pose::JUMP, "_jump"},
        {Pose::HAPPY, "_happy"}, {Pose::PAY, "_pay"},     {Pose::ACTION1, "_action1"}, {Pose::ACTION2, "_action2"},
    };
    return poses;
}

void DrawGuest(cairo_t* cr, const GuestLook& look, Pose pose, double w, double h) {
    cairo_save(cr);
    // A 200 x 260 target scales by 2 both ways. Width and height scale separately, so a target of
    // other proportions than 100 to 130 stretches the figure. The save and restore leave the
    // caller's transform as it was.
    cairo_scale(cr, w / 100.0, h / 130.0);
    Figure(cr, look, pose);
    cairo_restore(cr);
}

void DrawGuestSilhouette(cairo_t* cr, const GuestLook& look, Rgb color, double w, double h) {
    // Draws the figure into a temporary layer and then uses just that layer's opacity as a stencil
    // for one colour. Outlines, eyes and clothes thus all merge. The ground shadow is mostly
    // transparent and comes out as a faint tint.
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_scale(cr, w / 100.0, h / 130.0);
    GuestLook plain = look;
    // Stars float apart from the body and would turn into loose blobs of colour around it. The
    // flag is cleared on a copy, as the caller's look is const.
    plain.extras &= ~unsigned(kStars);
    Figure(cr, plain, Pose::IDLE);
    // This restore must come before the group is popped, because cairo expects saves made inside a
    // group to be closed inside it.
    cairo_restore(cr);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    // The colour is set after the pop, which brings back the drawing state from before the group;
    // a colour set inside it would be lost.
    SetColor(cr, color);
    cairo_mask(cr, shape);
    // cairo_pop_group hands the pattern over to the caller, so it has to be released here or each
    // silhouette would leak a layer.
    cairo_pattern_destroy(shape);
    // A question mark on the head.
    cairo_save(cr);
    // The earlier scale ended with its restore, so it is applied again to place the mark in design
    // units.
    cairo_scale(cr, w / 100.0, h / 130.0);
    // Follows the snowman's lower head, using the same centre as in Head.
    const double hy = look.species == Species::SNOWMAN ? kHY + 14 : kHY;
    CenteredText(cr, "?", kHX, hy + 1, 16, Font::ROUNDED);
    Fill(cr, Lighter(color, 0.55));
    cairo_restore(cr);
}

}  // namespace artgen

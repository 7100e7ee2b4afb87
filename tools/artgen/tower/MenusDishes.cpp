// The menu pictures: one recognisable dish per menu, chosen by the words of its English name (the tables carry no
// dish column) and falling back on the restaurant's signature dish.
#include <string>

#include "tower/MenusParts.h"
#include "tower/TowerArt.h"

namespace artgen {

namespace {
using namespace dish;

// Colours shared between dishes: kCrust, for instance, paints the tart shell, the pie crust and
// the croutons, so a change here moves them together. Several dishes type the same value inline
// instead; 0xFFD24A is kCheese, yet Galette, FonduePot and Raclette spell it out and would not
// follow a change made here.
const Rgb kWhite = Hex(0xFFFFFF), kCream = Hex(0xFFF3D6), kBowl = Hex(0xF4F1EA), kRed = Hex(0xE2483D),
          kGreen = Hex(0x5DB54C), kLeaf = Hex(0x3E9A45), kYolk = Hex(0xFFC928), kCrust = Hex(0xE3A14E),
          kChoco = Hex(0x6B3A22), kBerry = Hex(0xE8364F), kPink = Hex(0xF6A5C0), kRice = Hex(0xFBFAF4),
          kNori = Hex(0x24362B), kSalmon = Hex(0xF7925A), kMeat = Hex(0xA2512E), kWood = Hex(0xB9824F),
          kBamboo = Hex(0xD9B26A), kCheese = Hex(0xFFD24A), kNoodle = Hex(0xF5DA8C);

// A plain substring test, not a whole-word one: "roll" is found in "rolls" and "tea" would be
// found in "steamed". It is also case-sensitive, so the name has to be lower-cased before it gets
// here, which DrawDish does once for the whole lookup.
bool Has(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

// ---- noodles and soups ----------------------------------------------------------------------------------------
struct BowlStyle {
    // The defaults are a finished dish in themselves: Signature passes {} for the noodle cuisine
    // and gets this red bowl with brown broth and greens. ByName starts from the same defaults and
    // overrides fields, so a changed default shows up wherever a rule leaves that field alone.
    Rgb bowl = Hex(0xD8433A), broth = Hex(0xC98A4B);
    bool egg = false, greens = true, beef = false, pork = false, corn = false, naruto = false, chili = false,
         carrot = false;
};

// Paints from back to front, as the other dishes do: body, rim and broth, noodles, toppings,
// chopsticks. A topping moved above the BowlTop call would vanish under the broth. Coordinates are
// those DrawDish sets up: the origin is the middle of the picture, 1 is its full size and y grows
// downwards, so a dish should stay roughly within -0.5 to 0.5.
void NoodleBowl(cairo_t* cr, const BowlStyle& s) {
    Steam(cr, 0, -0.2, 0.22);
    BowlBody(cr, -0.04, 0.44, 0.38, s.bowl);
    // A white band round the bowl, as noodle bowls have.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.42, 0.06);
    cairo_curve_to(cr, -0.3, 0.13, 0.3, 0.13, 0.42, 0.06);
    Stroke(cr, Lighter(s.bowl, 0.75), 0.035);
    BowlTop(cr, -0.04, 0.44, Lighter(s.bowl, 0.15), s.broth);
    for (int i = 0; i < 5; ++i) {
        // Five strands centred from -0.26 to 0.26 in steps of 0.13. Each one is 0.11 wide, from x
        // - 0.05 to x + 0.06, so neighbours leave a small gap where the broth shows.
        double x = -0.26 + i * 0.13;
        Curve(cr, x - 0.05, -0.02, x - 0.02, -0.1, x + 0.04, 0.02, x + 0.06, -0.06, kNoodle, 0.03);
    }
    // Beef and pork share the two slices and differ in colour. With both flags set the beef colour
    // wins, while the pale streak of the pork is still added.
    if (s.beef || s.pork) {
        Rgb meat = s.beef ? kMeat : Hex(0xE8B28C);
        Oval(cr, -0.2, -0.08, 0.1, 0.05, meat, -0.2);
        Oval(cr, -0.08, -0.1, 0.09, 0.045, meat, 0.2);
        if (s.pork) Blob(cr, -0.2, -0.09, 0.06, 0.02, Hex(0xF7E1CF), -0.2);
    }
    if (s.egg) {
        Oval(cr, 0.18, -0.07, 0.085, 0.06, kWhite);
        Blob(cr, 0.18, -0.065, 0.045, 0.032, Hex(0xFFA11A));
    }
    if (s.naruto) {
        Oval(cr, 0.05, -0.11, 0.06, 0.035, kWhite);
        Curve(cr, 0.03, -0.11, 0.05, -0.13, 0.08, -0.11, 0.05, -0.1, kPink, 0.012);
    }
    if (s.corn) {
        Dots(cr, {{0.04, -0.02}, {0.08, -0.01}, {0.06, 0.01}, {0.1, 0.01}, {0.02, 0.0}}, 0.02, kYolk);
    }
    if (s.chili) Dots(cr, {{-0.3, -0.04}, {0.28, 0.0}, {0.12, 0.02}, {-0.04, 0.02}}, 0.018, Hex(0xB81E14));
    if (s.carrot) Dots(cr, {{-0.25, -0.03}, {0.22, -0.02}, {0.05, 0.02}, {-0.08, -0.1}}, 0.025, Hex(0xF08A24));
    if (s.greens) {
        Poly(cr, {{0.26, -0.12}, {0.34, -0.08}, {0.28, -0.03}}, kGreen);
        Dots(cr, {{-0.02, -0.04}, {0.02, -0.06}, {-0.06, -0.02}, {0.3, -0.05}}, 0.015, kGreen);
    }
    // Chopsticks across the rim.
    cairo_new_path(cr);
    // Both sticks go into one path and one stroke. The second move_to starts a separate segment,
    // so no line joins the end of the first stick to the start of the second.
    cairo_move_to(cr, 0.05, -0.36);
    cairo_line_to(cr, 0.46, -0.03);
    cairo_move_to(cr, 0.12, -0.4);
    cairo_line_to(cr, 0.49, -0.09);
    Stroke(cr, Hex(0x8A5A33), 0.03);
}

// One plate serves two dishes. The heap and its strands are common to both, the strands being a
// darker shade of the heap's colour, so they follow if that colour is changed. The flag then picks
// the noodle colour and one of two separate sets of toppings.
void NoodlePlate(cairo_t* cr, bool fried) {
    Plate(cr, 0.16, 0.46);
    Rgb noodle = fried ? Hex(0xC98B3E) : Hex(0xF2E3B0);
    cairo_new_path(cr);
    Ellipse(cr, 0, 0.06, 0.32, 0.16);
    Ink(cr, noodle);
    for (int i = 0; i < 6; ++i) {
        double x = -0.24 + i * 0.095;
        Curve(cr, x, 0.12, x + 0.05, 0.0, x - 0.03, -0.02, x + 0.04, -0.06, Darker(noodle, 0.18), 0.02);
    }
    if (fried) {
        Dots(cr, {{-0.12, -0.02}, {0.05, -0.05}, {0.15, 0.04}, {-0.02, 0.09}, {0.2, -0.02}}, 0.025, Hex(0xF7E6A8));
        Poly(cr, {{-0.25, 0.0}, {-0.15, -0.04}, {-0.18, 0.04}}, kGreen);
        Poly(cr, {{0.1, 0.1}, {0.22, 0.06}, {0.18, 0.13}}, Hex(0xE0522E));
    } else {
        Blob(cr, 0.02, -0.02, 0.15, 0.06, Hex(0xC9935A));
        // Four cucumber-like sticks at x = -0.2, -0.09, 0.02 and 0.13. The i % 2 term drops the
        // second and fourth by 0.02 so that their tops do not form a straight line.
        for (int i = 0; i < 4; ++i) Box(cr, -0.2 + i * 0.11, -0.12 + (i % 2) * 0.02, 0.03, 0.1, 0.01, kGreen);
        Dots(cr, {{-0.05, -0.03}, {0.06, -0.01}, {0.0, 0.0}, {0.1, -0.04}}, 0.01, kWhite);
    }
}

void RiceRolls(cairo_t* cr) {
    Plate(cr, 0.14, 0.46);
    // The rolls lie at y = -0.06, 0.03 and 0.12, each 0.03 further right than the one above. A
    // roll is 0.1 high but the step is 0.09, so each overlaps the one before by 0.01 and they read
    // as a stack instead of three loose bars.
    for (int i = 0; i < 3; ++i) {
        double y = -0.06 + i * 0.09;
        Box(cr, -0.3 + i * 0.03, y - 0.05, 0.56, 0.1, 0.05, Hex(0xF8F6F0));
        Blob(cr, -0.1, y, 0.16, 0.02, Hex(0xF2C9B5));
    }
    Curve(cr, -0.28, 0.18, -0.1, 0.12, 0.1, 0.24, 0.3, 0.16, Hex(0x7A4321), 0.04);
    Dots(cr, {{-0.15, -0.1}, {0.05, -0.12}, {0.2, -0.02}}, 0.018, kGreen);
}

// The defaults give a red soup in a pale bowl, which Signature draws through {} for the soup
// cuisine. The flags are independent of one another: SoupBowl tests them one by one, and later
// toppings are painted over earlier ones.
struct SoupStyle {
    Rgb bowl = Hex(0xF2EFE8), soup = Hex(0xD9452E);
    bool swirl = false, cheese = false, clams = false, croutons = false;
};

// The soup surface has to be down before any topping. The two green dots at the end do not depend
// on a flag, so each soup gets them, including the cheese-topped one, where they lie on the
// cheese.
void SoupBowl(cairo_t* cr, const SoupStyle& s) {
    Steam(cr, 0, -0.14, 0.2);
    BowlBody(cr, 0.0, 0.42, 0.32, s.bowl);
    BowlTop(cr, 0.0, 0.42, Lighter(s.bowl, 0.1), s.soup);
    if (s.cheese) {
        cairo_new_path(cr);
        // The melted lid runs along the far rim from left to right and returns along the near side
        // in two sagging curves. The dip at (0.1, 0.1) is where the cheese hangs lowest. The last
        // curve ends on the starting point, so the outline closes by itself.
        cairo_move_to(cr, -0.4, 0.0);
        cairo_curve_to(cr, -0.35, -0.14, 0.35, -0.14, 0.4, 0.0);
        cairo_curve_to(cr, 0.3, 0.08, 0.2, -0.01, 0.1, 0.1);
        cairo_curve_to(cr, 0.0, 0.02, -0.2, 0.1, -0.4, 0.0);
        Ink(cr, Hex(0xF4C24E));
        Dots(cr, {{-0.15, -0.05}, {0.1, -0.07}, {0.22, -0.02}}, 0.03, Hex(0xC97A26));
    }
    if (s.swirl) Curve(cr, -0.18, 0.0, -0.05, -0.1, 0.12, 0.08, 0.18, -0.03, kWhite, 0.035);
    if (s.clams) {
        for (double x : {-0.2, 0.04, 0.22}) {
            Poly(cr, {{x - 0.06, 0.02}, {x, -0.06}, {x + 0.06, 0.02}}, Hex(0xE8D6C2));
        }
        Dots(cr, {{-0.08, -0.03}, {0.13, 0.03}, {-0.28, 0.02}}, 0.025, Hex(0xF3E2B5));
    }
    if (s.croutons) {
        Box(cr, -0.16, -0.06, 0.07, 0.06, 0.01, kCrust);
        Box(cr, 0.1, -0.03, 0.07, 0.06, 0.01, kCrust);
    }
    Dots(cr, {{0.05, -0.06}, {0.09, -0.04}}, 0.016, kGreen);
}

void StewPot(cairo_t* cr) {
    Steam(cr, 0, -0.22, 0.2);
    Shadow(cr, 0.4, 0.4);
    // The handles are painted before the pot so that its body hides their inner ends: the left one
    // reaches to -0.38 and the pot begins at -0.4, and the right side mirrors this. Painted
    // afterwards they would sit on top of the pot wall.
    Box(cr, -0.48, -0.06, 0.1, 0.06, 0.03, Hex(0x3E4650));
    Box(cr, 0.38, -0.06, 0.1, 0.06, 0.03, Hex(0x3E4650));
    Box(cr, -0.4, -0.1, 0.8, 0.48, 0.1, Hex(0x5B6470));
    Oval(cr, 0, -0.1, 0.4, 0.1, Hex(0x6E7885));
    Blob(cr, 0, -0.09, 0.34, 0.075, Hex(0x9A4A24));
    Dots(cr, {{-0.18, -0.1}, {0.12, -0.08}}, 0.04, Hex(0xF08A24));
    Dots(cr, {{-0.02, -0.11}, {0.24, -0.1}}, 0.035, Hex(0xE8C27A));
    Dots(cr, {{-0.26, -0.08}, {0.05, -0.07}}, 0.025, kGreen);
    // The ladle.
    cairo_new_path(cr);
    // The handle starts at (0.1, -0.1), inside the stew surface, and rises out of the pot. It
    // comes last because it has to cross the far rim and the pieces of vegetable.
    cairo_move_to(cr, 0.1, -0.1);
    cairo_line_to(cr, 0.32, -0.44);
    Stroke(cr, Hex(0xC7CDD4), 0.04);
}

// ---- bakery and sweets ---------------------------------------------------------------------------------------
void Croissant(cairo_t* cr) {
    Shadow(cr, 0.26, 0.42);
    const double xs[] = {-0.34, -0.18, 0.0, 0.18, 0.34};
    const double ws[] = {0.12, 0.15, 0.18, 0.15, 0.12};
    // The order runs from the two tips to the middle, so that each inner segment overlaps its
    // outer neighbour and the centre one lies on top. A plain 0 to 4 loop would stack the right
    // half the wrong way round.
    for (int i : {0, 4, 1, 3, 2}) {
        double y = i == 2 ? -0.02 : (i == 1 || i == 3 ? 0.04 : 0.12);
        // The height shrinks with distance from the middle: 0.18 at the centre, but 0.18 - 0.34 *
        // 0.2 = 0.112 at the tips. The last argument is taken from xs[i], so it changes sign
        // across the centre and the two halves mirror each other.
        Oval(cr, xs[i], y, ws[i], 0.18 - std::abs(xs[i]) * 0.2, i == 2 ? Hex(0xE9A545) : Hex(0xDE9238), xs[i] * 1.2);
        Highlight(cr, xs[i] - 0.03, y - 0.07, 0.04, 0.02, xs[i]);
    }
}

void CinnamonRoll(cairo_t* cr) {
    Plate(cr, 0.22, 0.44);
    Oval(cr, 0, 0.02, 0.32, 0.22, Hex(0xD58E48));
    cairo_new_path(cr);
    for (int i = 0; i < 60; ++i) {
        // A spiral from the middle outwards: after 60 points the angle is 59 * 0.28 = 16.5
        // radians, a little over two and a half turns, and the radius has grown from 0.015 to
        // about 0.298. With the 0.7 squash in y it stays within the 0.32 by 0.22 bun. More points
        // or a larger step would run the line off the dough.
        double a = i * 0.28, r = 0.015 + i * 0.0048;
        // The first point has to open the path and the rest extend it, so the function itself is
        // chosen by i: cairo_move_to at 0, cairo_line_to from then on. YuleLog uses the same form.
        double x = std::cos(a) * r, y = 0.02 + std::sin(a) * r * 0.7;
        (i ? cairo_line_to : cairo_move_to)(cr, x, y);
    }
    Stroke(cr, Hex(0x8C4F24), 0.03);
    Curve(cr, -0.22, -0.08, -0.08, 0.05, 0.06, -0.14, 0.22, 0.0, kWhite, 0.05);
    Curve(cr, -0.12, 0.12, 0.0, 0.02, 0.1, 0.16, 0.2, 0.1, kWhite, 0.04);
}

void Loaf(cairo_t* cr) {
    Shadow(cr, 0.3, 0.44);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.42, 0.26);
    cairo_curve_to(cr, -0.5, -0.2, 0.5, -0.2, 0.42, 0.26);
    cairo_close_path(cr);
    Ink(cr, Hex(0xC7853F));
    for (double x : {-0.2, 0.0, 0.2})
        Curve(cr, x - 0.08, 0.02, x - 0.02, -0.08, x + 0.02, -0.06, x + 0.08, -0.14, Hex(0xF3D9A4), 0.04);
    Dots(cr, {{-0.3, 0.1}, {0.28, 0.14}, {0.1, 0.18}, {-0.1, 0.2}}, 0.012, kWhite);
}

// The dome is one curve closed by a straight base. A cubic with both control points at -0.3 and
// both ends at 0.2 only climbs three quarters of the way, to 0.25 * 0.2 - 0.75 * 0.3 = -0.175. The
// split and the seeds are placed around that height, so they must move if the dome changes.
void Bun(cairo_t* cr, bool white) {
    Plate(cr, 0.24, 0.42);
    Rgb dough = white ? Hex(0xFBF6EC) : Hex(0xD88E48);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.32, 0.2);
    cairo_curve_to(cr, -0.36, -0.3, 0.36, -0.3, 0.32, 0.2);
    cairo_close_path(cr);
    Ink(cr, dough);
    if (white) {
        // A split top showing the red roast filling.
        Poly(cr, {{-0.1, -0.1}, {0.0, -0.2}, {0.1, -0.1}, {0.0, -0.03}}, Hex(0xB8352A));
    } else {
        Highlight(cr, -0.1, -0.1, 0.1, 0.05);
        Dots(cr, {{-0.04, -0.16}, {0.02, -0.15}, {0.06, -0.17}, {-0.01, -0.18}}, 0.012, Hex(0x3A2418));
    }
}

// The shell goes down first with its fluting, then the pale rim oval covers its open upper edge,
// and the filling lies inside the rim. The flag picks both the filling colour and the topping:
// cream dabs and a lemon for true, mixed fruit for false.
void Tart(cairo_t* cr, bool lemon) {
    Shadow(cr, 0.3, 0.44);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.44, -0.02);
    cairo_line_to(cr, -0.36, 0.24);
    cairo_curve_to(cr, -0.2, 0.32, 0.2, 0.32, 0.36, 0.24);
    cairo_line_to(cr, 0.44, -0.02);
    cairo_close_path(cr);
    Ink(cr, kCrust);
    // Seven flutes at x = -0.33 to 0.33. The four points of each curve share one x, which makes it
    // a straight vertical line.
    for (int i = -3; i <= 3; ++i)
        Curve(cr, i * 0.11, 0.05, i * 0.11, 0.12, i * 0.11, 0.18, i * 0.11, 0.26, Darker(kCrust, 0.15), 0.015);
    Oval(cr, 0, -0.02, 0.44, 0.12, Hex(0xF2B660));
    Blob(cr, 0, -0.03, 0.38, 0.095, lemon ? Hex(0xFFE14D) : kCream);
    if (lemon) {
        Oval(cr, 0.1, -0.06, 0.07, 0.04, Hex(0xFFF6DD));
        Oval(cr, -0.14, -0.02, 0.06, 0.035, Hex(0xFFF6DD));
        Oval(cr, 0.0, -0.12, 0.07, 0.05, Hex(0xFFE14D));
        Curve(cr, -0.04, -0.12, 0.0, -0.16, 0.04, -0.12, 0.0, -0.1, Hex(0xF5C518), 0.012);
    } else {
        Oval(cr, -0.2, -0.04, 0.07, 0.05, kBerry);
        Oval(cr, 0.18, -0.02, 0.07, 0.05, Hex(0xF28C1E));
        Oval(cr, 0.0, -0.08, 0.06, 0.045, Hex(0x8DC63F));
        Dots(cr, {{-0.06, 0.0}, {0.06, 0.01}, {0.28, -0.06}, {-0.3, -0.02}}, 0.03, Hex(0x4B3A9E));
    }
}

struct ConeStyle {
    // Colours are listed from the bottom scoop upwards, and their number sets the size of the
    // whole cone. The default single scoop is what Signature draws through {}.
    std::vector<Rgb> scoops{Hex(0xFFF3C4)};
    bool chips = false, cherry = false;
};

// Draws a dome of radius r whose lower edge melts into drips. The path goes over the top from left
// to right, then returns along the bottom. The crown lies about 0.825 r above y, which matters
// when something is to sit on top. Cone, Sundae and BananaSplit all build on this shape.
void Scoop(cairo_t* cr, double x, double y, double r, Rgb c, bool chips) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - r, y + r * 0.3);
    cairo_curve_to(cr, x - r * 1.1, y - r * 1.2, x + r * 1.1, y - r * 1.2, x + r, y + r * 0.3);
    for (int i = 0; i < 4; ++i) {
        // Each drip is r / 2 wide and drawn from right to left. The centres a fall at x + 0.75r, x
        // + 0.25r, x - 0.25r and x - 0.75r, and each curve ends 0.25r further left, so the last
        // one ends at x - r, where the dome began. A different number of drips needs a different
        // divisor.
        double a = x + r - (i + 0.5) * r / 2;
        cairo_curve_to(cr, a + r * 0.2, y + r * 0.55, a - r * 0.2, y + r * 0.55, a - r * 0.25, y + r * 0.3);
    }
    cairo_close_path(cr);
    Ink(cr, c);
    Highlight(cr, x - r * 0.35, y - r * 0.4, r * 0.22, r * 0.12);
    if (chips) Dots(cr, {{x - r * 0.3, y}, {x + r * 0.3, y - r * 0.3}, {x + r * 0.1, y + r * 0.15}}, r * 0.09, kChoco);
}

// Draws the cone, then its waffle lines, then the scoops from the bottom up so that each one
// overlaps the one below, and the cherry last. The callers here build cones of one or seven
// scoops, and the layout has one set of measures for each of those two cases.
void Cone(cairo_t* cr, const ConeStyle& s) {
    const int n = int(s.scoops.size());
    // More than three scoops switch to a small radius and a lower cone mouth so that the tower
    // fits. Seven scoops of 0.09 at a step of 0.95 * 0.09 put the top centre at 0.14 - 6 * 0.0855
    // = -0.373, still inside the picture. With the large radius the seventh would be far outside
    // it.
    const double r = n > 3 ? 0.09 : 0.2, baseY = n > 3 ? 0.14 : -0.02;
    // The mouth follows the scoop size: half is 0.16 + 0.04 = 0.2 for the large scoop and 0.072 +
    // 0.04 = 0.112 for the small one, so the bottom scoop always covers roughly the width of the
    // cone.
    const double half = 0.16 * (r / 0.2) + 0.04, tip = n > 3 ? 0.48 : 0.46;
    Poly(cr, {{-half, baseY + 0.04}, {0.0, tip}, {half, baseY + 0.04}}, Hex(0xE3A452));
    // The waffle lines, kept inside the cone.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -half, baseY + 0.04);
    cairo_line_to(cr, 0.0, tip);
    cairo_line_to(cr, half, baseY + 0.04);
    cairo_close_path(cr);
    // The clip uses the same triangle as the filled cone, so the waffle lines may overshoot
    // freely. The two shapes must stay equal. The restore after the loop lifts the clip again;
    // without it the scoops, which lie mostly outside the triangle, would be cut away.
    cairo_clip(cr);
    // The offsets reach twice the half width on both sides because the lines slant: one that
    // starts outside the mouth still crosses the cone further down. The clip removes the rest.
    // Each pass draws one line leaning each way, which gives the lattice.
    for (int i = -4; i <= 4; ++i) {
        const double x = i * half * 0.5;
        Curve(cr, x - 0.12, baseY, x - 0.04, baseY + 0.16, x + 0.04, baseY + 0.3, x + 0.12, baseY + 0.46, Hex(0xB87A34),
              0.012);
        Curve(cr, x + 0.12, baseY, x + 0.04, baseY + 0.16, x - 0.04, baseY + 0.3, x - 0.12, baseY + 0.46, Hex(0xB87A34),
              0.012);
    }
    cairo_restore(cr);
    for (int i = 0; i < n; ++i) {
        // In a tower the scoops step 0.03 to the left and right in turn, starting on the left, so
        // that it looks precariously stacked. One to three scoops stay on the axis.
        double x = n > 3 ? (i % 2 ? 0.03 : -0.03) : 0;
        Scoop(cr, x, baseY - i * r * (n > 3 ? 0.95 : 1.15), r, s.scoops[size_t(i)], s.chips);
    }
    if (s.cherry) {
        // Finds the top scoop's centre with the same step as the scoop loop, 0.95 or 1.15 times r,
        // and goes 0.9 r above it. For one large scoop that is -0.02 - 0.18 = -0.2. If the spacing
        // changes in the loop it has to change here too, or the cherry will float or sink.
        double top = baseY - (n - 1) * r * (n > 3 ? 0.95 : 1.15) - r * 0.9;
        Curve(cr, 0, top, 0.02, top - 0.06, 0.06, top - 0.1, 0.08, top - 0.12, Hex(0x4F7A2A), 0.015);
        Oval(cr, 0, top, 0.05, 0.05, kBerry);
    }
}

// The glass is painted before the ice cream, and the two outer scoops before the middle one, which
// sits higher and laps over both. The sauce, the cherry and its stalk come after all three scoops
// because they rest on them.
void Sundae(cairo_t* cr) {
    Shadow(cr, 0.44, 0.22);
    Poly(cr, {{-0.16, 0.42}, {0.16, 0.42}, {0.04, 0.34}, {0.04, 0.24}, {-0.04, 0.24}, {-0.04, 0.34}}, Hex(0xD9EEF5));
    cairo_new_path(cr);
    cairo_move_to(cr, -0.34, -0.04);
    cairo_curve_to(cr, -0.3, 0.24, 0.3, 0.24, 0.34, -0.04);
    cairo_close_path(cr);
    Ink(cr, Hex(0xE3F3F8));
    Blob(cr, 0, 0.08, 0.24, 0.09, Hex(0xF7A8B8), 0, 0.8);
    Scoop(cr, -0.13, -0.06, 0.14, Hex(0xF7B6C7), false);
    Scoop(cr, 0.13, -0.06, 0.14, Hex(0xFFF3C4), false);
    Scoop(cr, 0, -0.18, 0.15, Hex(0xF28EA6), false);
    Curve(cr, -0.12, -0.22, -0.05, -0.12, 0.05, -0.26, 0.12, -0.14, Hex(0xC21E3A), 0.035);
    Oval(cr, 0.0, -0.34, 0.05, 0.05, kBerry);
    Curve(cr, 0.0, -0.38, 0.02, -0.42, 0.05, -0.44, 0.08, -0.45, Hex(0x4F7A2A), 0.015);
}

// The banana is a single thick curve along the inside of the dish, partly hidden by the scoops
// painted after it. The cherries share the x positions of the three scoops, so the two sets have
// to be moved together.
void BananaSplit(cairo_t* cr) {
    Shadow(cr, 0.3, 0.46);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.48, 0.0);
    cairo_curve_to(cr, -0.4, 0.3, 0.4, 0.3, 0.48, 0.0);
    cairo_close_path(cr);
    Ink(cr, Hex(0xD9EEF5));
    Curve(cr, -0.44, 0.02, -0.2, 0.14, 0.2, 0.14, 0.44, 0.02, Hex(0xF7DC5A), 0.07);
    Scoop(cr, -0.22, -0.04, 0.12, Hex(0xF7B6C7), false);
    Scoop(cr, 0.0, -0.06, 0.13, Hex(0xFFF3C4), false);
    Scoop(cr, 0.22, -0.04, 0.12, Hex(0x8A5232), false);
    for (double x : {-0.22, 0.0, 0.22}) Oval(cr, x, -0.18, 0.035, 0.035, kBerry);
}

// The filling shows along the open edge and the topping is a drizzle across the fold; they are
// separate colours so that a rule can contrast them. The fruit and banana flags add to either and
// do not exclude each other.
void Crepe(cairo_t* cr, Rgb filling, Rgb topping, bool fruit, bool banana) {
    Plate(cr, 0.2, 0.46);
    // A crêpe folded into a quarter, filling showing at the open edge.
    Poly(cr, {{-0.36, 0.16}, {0.32, 0.16}, {-0.2, -0.32}}, Hex(0xF0C06C));
    Curve(cr, -0.3, 0.15, -0.05, 0.05, 0.15, 0.12, 0.3, 0.15, filling, 0.06);
    Curve(cr, -0.25, -0.14, -0.1, -0.02, 0.05, -0.06, 0.2, 0.04, Darker(Hex(0xF0C06C), 0.12), 0.015);
    Dots(cr, {{-0.2, -0.05}, {-0.05, 0.05}, {0.1, 0.08}, {-0.15, 0.1}}, 0.014, Hex(0xD39A48));
    if (fruit) {
        Oval(cr, 0.12, -0.04, 0.07, 0.06, kBerry, 0.4);
        Oval(cr, 0.24, 0.02, 0.06, 0.05, kBerry, -0.3);
        Blob(cr, 0.12, -0.06, 0.025, 0.012, Hex(0x3E9A45));
    }
    if (banana) {
        for (double x : {0.08, 0.2}) {
            Oval(cr, x, 0.0, 0.055, 0.04, Hex(0xFFF1A8));
        }
    }
    Curve(cr, -0.2, -0.16, -0.1, -0.2, 0.0, -0.12, 0.12, -0.18, topping, 0.04);
}

void Galette(cairo_t* cr) {
    Plate(cr, 0.18, 0.46);
    // Five layers from the outside in, each smaller than the one beneath: buckwheat pancake, ham,
    // cheese, egg white and yolk. Their order is what keeps the inner ones visible.
    Box(cr, -0.3, -0.2, 0.6, 0.42, 0.04, Hex(0x9C6330));
    Box(cr, -0.2, -0.12, 0.4, 0.26, 0.02, Hex(0xF2A6A0));
    Blob(cr, 0, 0.0, 0.13, 0.1, Hex(0xFFD24A));
    Oval(cr, 0, 0.0, 0.09, 0.07, kWhite);
    Blob(cr, 0, 0.0, 0.045, 0.04, Hex(0xFFA11A));
}

void CrepeCake(cairo_t* cr) {
    Plate(cr, 0.28, 0.44);
    // A wedge cut from the layered cake.
    for (int i = 0; i < 9; ++i) {
        // Nine layers climb from y = 0.2 by 0.045 each. The last starts at 0.2 - 8 * 0.045 = -0.16
        // and ends 0.04 higher at -0.2, exactly where the top surface below is drawn. Changing the
        // count or the step means moving that surface too. Even layers are pancake and odd ones
        // cream, so the stack begins and ends with pancake.
        double y = 0.2 - i * 0.045;
        Poly(cr, {{-0.34, y}, {0.28, y}, {0.34, y - 0.04}, {-0.22, y - 0.04}}, i % 2 ? kCream : Hex(0xF1C373));
    }
    Poly(cr, {{-0.22, -0.2}, {0.34, -0.2}, {0.14, -0.3}, {-0.36, -0.27}}, Hex(0xE9A545));
    Blob(cr, 0.0, -0.25, 0.12, 0.03, Hex(0xFFFFFF), 0, 0.7);
}

void Macarons(cairo_t* cr) {
    Shadow(cr, 0.36, 0.46);
    Box(cr, -0.46, -0.1, 0.92, 0.42, 0.05, Hex(0xF6D6E2));
    Box(cr, -0.4, -0.06, 0.8, 0.3, 0.04, Hex(0xFFF7FA));
    const Rgb colors[] = {Hex(0xF69AB8), Hex(0xA8D86E), Hex(0xFFD45E), Hex(0xB99AE0), Hex(0x8ED3F0), Hex(0xF7A35C)};
    for (int i = 0; i < 6; ++i) {
        // Two rows of three: i % 3 gives the column at -0.31, 0 or 0.31, and the integer division
        // i / 3 gives the row, at y = -0.03 or 0.11. Each macaron is a lower shell, a strip of
        // cream and an upper shell, painted in that order so that the cream shows only between the
        // two.
        double x = -0.31 + (i % 3) * 0.31, y = 0.02 + (i / 3) * 0.14 - 0.05;
        Oval(cr, x, y + 0.02, 0.11, 0.045, colors[i]);
        Blob(cr, x, y - 0.005, 0.1, 0.015, kCream);
        Oval(cr, x, y - 0.03, 0.11, 0.045, colors[i]);
    }
    // The ribbon on the lid leaning behind.
    Box(cr, -0.46, -0.36, 0.92, 0.22, 0.05, Hex(0xF0B8CB));
    Box(cr, -0.05, -0.36, 0.1, 0.22, 0.0, Hex(0xE0527A));
}

void CakeSlice(cairo_t* cr, Rgb sponge, Rgb cream, bool berries) {
    Plate(cr, 0.3, 0.44);
    // The whole side is filled with cream first and the two sponge bands are laid over it, so the
    // cream layers are simply what the bands leave free. The berry strip from 0.03 to 0.07 fits in
    // the gap between the bands, which runs from 0.02 to 0.08.
    Poly(cr, {{-0.36, 0.24}, {0.3, 0.24}, {0.3, -0.12}, {-0.36, -0.12}}, cream);
    Box(cr, -0.36, 0.08, 0.66, 0.1, 0.0, sponge);
    Box(cr, -0.36, -0.06, 0.66, 0.08, 0.0, sponge);
    if (berries) Box(cr, -0.36, 0.03, 0.66, 0.04, 0.0, kBerry);
    Poly(cr, {{-0.36, -0.12}, {0.3, -0.12}, {0.4, -0.2}, {-0.2, -0.2}}, Lighter(cream, 0.3));
    if (berries) {
        for (double x : {-0.2, 0.0, 0.2}) {
            Blob(cr, x, -0.2, 0.055, 0.03, kWhite);
            Oval(cr, x, -0.26, 0.045, 0.05, kBerry);
        }
    }
}

void Eclair(cairo_t* cr) {
    Plate(cr, 0.18, 0.46);
    Box(cr, -0.4, -0.06, 0.8, 0.2, 0.1, Hex(0xE2A24E));
    Box(cr, -0.38, -0.1, 0.76, 0.12, 0.06, kChoco);
    Curve(cr, -0.3, -0.06, -0.1, -0.08, 0.1, -0.04, 0.3, -0.07, Hex(0xF2EDE4), 0.02);
    Highlight(cr, -0.2, -0.07, 0.1, 0.02, 0);
}

void LayerCake(cairo_t* cr) {
    Shadow(cr, 0.42, 0.42);
    Box(cr, -0.42, 0.34, 0.84, 0.06, 0.03, Hex(0xD8DEE5));
    Box(cr, -0.34, 0.04, 0.68, 0.32, 0.04, Hex(0xFFF0F5));
    Box(cr, -0.24, -0.22, 0.48, 0.28, 0.04, Hex(0xFFE1EA));
    for (double y : {0.05, -0.21}) {
        // The sign of y tells the two tiers apart: the lower one at 0.05 gets half width 0.34, the
        // upper one at -0.21 gets 0.24. These are half the widths of the two boxes above, so the
        // icing ends flush with the tier.
        double w = y > 0 ? 0.34 : 0.24;
        cairo_new_path(cr);
        for (int i = 0; i <= 8; ++i) {
            // The icing is eight swags of width w / 4, running from -w to w. On the lower tier
            // each is 0.085 wide. Both control points lie 0.06 below the line, which makes each
            // swag hang down.
            double x = -w + i * w / 4;
            if (i == 0) cairo_move_to(cr, x, y);
            if (i < 8) cairo_curve_to(cr, x, y + 0.06, x + w / 4, y + 0.06, x + w / 4, y);
        }
        Stroke(cr, Hex(0xF28EA6), 0.025);
    }
    Box(cr, -0.34, 0.22, 0.68, 0.05, 0.0, Hex(0xE0527A));
    // The bow of the ribbon.
    Oval(cr, -0.08, 0.24, 0.07, 0.045, Hex(0xE0527A), 0.3);
    Oval(cr, 0.08, 0.24, 0.07, 0.045, Hex(0xE0527A), -0.3);
    Oval(cr, 0, 0.245, 0.03, 0.03, Hex(0xC23A62));
    for (double x : {-0.12, 0.0, 0.12}) {
        Box(cr, x - 0.015, -0.36, 0.03, 0.14, 0.01, Hex(0x8ED3F0));
        Oval(cr, x, -0.39, 0.018, 0.03, Hex(0xFFC928));
    }
}

void Scones(cairo_t* cr) {
    Plate(cr, 0.22, 0.46);
    // Each scone is one rounded box with a paler band across its middle to suggest the split. The
    // toppings and the spot of jam are painted after both, the left scone getting jam and the
    // right one cream.
    for (double x : {-0.18, 0.16}) {
        Box(cr, x - 0.15, -0.12, 0.3, 0.28, 0.08, Hex(0xE7B26A));
        Box(cr, x - 0.15, -0.02, 0.3, 0.05, 0.0, Hex(0xF6DFB0));
    }
    Blob(cr, -0.18, -0.12, 0.1, 0.04, kBerry);
    Blob(cr, 0.16, -0.12, 0.1, 0.04, kWhite);
    Oval(cr, 0.34, 0.12, 0.09, 0.06, Hex(0xB8203A));
}

void Sandwiches(cairo_t* cr) {
    Plate(cr, 0.22, 0.46);
    for (int i = 0; i < 3; ++i) {
        double x = -0.24 + i * 0.24;
        Poly(cr, {{x - 0.14, 0.14}, {x + 0.14, 0.14}, {x, -0.18}}, Hex(0xFFF4DC));
        Curve(cr, x - 0.12, 0.08, x - 0.04, 0.06, x + 0.04, 0.1, x + 0.12, 0.08, Hex(0x8BC34A), 0.035);
    }
}

// The spout goes down before the body so that the body oval covers its root at x = 0.26; the oval
// reaches to 0.32. The lid and knob are a darker shade of the body colour passed in, so any colour
// gives a matching pot.
void Teapot(cairo_t* cr, Rgb body) {
    Shadow(cr, 0.36, 0.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.26, 0.08);
    cairo_curve_to(cr, 0.36, 0.0, 0.4, -0.08, 0.48, -0.16);
    cairo_line_to(cr, 0.48, -0.1);
    cairo_curve_to(cr, 0.42, 0.06, 0.36, 0.16, 0.26, 0.2);
    cairo_close_path(cr);
    Ink(cr, body);
    Curve(cr, -0.3, -0.06, -0.48, -0.02, -0.46, 0.2, -0.28, 0.2, body, 0.05);
    Oval(cr, 0, 0.1, 0.32, 0.26, body);
    Highlight(cr, -0.14, 0.0, 0.08, 0.05);
    Box(cr, -0.2, -0.16, 0.4, 0.06, 0.03, Darker(body, 0.1));
    Oval(cr, 0, -0.2, 0.06, 0.04, Darker(body, 0.1));
    Curve(cr, -0.24, 0.14, -0.1, 0.2, 0.1, 0.2, 0.24, 0.14, kWhite, 0.02);
}

// Works from the saucer up: saucer, handle, cup, rim and finally the tea inside the rim. The
// handle has to come before the cup, whose side covers the handle's ends. The lemon slice is last,
// as it straddles the rim.
void TeaCup(cairo_t* cr, Rgb tea, bool lemon) {
    Steam(cr, -0.02, -0.2, 0.18);
    Oval(cr, 0, 0.3, 0.42, 0.11, kWhite);
    Curve(cr, 0.26, -0.04, 0.46, -0.04, 0.44, 0.16, 0.24, 0.16, kWhite, 0.05);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.32, -0.08);
    cairo_curve_to(cr, -0.3, 0.3, 0.3, 0.3, 0.32, -0.08);
    cairo_close_path(cr);
    Ink(cr, kWhite);
    Curve(cr, -0.28, 0.06, -0.1, 0.12, 0.1, 0.12, 0.28, 0.06, Hex(0x7FB6E0), 0.025);
    Oval(cr, 0, -0.08, 0.32, 0.07, kWhite);
    Blob(cr, 0, -0.075, 0.28, 0.05, tea);
    if (lemon) {
        Oval(cr, 0.2, -0.14, 0.1, 0.1, Hex(0xFFE14D));
        Oval(cr, 0.2, -0.14, 0.07, 0.07, Hex(0xFFF4A0));
        // Both control points are the middle of the slice, so this is a straight line from -0.21
        // to -0.07. That is the full height of the inner oval, whose radius is 0.07 around -0.14.
        Curve(cr, 0.2, -0.21, 0.2, -0.14, 0.2, -0.14, 0.2, -0.07, Hex(0xFFE14D), 0.01);
    }
}

void TieredStand(cairo_t* cr) {
    Shadow(cr, 0.44, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.46);
    cairo_line_to(cr, 0, 0.4);
    Stroke(cr, Hex(0xD4A537), 0.035);
    // The plates are listed from the bottom up and get smaller as they rise. The pole is already
    // painted, so each plate covers it where they cross. The loop index also decides what lies on
    // the plate: sandwiches on the lowest, scones in the middle, macarons on top.
    const double ys[] = {0.36, 0.08, -0.2};
    const double rs[] = {0.42, 0.34, 0.26};
    for (int i = 0; i < 3; ++i) {
        Oval(cr, 0, ys[i], rs[i], 0.06, kWhite);
        double y = ys[i] - 0.06;
        if (i == 0) {
            Poly(cr, {{-0.3, y + 0.02}, {-0.08, y + 0.02}, {-0.19, y - 0.12}}, Hex(0xFFF4DC));
            Poly(cr, {{0.08, y + 0.02}, {0.3, y + 0.02}, {0.19, y - 0.12}}, Hex(0xFFF4DC));
        } else if (i == 1) {
            Box(cr, -0.24, y - 0.08, 0.16, 0.1, 0.04, Hex(0xE7B26A));
            Box(cr, 0.08, y - 0.08, 0.16, 0.1, 0.04, Hex(0xE7B26A));
        } else {
            Oval(cr, -0.1, y - 0.02, 0.06, 0.05, kPink);
            Oval(cr, 0.1, y - 0.02, 0.06, 0.05, Hex(0xA8D86E));
        }
    }
    Oval(cr, 0, -0.47, 0.04, 0.04, Hex(0xD4A537));
}

// ---- Mexican ---------------------------------------------------------------------------------------------------
void Taco(cairo_t* cr, bool fish) {
    Plate(cr, 0.26, 0.46);
    // The filling spills over the folded shell.
    cairo_new_path(cr);
    // Angles grow clockwise on the screen because y points down, so pi to 2 pi passes over the top
    // and gives the upper half of the circle. Closing the path adds the flat base. This is the
    // back of the shell, and the filling is painted over it.
    cairo_arc(cr, 0, 0.14, 0.36, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Ink(cr, Hex(0xF4CF6A));
    Blob(cr, -0.18, -0.14, 0.1, 0.07, kGreen);
    Blob(cr, 0.16, -0.15, 0.1, 0.06, fish ? Hex(0xE9A548) : Hex(0xC27A43));
    Blob(cr, 0.0, -0.18, 0.12, 0.06, fish ? Hex(0xF2B54E) : Hex(0xB26B38));
    Dots(cr, {{-0.06, -0.22}, {0.1, -0.22}, {-0.2, -0.2}}, 0.03, fish ? Hex(0xB7A6E8) : kRed);
    Dots(cr, {{0.04, -0.26}, {-0.12, -0.24}}, 0.022, kWhite);
    cairo_new_path(cr);
    // The front of the shell is a band 0.08 thick: out along radius 0.36, back along radius 0.28.
    // The way back needs cairo_arc_negative; a plain cairo_arc from 1.96 pi to 1.04 pi would carry
    // on clockwise round the bottom and fill a quite different shape.
    cairo_arc(cr, 0, 0.14, 0.36, M_PI * 1.04, M_PI * 1.96);
    cairo_arc_negative(cr, 0, 0.14, 0.28, M_PI * 1.96, M_PI * 1.04);
    cairo_close_path(cr);
    Ink(cr, Hex(0xF1C35A));
    Oval(cr, 0.3, 0.1, 0.07, 0.04, Hex(0x9ACD32));
}

void Quesadilla(cairo_t* cr) {
    Plate(cr, 0.18, 0.46);
    for (int i = 0; i < 3; ++i) {
        // The middle wedge is turned upside down by multiplying its y values by -1, so that the
        // three wedges interlock. The cheese line uses the same factor and therefore stays on the
        // wide edge of its own wedge.
        double x = -0.26 + i * 0.26, flip = i % 2 ? -1 : 1;
        Poly(cr, {{x - 0.16, 0.08 * flip}, {x + 0.16, 0.08 * flip}, {x, -0.16 * flip}}, Hex(0xF0C36A));
        Curve(cr, x - 0.13, 0.08 * flip, x - 0.04, 0.1 * flip, x + 0.04, 0.06 * flip, x + 0.13, 0.08 * flip,
              Hex(0xFFD84A), 0.04);
    }
    Dots(cr, {{-0.2, -0.02}, {0.06, 0.02}, {0.28, -0.04}}, 0.015, Hex(0xA8642E));
}

void Burrito(cairo_t* cr) {
    Plate(cr, 0.2, 0.46);
    Box(cr, -0.4, -0.14, 0.74, 0.3, 0.15, Hex(0xF1D08A));
    // The cut end sits exactly on the right edge of the wrap, at -0.4 + 0.74 = 0.34, and the
    // filling oval, rice and tomato are set inside it. If the wrap's length changes, these have to
    // move along with it.
    Oval(cr, 0.34, 0.01, 0.09, 0.15, Hex(0xF6E0A8));
    Blob(cr, 0.34, 0.01, 0.065, 0.11, Hex(0x8A5232));
    Dots(cr, {{0.32, -0.06}, {0.36, 0.04}}, 0.02, Hex(0xFBFAF4));
    Dots(cr, {{0.35, -0.02}, {0.31, 0.08}}, 0.018, kRed);
    for (double x : {-0.22, -0.04, 0.14})
        Curve(cr, x, -0.12, x + 0.03, -0.02, x - 0.02, 0.06, x + 0.02, 0.14, Hex(0xD9B36A), 0.015);
}

void FiestaPlatter(cairo_t* cr) {
    Plate(cr, 0.2, 0.48, Hex(0xF6C43E));
    // Reuses the full Taco and Burrito drawings at a smaller scale. Each has its own save and
    // restore, so the second translation counts from the platter's centre and not from the taco's.
    // At 0.55 the taco's plate, 0.46 to each side, spans about -0.41 to 0.09.
    cairo_save(cr);
    cairo_translate(cr, -0.16, -0.04);
    cairo_scale(cr, 0.55, 0.55);
    Taco(cr, false);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.18, 0.0);
    cairo_scale(cr, 0.5, 0.5);
    Burrito(cr);
    cairo_restore(cr);
    Oval(cr, 0.0, 0.2, 0.1, 0.05, Hex(0x8DC63F));
    for (double x : {-0.3, 0.3}) Poly(cr, {{x - 0.06, 0.22}, {x + 0.06, 0.22}, {x, 0.12}}, Hex(0xF4CF6A));
    // A little flag.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.0, -0.2);
    cairo_line_to(cr, 0.0, -0.46);
    Stroke(cr, Hex(0x8A5A33), 0.02);
    Poly(cr, {{0.0, -0.46}, {0.16, -0.41}, {0.0, -0.36}}, kRed);
}

// ---- sushi -----------------------------------------------------------------------------------------------------
void NigiriAt(cairo_t* cr, double x, double y, double s, Rgb fish) {
    Box(cr, x - 0.2 * s, y - 0.04 * s, 0.4 * s, 0.16 * s, 0.07 * s, kRice);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.24 * s, y);
    cairo_curve_to(cr, x - 0.2 * s, y - 0.16 * s, x + 0.2 * s, y - 0.16 * s, x + 0.26 * s, y - 0.02 * s);
    cairo_curve_to(cr, x + 0.1 * s, y + 0.03 * s, x - 0.1 * s, y + 0.03 * s, x - 0.24 * s, y);
    Ink(cr, fish);
    for (int i = -1; i <= 1; ++i)
        Curve(cr, x + i * 0.08 * s - 0.03 * s, y - 0.02 * s, x + i * 0.08 * s, y - 0.07 * s, x + i * 0.08 * s,
              y - 0.07 * s, x + i * 0.08 * s + 0.03 * s, y - 0.11 * s, Lighter(fish, 0.5), 0.02);
}

// Builds an upright cylinder out of flat shapes: a lower oval, a box for the side and an upper
// oval, all in seaweed. The box spans y - 0.2r to y + 0.3r, the centres of the two ovals, so the
// outline has no gaps. The rice and the filling then lie on the upper oval.
void MakiAt(cairo_t* cr, double x, double y, double r, Rgb center, bool tail) {
    Oval(cr, x, y + r * 0.3, r, r * 0.5, kNori);
    Box(cr, x - r, y - r * 0.2, 2 * r, r * 0.5, 0.0, kNori);
    Oval(cr, x, y - r * 0.2, r, r * 0.5, kNori);
    Blob(cr, x, y - r * 0.2, r * 0.82, r * 0.4, kRice);
    Blob(cr, x, y - r * 0.2, r * 0.35, r * 0.18, center);
    if (tail) Poly(cr, {{x, y - r * 0.3}, {x + r * 0.3, y - r * 1.1}, {x + r * 0.45, y - r * 0.95}}, Hex(0xF2623A));
}

void Nigiri(cairo_t* cr) {
    Shadow(cr, 0.3, 0.44);
    Box(cr, -0.46, 0.12, 0.92, 0.16, 0.03, Hex(0x2F2F38));
    NigiriAt(cr, -0.2, 0.0, 0.95, kSalmon);
    NigiriAt(cr, 0.2, 0.02, 0.95, kSalmon);
    Oval(cr, 0.38, -0.16, 0.05, 0.04, Hex(0x9ACD32));
}

void Maki(cairo_t* cr, bool tempura) {
    Shadow(cr, 0.32, 0.44);
    Box(cr, -0.46, 0.16, 0.92, 0.14, 0.03, kWood);
    const double xs[] = {-0.28, 0.0, 0.28};
    // The two kinds share only the shadow and the board. Plain rolls come from MakiAt, get a slice
    // of ginger and leave here; the tempura kind has its rice on the outside and is therefore
    // built up by hand below.
    if (!tempura) {
        for (double x : xs) MakiAt(cr, x, 0.0, 0.13, Hex(0x7CC35A), false);
        Oval(cr, -0.36, -0.26, 0.06, 0.04, Hex(0xF5B6A0));
        return;
    }
    // Inside-out rolls, rice and sesame outside, a crisp shrimp tail out of each and a stripe of sauce.
    for (double x : xs) {
        // The shrimp tail comes first so that the roll hides its lower point. The layers then
        // repeat the cylinder idea of MakiAt with the colours turned round: rice for the body, a
        // ring of seaweed inside it and the filling in the middle.
        Poly(cr, {{x, -0.04}, {x + 0.06, -0.3}, {x + 0.14, -0.26}}, Hex(0xF2623A));
        Oval(cr, x, 0.06, 0.14, 0.08, kRice);
        Box(cr, x - 0.14, -0.04, 0.28, 0.1, 0.0, kRice);
        Oval(cr, x, -0.04, 0.14, 0.07, kRice);
        Blob(cr, x, -0.04, 0.1, 0.045, kNori);
        Blob(cr, x, -0.04, 0.06, 0.03, Hex(0xF2C25A));
        Dots(cr, {{x - 0.08, 0.04}, {x + 0.06, 0.08}, {x, 0.02}, {x + 0.1, 0.0}}, 0.008, Hex(0x3A2418));
    }
    Curve(cr, -0.4, -0.1, -0.2, -0.16, 0.1, -0.04, 0.4, -0.12, Hex(0xE8703A), 0.025);
}

void HandRoll(cairo_t* cr) {
    Shadow(cr, 0.42, 0.22);
    Poly(cr, {{-0.3, -0.24}, {0.3, -0.3}, {0.06, 0.44}}, kNori);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.3, -0.24);
    // The rice mound uses the two upper corners of the seaweed cone, (-0.3, -0.24) and (0.3,
    // -0.3), as its ends, so that it sits in the mouth without a gap. Both shapes need the same
    // corners.
    cairo_curve_to(cr, -0.2, -0.4, 0.2, -0.44, 0.3, -0.3);
    cairo_close_path(cr);
    Ink(cr, kRice);
    Blob(cr, -0.02, -0.32, 0.14, 0.07, Hex(0xD8394A));
    Poly(cr, {{0.14, -0.36}, {0.26, -0.48}, {0.24, -0.32}}, kGreen);
    Box(cr, -0.18, -0.14, 0.4, 0.06, 0.0, Hex(0x3E5A48));
}

void SushiBoard(cairo_t* cr) {
    Shadow(cr, 0.36, 0.48);
    Box(cr, -0.48, 0.0, 0.96, 0.3, 0.04, kWood);
    Box(cr, -0.42, 0.28, 0.08, 0.08, 0.0, Darker(kWood, 0.2));
    Box(cr, 0.34, 0.28, 0.08, 0.08, 0.0, Darker(kWood, 0.2));
    NigiriAt(cr, -0.26, -0.02, 0.6, kSalmon);
    NigiriAt(cr, 0.0, -0.02, 0.6, Hex(0xD8394A));
    NigiriAt(cr, 0.26, -0.02, 0.6, Hex(0xFFE39A));
    MakiAt(cr, -0.24, 0.16, 0.08, Hex(0x7CC35A), false);
    MakiAt(cr, -0.04, 0.16, 0.08, Hex(0xD8394A), false);
    MakiAt(cr, 0.16, 0.16, 0.08, Hex(0xF2A24A), false);
    Oval(cr, 0.34, 0.15, 0.05, 0.04, Hex(0x9ACD32));
}

// ---- pizza -----------------------------------------------------------------------------------------------------
void Pizza(cairo_t* cr, const std::string& n) {
    Shadow(cr, 0.34, 0.46);
    Oval(cr, 0, 0.08, 0.46, 0.28, Hex(0xC7853F));
    Blob(cr, 0, 0.06, 0.44, 0.26, Hex(0xE3A14E));
    const bool four = Has(n, "cheese"), plain = !four;
    Blob(cr, 0, 0.06, 0.38, 0.22, four ? Hex(0xFFD86A) : Hex(0xD9452E));
    if (plain) {
        // Only the first point spells out std::pair. It fixes the element type of the list, and
        // the bare braces after it convert to that type; with bare braces alone this would not
        // compile. Keep the first pair's numbers as doubles, since writing 0 for 0.0 would make
        // the type an integer one. Other dishes use the same form.
        for (auto [x, y] : {std::pair{-0.2, 0.02}, {0.12, -0.05}, {0.05, 0.14}, {-0.05, -0.06}, {0.24, 0.08}})
            Blob(cr, x, y, 0.07, 0.045, Hex(0xFFF2C6));
    } else {
        const Rgb cheeses[] = {Hex(0xFFE89A), Hex(0xFFC94A), Hex(0xFFF4D0), Hex(0xF5B63A)};
        for (int i = 0; i < 4; ++i) Blob(cr, -0.2 + i * 0.13, i % 2 ? 0.12 : -0.01, 0.08, 0.05, cheeses[i]);
    }
    for (int i = 0; i < 4; ++i) {
        // Four lines through the centre, an eighth of a turn apart, make eight slices. The end
        // points use 0.4 across and 0.24 down, so the cuts follow the flattened shape of the
        // pizza. They are drawn before the toppings, which therefore lie across them.
        double a = i * M_PI / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, -std::cos(a) * 0.4, 0.06 - std::sin(a) * 0.24);
        cairo_line_to(cr, std::cos(a) * 0.4, 0.06 + std::sin(a) * 0.24);
        Stroke(cr, Hex(0xB8732F), 0.01, 0.6);
    }
    if (Has(n, "basil") || Has(n, "tomato")) {
        for (auto [x, y] : {std::pair{-0.14, 0.08}, {0.16, 0.02}, {0.0, -0.06}, {0.04, 0.16}})
            Oval(cr, x, y, 0.05, 0.03, kLeaf, 0.5);
        for (auto [x, y] : {std::pair{-0.26, -0.04}, {0.28, 0.14}}) Oval(cr, x, y, 0.05, 0.035, Hex(0xE0392B));
    }
    if (Has(n, "mushroom")) {
        for (auto [x, y] : {std::pair{-0.18, 0.08}, {0.14, 0.0}, {0.0, -0.08}, {0.08, 0.16}, {-0.28, -0.03}}) {
            Oval(cr, x, y, 0.055, 0.035, Hex(0xC9A27A));
            Box(cr, x - 0.015, y, 0.03, 0.04, 0.01, Hex(0xEBD9C0));
        }
    }
    if (Has(n, "veggie") || Has(n, "supreme")) {
        for (auto [x, y] : {std::pair{-0.16, 0.1}, {0.2, 0.0}, {0.04, -0.08}})
            Curve(cr, x - 0.05, y, x - 0.02, y - 0.04, x + 0.02, y - 0.04, x + 0.05, y, kGreen, 0.025);
        for (auto [x, y] : {std::pair{-0.02, 0.12}, {0.26, 0.12}, {-0.26, 0.0}}) {
            // The olives are stroked and not filled, so the hole in each ring shows whatever lies
            // beneath it.
            cairo_new_path(cr);
            Circle(cr, x, y, 0.03);
            Stroke(cr, Hex(0x2A2A2A), 0.018);
        }
    }
    if (Has(n, "supreme")) {
        for (auto [x, y] : {std::pair{-0.1, -0.02}, {0.12, 0.1}, {0.3, 0.04}, {-0.22, 0.14}, {0.06, -0.12}})
            Oval(cr, x, y, 0.045, 0.03, Hex(0xB8302A));
    }
}

// ---- dumplings and dim sum ---------------------------------------------------------------------------------------
void DumplingAt(cairo_t* cr, double x, double y, double s, Rgb dough, bool browned) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.18 * s, y + 0.06 * s);
    cairo_curve_to(cr, x - 0.18 * s, y - 0.16 * s, x + 0.18 * s, y - 0.16 * s, x + 0.18 * s, y + 0.06 * s);
    cairo_curve_to(cr, x + 0.1 * s, y + 0.1 * s, x - 0.1 * s, y + 0.1 * s, x - 0.18 * s, y + 0.06 * s);
    Ink(cr, dough);
    // The pleats fan out downwards. They start at multiples of 0.05 s and end at multiples of
    // 0.065 s, so the outermost runs from 0.1 s to 0.13 s while the middle one stays upright.
    for (int i = -2; i <= 2; ++i)
        Curve(cr, x + i * 0.05 * s, y - 0.1 * s, x + i * 0.055 * s, y - 0.06 * s, x + i * 0.06 * s, y - 0.04 * s,
              x + i * 0.065 * s, y - 0.01 * s, Darker(dough, 0.14), 0.012);
    if (browned) Blob(cr, x, y + 0.07 * s, 0.15 * s, 0.03 * s, Hex(0xB8742E));
}

void Dumplings(cairo_t* cr, Rgb dough, bool browned) {
    Plate(cr, 0.18, 0.46);
    DumplingAt(cr, -0.22, 0.1, 1.0, dough, browned);
    DumplingAt(cr, 0.22, 0.1, 1.0, dough, browned);
    // The third dumpling is a little larger and painted last, so it laps over the two at its
    // sides. Its half width of 0.189 reaches past their inner edges at 0.04 from the centre line.
    DumplingAt(cr, 0.0, 0.02, 1.05, dough, browned);
    Oval(cr, 0.34, -0.12, 0.08, 0.04, Hex(0x4A2A1A));
}

// Draws one basket with its middle at y, a half width of rx and a height of h. Two lines at a
// third and two thirds of the height suggest the woven bands. The lid measures are multiples of h,
// so it keeps its proportions when the basket is resized.
void Steamer(cairo_t* cr, double y, double rx, double h, bool lid) {
    Box(cr, -rx, y - h / 2, 2 * rx, h, 0.04, kBamboo);
    for (int i = 1; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -rx, y - h / 2 + i * h / 3);
        cairo_line_to(cr, rx, y - h / 2 + i * h / 3);
        Stroke(cr, Darker(kBamboo, 0.2), 0.012);
    }
    if (lid) {
        cairo_new_path(cr);
        cairo_move_to(cr, -rx, y - h / 2);
        // The control points lie 1.4 h above the basket's middle, but the curve itself tops out at
        // 0.25 * 0.5 h + 0.75 * 1.4 h = 1.175 h. The middle rib begins just under that, at 1.15 h.
        cairo_curve_to(cr, -rx * 0.8, y - h * 1.4, rx * 0.8, y - h * 1.4, rx, y - h / 2);
        cairo_close_path(cr);
        Ink(cr, Lighter(kBamboo, 0.1));
        for (int i = -2; i <= 2; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * rx * 0.3, y - h * 1.15);
            cairo_line_to(cr, i * rx * 0.38, y - h / 2);
            Stroke(cr, Darker(kBamboo, 0.15), 0.01);
        }
    }
}

// An opened steamer seen from the front, with three pieces on a leaf. With siuMai set, the pieces
// are open-topped cups in fixed colours, and both dough and open have no effect. Otherwise dough
// colours the dumplings, and open adds a pink filling that shows through.
void SteamerWith(cairo_t* cr, Rgb dough, bool open, bool siuMai) {
    Shadow(cr, 0.36, 0.46);
    Box(cr, -0.44, 0.0, 0.88, 0.32, 0.05, kBamboo);
    Curve(cr, -0.44, 0.16, -0.2, 0.16, 0.2, 0.16, 0.44, 0.16, Darker(kBamboo, 0.2), 0.012);
    Oval(cr, 0, 0.0, 0.44, 0.12, Lighter(kBamboo, 0.15));
    Blob(cr, 0, 0.0, 0.38, 0.095, Hex(0xC5D89A));
    const double xs[] = {-0.2, 0.2, 0.0};
    const double ys[] = {0.0, 0.0, -0.06};
    for (int i = 0; i < 3; ++i) {
        if (siuMai) {
            Box(cr, xs[i] - 0.1, ys[i] - 0.12, 0.2, 0.16, 0.04, Hex(0xF5D46A));
            Oval(cr, xs[i], ys[i] - 0.12, 0.1, 0.035, Hex(0xF0C2A0));
            Oval(cr, xs[i], ys[i] - 0.13, 0.03, 0.02, Hex(0xF28C1E));
        } else {
            DumplingAt(cr, xs[i], ys[i], 0.9, dough, false);
            if (open) Blob(cr, xs[i], ys[i] - 0.03, 0.06, 0.03, Hex(0xF4A09A), 0, 0.7);
        }
    }
    Steam(cr, 0, -0.2, 0.2);
}

void SteamerTower(cairo_t* cr) {
    Shadow(cr, 0.42, 0.42);
    // Three baskets from the bottom up, 0.2 apart and 0.18 high, so a gap of 0.02 stays between
    // them. Each is slightly narrower than the one below, and only the top one has a lid.
    Steamer(cr, 0.3, 0.4, 0.18, false);
    Steamer(cr, 0.1, 0.38, 0.18, false);
    Steamer(cr, -0.1, 0.36, 0.18, true);
    Steam(cr, 0, -0.3, 0.16);
    DumplingAt(cr, 0.3, 0.36, 0.6, Hex(0xF8F3EA), false);
}

// ---- curry -----------------------------------------------------------------------------------------------------
void CurryBowl(cairo_t* cr, Rgb curry, bool chicken, bool veg) {
    Steam(cr, 0, -0.14, 0.18);
    BowlBody(cr, 0.0, 0.42, 0.3, Hex(0xC9A24A));
    BowlTop(cr, 0.0, 0.42, Hex(0xE3C05E), curry);
    if (chicken) {
        for (auto [x, y] : {std::pair{-0.18, -0.02}, {0.08, -0.05}, {0.2, 0.03}})
            Box(cr, x - 0.05, y - 0.04, 0.1, 0.07, 0.03, Hex(0xF0A86A));
    }
    if (veg) {
        Dots(cr, {{-0.2, 0.0}, {0.16, -0.04}}, 0.035, Hex(0xF08A24));
        Dots(cr, {{0.0, 0.02}, {-0.06, -0.06}}, 0.03, Hex(0x8BC34A));
    }
    Curve(cr, -0.12, 0.04, -0.04, -0.04, 0.06, 0.06, 0.14, -0.02, Hex(0xFFF6E6), 0.03);
    Dots(cr, {{0.02, -0.06}, {0.06, -0.08}}, 0.016, kLeaf);
}

void Naan(cairo_t* cr) {
    Shadow(cr, 0.3, 0.44);
    cairo_new_path(cr);
    // Two curves form the whole bread, and the second ends where the first began, so the shape
    // needs no explicit close. The charred spots come next and the herbs last, on top of them.
    cairo_move_to(cr, -0.4, 0.2);
    cairo_curve_to(cr, -0.46, -0.1, -0.1, -0.38, 0.3, -0.3);
    cairo_curve_to(cr, 0.5, -0.1, 0.36, 0.3, -0.4, 0.2);
    Ink(cr, Hex(0xF2D49A));
    for (auto [x, y] : {std::pair{-0.2, 0.0}, {0.05, -0.15}, {0.2, 0.02}, {-0.05, 0.1}, {0.18, -0.2}})
        Blob(cr, x, y, 0.06, 0.04, Hex(0xB8742E), 0.4);
    Dots(cr, {{-0.12, -0.06}, {0.1, -0.06}, {0.0, 0.02}, {0.26, -0.1}}, 0.018, kLeaf);
}

void Thali(cairo_t* cr) {
    Shadow(cr, 0.34, 0.5);
    Oval(cr, 0, 0.06, 0.5, 0.3, Hex(0xC7CDD4));
    Blob(cr, 0, 0.06, 0.44, 0.25, Hex(0xDCE1E6));
    // The colours and the two position arrays belong together by index: entry i of each describes
    // one small dish. A further dish needs a new entry in all three as well as a higher loop
    // limit.
    const Rgb c[] = {Hex(0xE07A2A), Hex(0xF2C53D), Hex(0x7A9A3A), Hex(0xF2EAD8)};
    const double px[] = {-0.26, -0.06, 0.14, 0.3};
    const double py[] = {-0.04, -0.12, -0.1, 0.02};
    for (int i = 0; i < 4; ++i) {
        Oval(cr, px[i], py[i], 0.1, 0.05, Hex(0xB0B8C0));
        Blob(cr, px[i], py[i], 0.08, 0.035, c[i]);
    }
    Blob(cr, 0.02, 0.14, 0.16, 0.08, kRice);
    Poly(cr, {{-0.36, 0.2}, {-0.14, 0.1}, {-0.1, 0.24}}, Hex(0xF2D49A));
}

// ---- grill -----------------------------------------------------------------------------------------------------
void Corn(cairo_t* cr) {
    Shadow(cr, 0.3, 0.44);
    cairo_save(cr);
    // A negative angle turns the cob anticlockwise on screen, raising its right end by about 20
    // degrees. Husk, kernels and char marks are drawn as if the cob lay level, and the matrix
    // tilts them together. The shadow is painted before the save, so it stays flat on the ground.
    cairo_rotate(cr, -0.35);
    Poly(cr, {{-0.38, 0.0}, {-0.48, -0.16}, {-0.28, -0.04}}, kGreen);
    Poly(cr, {{-0.38, 0.0}, {-0.5, 0.12}, {-0.28, 0.06}}, kLeaf);
    Box(cr, -0.36, -0.13, 0.74, 0.26, 0.13, Hex(0xFFC93A));
    // Eight columns by three rows of kernels, from x = -0.28 to 0.315 and y = -0.07 to 0.07. The
    // dark bars have to follow this loop, because they are char marks lying across the kernels.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 3; ++j) Blob(cr, -0.28 + i * 0.085, -0.07 + j * 0.07, 0.03, 0.026, Hex(0xFFE07A));
    for (double x : {-0.16, 0.06, 0.24}) Box(cr, x, -0.13, 0.04, 0.26, 0.02, Hex(0x5A3A20));
    cairo_restore(cr);
}

void Skewers(cairo_t* cr) {
    Shadow(cr, 0.34, 0.44);
    for (int k = 0; k < 2; ++k) {
        // Two skewers, 0.2 apart. Each stick climbs by 0.08 from left to right, and the pieces
        // shift slightly the same way through the x * 0.04 term. The sesame dots have fixed
        // positions on the upper skewer, which is why they are drawn for k == 0 alone.
        double y = -0.08 + k * 0.2;
        cairo_new_path(cr);
        cairo_move_to(cr, -0.48, y + 0.04);
        cairo_line_to(cr, 0.48, y - 0.04);
        Stroke(cr, Hex(0xD9B26A), 0.02);
        for (int i = 0; i < 4; ++i) {
            double x = -0.3 + i * 0.19;
            Box(cr, x - 0.08, y - 0.08 - (x * 0.04), 0.16, 0.15, 0.05, i % 2 ? Hex(0xB8642E) : Hex(0xC97A3A));
            Highlight(cr, x - 0.03, y - 0.05, 0.04, 0.015, 0);
        }
        if (k == 0) Dots(cr, {{-0.2, -0.16}, {0.1, -0.18}, {0.24, -0.16}}, 0.012, kWhite);
    }
}

void Ribs(cairo_t* cr) {
    Plate(cr, 0.2, 0.46, Hex(0xEBE2D2));
    Box(cr, -0.38, -0.16, 0.76, 0.3, 0.1, Hex(0x8E3A1E));
    for (int i = 0; i < 5; ++i) {
        // The bones are 0.14 apart, and the dark cut beside each is set 0.07 to its right, halfway
        // to the next. The fifth cut falls at 0.35, still inside the slab, which ends at 0.38.
        double x = -0.28 + i * 0.14;
        Box(cr, x - 0.025, -0.22, 0.05, 0.12, 0.02, Hex(0xF5EBD8));
        cairo_new_path(cr);
        cairo_move_to(cr, x + 0.07, -0.14);
        cairo_line_to(cr, x + 0.07, 0.12);
        Stroke(cr, Hex(0x5E2410), 0.015);
    }
    Curve(cr, -0.3, -0.06, -0.1, -0.12, 0.1, -0.02, 0.3, -0.08, Hex(0xC8572E), 0.03);
}

void FishFillet(cairo_t* cr) {
    Plate(cr, 0.2, 0.46);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.36, 0.04);
    cairo_curve_to(cr, -0.3, -0.2, 0.28, -0.22, 0.36, -0.02);
    cairo_curve_to(cr, 0.3, 0.14, -0.3, 0.18, -0.36, 0.04);
    Ink(cr, Hex(0xF48A5A));
    for (int i = 0; i < 4; ++i) {
        double x = -0.18 + i * 0.13;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 0.05, 0.08);
        cairo_line_to(cr, x + 0.05, -0.12);
        Stroke(cr, Hex(0x7A3A1E), 0.025);
    }
    Oval(cr, 0.3, 0.14, 0.08, 0.05, Hex(0xFFE14D));
    Poly(cr, {{-0.34, -0.12}, {-0.2, -0.22}, {-0.22, -0.1}}, kGreen);
}

void MixedGrill(cairo_t* cr) {
    Shadow(cr, 0.36, 0.48);
    Box(cr, -0.48, -0.02, 0.96, 0.34, 0.06, kWood);
    Oval(cr, -0.18, 0.08, 0.2, 0.12, Hex(0x8E3A1E));
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.3 + i * 0.1, 0.16);
        cairo_line_to(cr, -0.2 + i * 0.1, 0.0);
        Stroke(cr, Hex(0x4A1A0A), 0.02);
    }
    Box(cr, 0.04, -0.02, 0.36, 0.1, 0.05, Hex(0xB8542E));
    Box(cr, 0.06, 0.1, 0.32, 0.1, 0.05, Hex(0xC2602E));
    // The skewers are the complete Skewers drawing at 0.6 of its size and moved up by 0.2, so its
    // rows land at about -0.25 and -0.13, above the board. The restore puts the normal scale back
    // for whatever follows.
    cairo_save(cr);
    cairo_translate(cr, 0.0, -0.2);
    cairo_scale(cr, 0.6, 0.6);
    Skewers(cr);
    cairo_restore(cr);
}

// ---- tapas -----------------------------------------------------------------------------------------------------
void Cazuela(cairo_t* cr) {
    Shadow(cr, 0.34, 0.46);
    Oval(cr, 0, 0.1, 0.46, 0.24, Hex(0xB5562E));
    Blob(cr, 0, 0.07, 0.38, 0.18, Hex(0xD9822E));
}

void Bravas(cairo_t* cr) {
    Cazuela(cr);
    // The pieces of potato are painted before the two sauces, which are curves crossing several of
    // them. The red sauce goes first and the thinner white one over it.
    for (auto [x, y] : {std::pair{-0.2, 0.06}, {0.0, 0.1}, {0.2, 0.06}, {-0.1, -0.04}, {0.1, -0.04}, {0.0, 0.0}})
        Box(cr, x - 0.08, y - 0.07, 0.16, 0.13, 0.03, Hex(0xF2C25A));
    Curve(cr, -0.22, 0.0, -0.1, -0.08, 0.05, 0.08, 0.22, -0.02, Hex(0xD9352A), 0.04);
    Curve(cr, -0.14, 0.08, -0.04, 0.02, 0.08, 0.12, 0.18, 0.06, kWhite, 0.025);
}

void GarlicShrimp(cairo_t* cr) {
    Cazuela(cr);
    Blob(cr, 0, 0.07, 0.36, 0.16, Hex(0xF2B83A), 0, 0.6);
    for (auto [x, y] : {std::pair{-0.18, 0.04}, {0.06, 0.12}, {0.18, -0.0}, {-0.04, -0.02}}) {
        cairo_new_path(cr);
        // A shrimp is one thick stroke along an arc from 0.9 pi to 2.2 pi. That is 234 degrees
        // over the top, leaving the gap at the bottom that makes it look curled. The new path just
        // before matters: cairo_arc would otherwise draw a straight line from any current point.
        // Paella and SeafoodPlatter curl theirs in the same way.
        cairo_arc(cr, x, y, 0.08, M_PI * 0.9, M_PI * 2.2);
        Stroke(cr, Hex(0xF26A3A), 0.06);
    }
    Dots(cr, {{-0.08, 0.12}, {0.12, 0.06}, {-0.22, -0.04}, {0.26, 0.08}}, 0.02, Hex(0xF8EFD8));
    Dots(cr, {{0.0, 0.06}, {-0.14, 0.16}, {0.2, 0.12}}, 0.013, kLeaf);
}

void Omelette(cairo_t* cr) {
    Plate(cr, 0.22, 0.46);
    Poly(cr, {{-0.34, 0.16}, {0.34, 0.16}, {0.3, -0.04}, {-0.3, -0.04}}, Hex(0xF8D36A));
    cairo_new_path(cr);
    cairo_move_to(cr, -0.3, -0.04);
    cairo_curve_to(cr, -0.2, -0.2, 0.2, -0.2, 0.3, -0.04);
    cairo_close_path(cr);
    Ink(cr, Hex(0xE7A93E));
    for (auto [x, y] : {std::pair{-0.18, 0.06}, {0.04, 0.1}, {0.2, 0.04}, {-0.06, 0.02}})
        Blob(cr, x, y, 0.04, 0.03, Hex(0xFFF2B0));
}

void StuffedPeppers(cairo_t* cr) {
    Plate(cr, 0.22, 0.46);
    const Rgb colors[] = {kRed, Hex(0xF5B82E), kGreen};
    // One colour per pepper, picked by the loop index. The opening, the rice and the tomato dots
    // are placed relative to x, so a pepper can be moved by its x alone.
    for (int i = 0; i < 3; ++i) {
        double x = -0.24 + i * 0.24;
        Oval(cr, x, 0.04, 0.13, 0.16, colors[i]);
        Oval(cr, x, -0.1, 0.1, 0.04, Hex(0xF2EAD0));
        Dots(cr, {{x - 0.03, -0.11}, {x + 0.04, -0.1}}, 0.014, Hex(0xD9452E));
        Highlight(cr, x - 0.05, 0.02, 0.025, 0.06, 0.1);
    }
}

void TapasBoard(cairo_t* cr) {
    Shadow(cr, 0.34, 0.48);
    Box(cr, -0.48, -0.1, 0.96, 0.42, 0.05, kWood);
    Oval(cr, -0.26, 0.02, 0.12, 0.07, Hex(0xD9822E));
    Blob(cr, -0.26, 0.0, 0.08, 0.04, Hex(0xF2C25A));
    Box(cr, -0.06, -0.04, 0.16, 0.1, 0.02, Hex(0xF8D36A));
    Box(cr, -0.06, -0.06, 0.16, 0.03, 0.01, Hex(0xE7A93E));
    for (double x : {0.2, 0.28, 0.36}) Oval(cr, x, 0.0, 0.035, 0.045, Hex(0x6B7A2A));
    for (double x : {-0.3, -0.1, 0.1, 0.3}) {
        Poly(cr, {{x - 0.07, 0.22}, {x + 0.07, 0.22}, {x + 0.05, 0.14}, {x - 0.05, 0.14}}, Hex(0xE8A0A0));
    }
    Dots(cr, {{-0.2, 0.22}, {0.0, 0.2}}, 0.015, kWhite);
}

// ---- burgers ---------------------------------------------------------------------------------------------------
void Burger(cairo_t* cr, const std::string& n) {
    // The filling is read from words in the lower-case name. "double" and "stack" both ask for a
    // second patty, a second helping of cheese and the little flag. Chicken changes the patty's
    // look and swaps the first cheese slice for a white sauce.
    const bool chicken = Has(n, "chicken"), mushroom = Has(n, "mushroom"), twice = Has(n, "double") || Has(n, "stack");
    Shadow(cr, 0.4, 0.42);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.38, 0.28);
    cairo_line_to(cr, 0.38, 0.28);
    cairo_curve_to(cr, 0.38, 0.38, -0.38, 0.38, -0.38, 0.28);
    Ink(cr, Hex(0xE39A48));
    // This running height is what makes the stack work: each layer is drawn at y and then lowers
    // it by the room it took, and the upper bun lands wherever y ends up. A plain beef burger goes
    // 0.22, 0.14, 0.11, 0.09. A new layer must subtract its own thickness, or the ones above will
    // cover it.
    double y = 0.22;
    // Both lambdas capture y by reference, so calling them again draws the next layer higher up
    // without any arguments. The order of the calls is therefore the order of the layers, from the
    // bottom to the top.
    auto patty = [&] {
        Box(cr, -0.4, y - 0.05, 0.8, 0.11, 0.05, chicken ? Hex(0xE2A04A) : Hex(0x7A3A1E));
        if (chicken) Dots(cr, {{-0.2, y}, {0.0, y - 0.01}, {0.2, y + 0.01}}, 0.015, Hex(0xF7D28A));
        y -= 0.08;
    };
    auto cheese = [&] {
        // The corners of the slice hang as much as 0.1 below y, over the patty painted just
        // before. The slice takes only 0.03 of height, since most of it droops.
        Poly(cr, {{-0.38, y}, {0.38, y}, {0.3, y + 0.08}, {0.18, y + 0.02}, {0.0, y + 0.1}, {-0.2, y + 0.02}},
             Hex(0xFFC93A));
        y -= 0.03;
    };
    patty();
    if (!chicken) cheese();
    if (twice) {
        patty();
        cheese();
    }
    if (mushroom) {
        for (double x : {-0.22, 0.0, 0.22}) Oval(cr, x, y + 0.01, 0.09, 0.035, Hex(0x9A7A5A));
        y -= 0.03;
    }
    if (chicken) {
        Blob(cr, 0, y + 0.02, 0.38, 0.04, Hex(0xF4F2E8));
        y -= 0.02;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -0.42, y + 0.02);
    // Six ripples of width 0.14 lead from -0.42 to -0.42 + 6 * 0.14 = 0.42. The two lines after
    // the loop go up and straight back to close the leaf.
    for (int i = 0; i < 6; ++i)
        cairo_curve_to(cr, -0.42 + i * 0.14 + 0.05, y + 0.08, -0.42 + i * 0.14 + 0.09, y - 0.02, -0.42 + (i + 1) * 0.14,
                       y + 0.02);
    cairo_line_to(cr, 0.42, y - 0.02);
    cairo_line_to(cr, -0.42, y - 0.02);
    cairo_close_path(cr);
    Ink(cr, kGreen);
    y -= 0.02;
    Oval(cr, -0.14, y, 0.14, 0.035, kRed);
    Oval(cr, 0.14, y, 0.14, 0.035, kRed);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.4, y - 0.02);
    // The crown of the bun reaches 0.25 * 0.02 + 0.75 * 0.42 = 0.32 above y. For a double burger y
    // ends at -0.02, so the crown is at -0.34 and the tip of the flag at -0.48, close to the upper
    // edge of the picture. There is little room left for taller stacks.
    cairo_curve_to(cr, -0.4, y - 0.42, 0.4, y - 0.42, 0.4, y - 0.02);
    cairo_close_path(cr);
    Ink(cr, Hex(0xE9A245));
    Highlight(cr, -0.16, y - 0.2, 0.1, 0.04, -0.3);
    Dots(cr, {{-0.16, y - 0.12}, {0.0, y - 0.2}, {0.14, y - 0.14}, {0.22, y - 0.06}, {-0.24, y - 0.05}}, 0.014,
         Hex(0xFFF4D6));
    if (twice) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y - 0.3);
        cairo_line_to(cr, 0, y - 0.46);
        Stroke(cr, Hex(0xD9B26A), 0.02);
        Poly(cr, {{0, y - 0.46}, {0.14, y - 0.42}, {0, y - 0.38}}, kRed);
    }
}

void Fries(cairo_t* cr) {
    Shadow(cr, 0.42, 0.3);
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i) {
        double x = -0.2 + i * 0.066;
        cairo_new_path(cr);
        // Each crinkled fry is traced twice, first 0.065 wide in brown and then 0.04 wide in
        // yellow, which leaves a brown border of 0.0125 on both sides. Finishing one fry before
        // the next keeps its border visible where they overlap. The two copies of the curve must
        // remain identical.
        cairo_move_to(cr, x, 0.0);
        for (int k = 0; k < 3; ++k)
            cairo_curve_to(cr, x + 0.06, -0.06 - k * 0.1, x - 0.06, -0.1 - k * 0.1, x + (k % 2 ? 0.02 : -0.02),
                           -0.14 - k * 0.1);
        Stroke(cr, Hex(0xC98E2E), 0.065);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0.0);
        for (int k = 0; k < 3; ++k)
            cairo_curve_to(cr, x + 0.06, -0.06 - k * 0.1, x - 0.06, -0.1 - k * 0.1, x + (k % 2 ? 0.02 : -0.02),
                           -0.14 - k * 0.1);
        Stroke(cr, Hex(0xFFC93A), 0.04);
    }
    // The carton is painted after the fries and hides their feet: the fries start at y = 0, and
    // its upper edge is at -0.06.
    Poly(cr, {{-0.3, -0.06}, {0.3, -0.06}, {0.22, 0.42}, {-0.22, 0.42}}, kRed);
    Oval(cr, 0, 0.16, 0.09, 0.09, kWhite);
    cairo_new_path(cr);
    StarPath(cr, 0, 0.16, 0.06, 0.03, 5);
    Fill(cr, Hex(0xFFC93A));
}

// ---- fondue ----------------------------------------------------------------------------------------------------
void FonduePot(cairo_t* cr, bool chocolate, bool feast) {
    Shadow(cr, 0.42, 0.42);
    Box(cr, -0.3, 0.22, 0.6, 0.18, 0.04, Hex(0x3E4650));
    Blob(cr, 0, 0.3, 0.1, 0.06, Hex(0xFF9A2E));
    Blob(cr, 0, 0.28, 0.05, 0.05, Hex(0xFFE14D));
    BowlBody(cr, -0.08, 0.36, 0.3, chocolate ? Hex(0xD9452E) : Hex(0xE0603A));
    BowlTop(cr, -0.08, 0.36, Hex(0xF07A4E), chocolate ? kChoco : Hex(0xFFD24A));
    Highlight(cr, -0.1, -0.1, 0.08, 0.02, 0);
    // Forks dipping a cube of bread or a strawberry.
    for (int i = 0; i < 2; ++i) {
        // sx is the fork's lower end in the pot and ex its upper end; i picks the left or the
        // right one. Their mean is the middle of the fork, where the bread or strawberry goes:
        // (0.12 + 0.42) / 2 = 0.27 on the right. The strawberry is nudged outwards by a further
        // 0.02.
        double sx = i ? 0.12 : -0.06, ex = i ? 0.42 : -0.36;
        cairo_new_path(cr);
        cairo_move_to(cr, sx, -0.14);
        cairo_line_to(cr, ex, -0.46);
        Stroke(cr, Hex(0x8A96A3), 0.02);
        if (chocolate)
            Oval(cr, (sx + ex) / 2 + 0.02 * (i ? 1 : -1), -0.28, 0.06, 0.07, kBerry);
        else
            Box(cr, (sx + ex) / 2 - 0.05, -0.34, 0.1, 0.09, 0.02, Hex(0xE9B46A));
    }
    if (feast) {
        for (double x : {-0.42, 0.42}) Box(cr, x - 0.07, 0.26, 0.14, 0.12, 0.02, Hex(0xE9B46A));
        Dots(cr, {{-0.3, 0.38}, {0.3, 0.38}}, 0.05, Hex(0xF2D9A4));
    }
}

void Raclette(cairo_t* cr) {
    Plate(cr, 0.22, 0.46);
    for (auto [x, y] : {std::pair{-0.2, 0.06}, {0.02, 0.1}, {0.22, 0.04}, {-0.06, -0.04}, {0.14, -0.06}})
        Oval(cr, x, y, 0.11, 0.08, Hex(0xE9C27A));
    cairo_new_path(cr);
    // The melted cheese follows a smooth upper edge from left to right and comes back in three
    // curves that make the drips between the potatoes. The last curve ends on the first point. It
    // is painted over the potatoes, so these show only around its edge.
    cairo_move_to(cr, -0.3, -0.06);
    cairo_curve_to(cr, -0.1, -0.2, 0.2, -0.2, 0.34, -0.04);
    cairo_curve_to(cr, 0.3, 0.12, 0.24, -0.0, 0.18, 0.08);
    cairo_curve_to(cr, 0.1, 0.02, -0.04, 0.14, -0.1, 0.04);
    cairo_curve_to(cr, -0.18, 0.12, -0.26, 0.0, -0.3, -0.06);
    Ink(cr, Hex(0xFFD24A));
    Dots(cr, {{-0.3, 0.16}, {0.32, 0.16}}, 0.03, Hex(0x7A9A3A));
}

void Rosti(cairo_t* cr) {
    Plate(cr, 0.18, 0.46);
    Oval(cr, 0, 0.06, 0.34, 0.16, Hex(0xD99A3A));
    for (int i = 0; i < 14; ++i) {
        // Fourteen shreds are scattered by arithmetic, not by a random generator, so their places
        // are the same in each drawing. The angle advances by 0.9 radians while the radius cycles
        // through 0.08, 0.13, 0.18 and 0.23. The 0.45 factor flattens the circle to suit the
        // plate's perspective.
        double a = i * 0.9, r = 0.08 + (i % 4) * 0.05;
        Curve(cr, std::cos(a) * r, 0.06 + std::sin(a) * r * 0.45, std::cos(a) * r + 0.04, 0.06 + std::sin(a) * r * 0.45,
              std::cos(a) * r + 0.06, 0.07 + std::sin(a) * r * 0.45, std::cos(a) * r + 0.1,
              0.06 + std::sin(a) * r * 0.45, Hex(0xF2C25A), 0.02);
    }
    Blob(cr, 0.06, -0.02, 0.1, 0.04, kWhite);
    Dots(cr, {{0.04, -0.04}, {0.1, -0.03}}, 0.014, kLeaf);
}

// ---- seafood ---------------------------------------------------------------------------------------------------
void FishChips(cairo_t* cr) {
    Shadow(cr, 0.36, 0.46);
    Poly(cr, {{-0.46, 0.0}, {0.46, 0.0}, {0.38, 0.32}, {-0.38, 0.32}}, Hex(0x3B7FC4));
    Box(cr, -0.42, 0.0, 0.84, 0.06, 0.0, Hex(0xF4F1EA));
    // Six chips, 0.06 apart and 0.05 wide, with every second one 0.04 lower. The fish is painted
    // after them and overlaps the first ones.
    for (int i = 0; i < 6; ++i) Box(cr, 0.02 + i * 0.06, -0.26 + (i % 2) * 0.04, 0.05, 0.3, 0.02, Hex(0xFFC93A));
    cairo_new_path(cr);
    cairo_move_to(cr, -0.44, -0.04);
    cairo_curve_to(cr, -0.4, -0.26, -0.0, -0.3, 0.08, -0.12);
    cairo_curve_to(cr, 0.04, 0.0, -0.3, 0.04, -0.44, -0.04);
    Ink(cr, Hex(0xE3A23E));
    Dots(cr, {{-0.3, -0.12}, {-0.16, -0.16}, {-0.06, -0.1}, {-0.22, -0.06}}, 0.02, Hex(0xF7D28A));
    Oval(cr, 0.34, 0.16, 0.07, 0.05, Hex(0xFFE14D));
}

void Lobster(cairo_t* cr) {
    Plate(cr, 0.22, 0.48);
    const Rgb shell = Hex(0xE2402E);
    // Claws and legs are written once and mirrored by multiplying x by side. They come before the
    // shell so that the body oval covers the inner ends of the claw arms.
    for (int side : {-1, 1}) {
        Curve(cr, side * 0.1, -0.04, side * 0.22, -0.2, side * 0.3, -0.22, side * 0.32, -0.28, shell, 0.04);
        Oval(cr, side * 0.34, -0.32, 0.09, 0.06, shell, side * 0.6);
        for (int k = 0; k < 3; ++k)
            Curve(cr, side * 0.1, 0.04 + k * 0.05, side * 0.2, 0.06 + k * 0.05, side * 0.26, 0.1 + k * 0.05, side * 0.3,
                  0.14 + k * 0.05, shell, 0.018);
    }
    Oval(cr, 0, 0.0, 0.12, 0.2, shell);
    // The tail is three overlapping segments that move down by 0.06 and narrow by 0.015 each time:
    // 0.1, 0.085 and 0.07. The fan at the end closes it off.
    for (int k = 0; k < 3; ++k) Oval(cr, 0, 0.18 + k * 0.06, 0.1 - k * 0.015, 0.04, shell);
    Poly(cr, {{-0.1, 0.34}, {0.1, 0.34}, {0, 0.28}}, shell);
    Dots(cr, {{-0.05, -0.14}, {0.05, -0.14}}, 0.02, Hex(0x1E1E1E));
    Blob(cr, 0, 0.0, 0.06, 0.12, Hex(0xFFF0E6), 0, 0.6);
    Oval(cr, 0.36, 0.14, 0.06, 0.04, Hex(0xFFE14D));
}

void Paella(cairo_t* cr) {
    Shadow(cr, 0.34, 0.5);
    // The handles are painted first and reach to 0.4 on each side, under the pan's edge at 0.44,
    // so they look attached to it. Then follow the pan, the rice and the seafood on top.
    Box(cr, -0.5, 0.02, 0.1, 0.05, 0.02, Hex(0x3E4650));
    Box(cr, 0.4, 0.02, 0.1, 0.05, 0.02, Hex(0x3E4650));
    Oval(cr, 0, 0.08, 0.44, 0.24, Hex(0x4E5661));
    Blob(cr, 0, 0.06, 0.4, 0.21, Hex(0xF2B42E));
    Dots(cr, {{-0.2, 0.0}, {0.1, 0.12}, {0.24, 0.0}, {-0.06, 0.16}, {0.0, -0.04}}, 0.02, Hex(0xF5D46A));
    for (auto [x, y] : {std::pair{-0.18, 0.08}, {0.16, 0.06}}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 0.07, M_PI * 0.9, M_PI * 2.2);
        Stroke(cr, Hex(0xF26A3A), 0.05);
    }
    for (auto [x, y] : {std::pair{0.0, 0.12}, {-0.22, -0.04}, {0.24, 0.16}}) Oval(cr, x, y, 0.06, 0.035, Hex(0x2E2E3A));
    Dots(cr, {{0.06, -0.06}, {-0.1, 0.02}, {0.3, 0.06}}, 0.025, Hex(0x7CC35A));
    Poly(cr, {{0.06, -0.12}, {0.2, -0.12}, {0.13, -0.04}}, Hex(0xFFE14D));
}

void SeafoodPlatter(cairo_t* cr) {
    Shadow(cr, 0.42, 0.44);
    cairo_new_path(cr);
    // The post is painted before both trays, so each tray covers it and it shows only between
    // them. The lower tray carries the shells and the upper one the shrimps and the lobster.
    cairo_move_to(cr, 0, -0.3);
    cairo_line_to(cr, 0, 0.36);
    Stroke(cr, Hex(0xB0B8C0), 0.03);
    Oval(cr, 0, 0.32, 0.44, 0.1, Hex(0xC7CDD4));
    Blob(cr, 0, 0.3, 0.38, 0.07, Hex(0xE8F4FA));
    Oval(cr, 0, -0.04, 0.32, 0.08, Hex(0xC7CDD4));
    Blob(cr, 0, -0.05, 0.27, 0.055, Hex(0xE8F4FA));
    for (double x : {-0.24, 0.0, 0.24}) {
        Poly(cr, {{x - 0.08, 0.28}, {x, 0.18}, {x + 0.08, 0.28}}, Hex(0xE8D6C2));
        Blob(cr, x, 0.25, 0.03, 0.02, Hex(0xF7E1CF));
    }
    for (double x : {-0.14, 0.14}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, -0.1, 0.06, M_PI * 0.9, M_PI * 2.2);
        Stroke(cr, Hex(0xF26A3A), 0.045);
    }
    Oval(cr, 0, -0.26, 0.1, 0.07, Hex(0xE2402E));
    Oval(cr, 0.0, -0.34, 0.05, 0.035, Hex(0xFFE14D));
    Dots(cr, {{-0.3, 0.2}, {0.3, 0.2}}, 0.035, Hex(0xFFE14D));
}

// ---- the seasons -----------------------------------------------------------------------------------------------
// A pumpkin of five ribs, `rx` wide from its centre to its side.
void PumpkinShell(cairo_t* cr, double y, double rx, double ry) {
    // The order runs from the outer ribs to the middle one, so that the centre rib, in a lighter
    // orange, overlaps its neighbours. The outer ribs are centred at 0.54 rx with a half width of
    // 0.38 rx, so the shell reaches 0.92 rx to each side: about 0.515 for the 0.56 used by
    // PumpkinSoup.
    for (int i : {-2, 2, -1, 1, 0})
        Oval(cr, i * rx * 0.27, y, rx * (0.46 - std::abs(i) * 0.04), ry, i == 0 ? Hex(0xF58A1F) : Hex(0xE9771A));
}

void PumpkinSoup(cairo_t* cr) {
    Shadow(cr, 0.42, 0.42);
    PumpkinShell(cr, 0.14, 0.56, 0.28);
    // The opening and the soup lie over the top of the shell. The darker oval is the cut edge; the
    // soup is 0.04 narrower on each side, so the edge remains visible as a ring.
    Oval(cr, 0, -0.06, 0.3, 0.08, Hex(0xD4661A));
    Blob(cr, 0, -0.055, 0.26, 0.06, Hex(0xFFB23A));
    Curve(cr, -0.1, -0.06, -0.02, -0.1, 0.04, -0.02, 0.12, -0.06, kWhite, 0.025);
    Steam(cr, 0, -0.16, 0.18);
    // The lid leaning at the side, with its stalk.
    Oval(cr, 0.38, -0.22, 0.12, 0.06, Hex(0xE9771A), 0.5);
    Box(cr, 0.4, -0.34, 0.04, 0.08, 0.01, Hex(0x4F7A2A));
}

void WitchHats(cairo_t* cr) {
    Plate(cr, 0.26, 0.46, Hex(0xE9E2F2));
    for (int i = 0; i < 3; ++i) {
        // The hat in the middle stands 0.1 higher than the other two. Brim, cone and band are all
        // placed relative to x and y, so moving a hat takes a change on this line alone.
        double x = -0.24 + i * 0.24, y = i == 1 ? 0.06 : 0.16;
        Oval(cr, x, y, 0.15, 0.045, Hex(0x3A2418));
        Poly(cr, {{x - 0.08, y - 0.01}, {x + 0.08, y - 0.01}, {x + 0.03, y - 0.26}}, Hex(0x4A2E1E));
        Box(cr, x - 0.08, y - 0.06, 0.16, 0.04, 0.0, Hex(0xF58A1F));
    }
}

void MummyDogs(cairo_t* cr) {
    Plate(cr, 0.22, 0.46, Hex(0xE9E2F2));
    for (int i = 0; i < 2; ++i) {
        double y = -0.04 + i * 0.16;
        // Each sausage has its own save and restore, so the shift and the tilt of the first do not
        // carry over into the second. They lean by 0.1 radians in opposite directions. Within the
        // pair, bandages and eyes are drawn on a level sausage around the origin.
        cairo_save(cr);
        cairo_translate(cr, 0, y);
        cairo_rotate(cr, i ? 0.1 : -0.1);
        Box(cr, -0.34, -0.07, 0.68, 0.14, 0.07, Hex(0xC8502E));
        for (int k = 0; k < 5; ++k) Box(cr, -0.26 + k * 0.11, -0.08, 0.07, 0.16, 0.02, Hex(0xF2DDB0));
        Dots(cr, {{0.24, -0.02}, {0.3, -0.02}}, 0.02, kWhite);
        Dots(cr, {{0.24, -0.02}, {0.3, -0.02}}, 0.01, Hex(0x1E1E1E));
        cairo_restore(cr);
    }
}

void CandyApple(cairo_t* cr) {
    Shadow(cr, 0.24, 0.34);
    Blob(cr, 0, 0.2, 0.3, 0.06, Hex(0xC21E2A));
    cairo_new_path(cr);
    // The outline starts at the dimple below, goes up the left side, passes the hollow for the
    // stick at (0, -0.16) and comes down the right side. The right half repeats the left with x
    // negated, so an edit to one half needs the same edit in the other.
    cairo_move_to(cr, 0, 0.12);
    cairo_curve_to(cr, -0.36, 0.3, -0.44, -0.2, -0.14, -0.22);
    cairo_curve_to(cr, -0.06, -0.22, -0.02, -0.18, 0, -0.16);
    cairo_curve_to(cr, 0.02, -0.18, 0.06, -0.22, 0.14, -0.22);
    cairo_curve_to(cr, 0.44, -0.2, 0.36, 0.3, 0, 0.12);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 0.12);
    cairo_restore(cr);
    Ink(cr, Hex(0xE0222E));
    Highlight(cr, -0.14, -0.08, 0.07, 0.04);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.16);
    cairo_line_to(cr, 0.04, -0.46);
    Stroke(cr, Hex(0xD9B26A), 0.04);
}

void PumpkinPie(cairo_t* cr) {
    Plate(cr, 0.28, 0.44, Hex(0xE9E2F2));
    Poly(cr, {{-0.36, 0.2}, {0.3, 0.2}, {0.34, 0.06}, {-0.1, -0.2}}, Hex(0xE9771A));
    Poly(cr, {{-0.36, 0.2}, {0.3, 0.2}, {0.3, 0.26}, {-0.36, 0.26}}, kCrust);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.34, 0.06);
    cairo_line_to(cr, -0.1, -0.2);
    Stroke(cr, kCrust, 0.06);
    Blob(cr, 0.0, 0.02, 0.08, 0.04, kWhite);
    // The crescent moon above.
    cairo_new_path(cr);
    Circle(cr, 0.3, -0.32, 0.1);
    Fill(cr, Hex(0xFFE38A));
    Blob(cr, 0.35, -0.35, 0.09, 0.09, Hex(0xFFFFFF), 0, 0.0);
    cairo_new_path(cr);
    // CLEAR erases what lies inside the circle, so biting a smaller disc out of the moon leaves a
    // crescent. The disc has radius 0.085 and is moved by 0.05 and 0.03, so the crescent is widest
    // at its lower left. The operator is part of cairo's drawing state and stays in force until it
    // is set again.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Circle(cr, 0.35, -0.35, 0.085);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Gingerbread(cairo_t* cr) {
    Shadow(cr, 0.42, 0.34);
    const Rgb dough = Hex(0xB8702E);
    cairo_new_path(cr);
    Circle(cr, 0, -0.26, 0.14);
    RoundedRect(cr, -0.16, -0.14, 0.32, 0.34, 0.1);
    // Head, body, arms and legs are collected in one path and filled once, so the figure has no
    // seams. Saving and restoring brings back the matrix but does not touch the path: points are
    // transformed when they are added, so the limbs keep their tilt after each restore.
    cairo_save(cr);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, side * 0.18, -0.06);
        // The factor side flips both the offset and the angle, so the left and right limbs are
        // mirror images. The translation comes first, so each limb turns around its own joint and
        // not around the middle of the figure.
        cairo_rotate(cr, side * -0.6);
        RoundedRect(cr, -0.06, -0.16, 0.12, 0.28, 0.06);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, side * 0.1, 0.26);
        cairo_rotate(cr, side * -0.3);
        RoundedRect(cr, -0.07, -0.12, 0.14, 0.28, 0.07);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // The parts overlap at the shoulders and hips. The winding rule fills those areas, whereas the
    // even-odd rule would leave holes in them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColor(cr, dough);
    cairo_fill(cr);
    Dots(cr, {{-0.05, -0.29}, {0.05, -0.29}}, 0.02, kWhite);
    Curve(cr, -0.06, -0.22, -0.02, -0.18, 0.02, -0.18, 0.06, -0.22, kWhite, 0.02);
    Dots(cr, {{0, -0.06}, {0, 0.04}}, 0.028, kRed);
    Curve(cr, -0.3, -0.16, -0.28, -0.12, -0.3, -0.08, -0.28, -0.04, kWhite, 0.02);
    Curve(cr, 0.3, -0.16, 0.28, -0.12, 0.3, -0.08, 0.28, -0.04, kWhite, 0.02);
}

void Cocoa(cairo_t* cr) {
    Steam(cr, 0, -0.28, 0.16);
    Shadow(cr, 0.4, 0.32);
    // The handle is a thick curve painted before the mug, so that the mug's right side at x = 0.26
    // covers its ends. The bands, the rim and the cocoa follow, and the marshmallows last because
    // they float on it.
    Curve(cr, 0.26, -0.06, 0.48, -0.06, 0.46, 0.22, 0.26, 0.2, Hex(0xC8302E), 0.06);
    Box(cr, -0.3, -0.14, 0.56, 0.52, 0.08, Hex(0xD8403A));
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.3, 0.0 + i * 0.12);
        cairo_line_to(cr, 0.26, 0.0 + i * 0.12);
        Stroke(cr, kWhite, 0.025, 0.8);
    }
    Oval(cr, -0.02, -0.14, 0.28, 0.07, Hex(0xC8302E));
    Blob(cr, -0.02, -0.14, 0.25, 0.055, Hex(0x7A4428));
    for (auto [x, y] : {std::pair{-0.12, -0.17}, {0.04, -0.2}, {0.12, -0.15}, {-0.04, -0.13}})
        Box(cr, x - 0.045, y - 0.035, 0.09, 0.07, 0.02, kWhite);
}

void Turkey(cairo_t* cr) {
    Plate(cr, 0.24, 0.48);
    // The legs are drawn before the roast, which covers their inner ends. Side mirrors their
    // positions and their tilt; the pale bone and its two knobs stick out past the body.
    for (int side : {-1, 1}) {
        Oval(cr, side * 0.28, -0.02, 0.1, 0.07, Hex(0xB8642A), side * 0.6);
        Box(cr, side * 0.36 - 0.025, -0.14, 0.05, 0.1, 0.02, Hex(0xF7EEDD));
        Dots(cr, {{side * 0.36 - 0.02, -0.15}, {side * 0.36 + 0.02, -0.15}}, 0.025, Hex(0xF7EEDD));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -0.32, 0.14);
    cairo_curve_to(cr, -0.36, -0.26, 0.36, -0.26, 0.32, 0.14);
    cairo_close_path(cr);
    Ink(cr, Hex(0xD27E32));
    Highlight(cr, -0.12, -0.06, 0.1, 0.04);
    Dots(cr, {{-0.36, 0.2}, {0.36, 0.2}, {0.24, 0.26}}, 0.035, kRed);
    Dots(cr, {{-0.26, 0.24}, {0.0, 0.28}}, 0.03, kGreen);
}

void YuleLog(cairo_t* cr) {
    Plate(cr, 0.22, 0.48);
    Box(cr, -0.4, -0.12, 0.7, 0.28, 0.12, kChoco);
    Oval(cr, 0.3, 0.02, 0.1, 0.14, Hex(0x8A5232));
    cairo_new_path(cr);
    for (int i = 0; i < 40; ++i) {
        // The same kind of spiral as on the cinnamon roll, here on the cut end of the log. After
        // 40 points the radius is about 0.09, and the 0.7 squash in x brings it to 0.064, so it
        // stays inside the 0.1 by 0.14 oval.
        double a = i * 0.45, r = 0.005 + i * 0.0022;
        (i ? cairo_line_to : cairo_move_to)(cr, 0.3 + std::cos(a) * r * 0.7, 0.02 + std::sin(a) * r);
    }
    Stroke(cr, Hex(0xF6E6CF), 0.015);
    for (double x : {-0.3, -0.12, 0.06})
        Curve(cr, x, -0.1, x + 0.04, -0.02, x - 0.02, 0.06, x + 0.04, 0.14, Hex(0x4A2212), 0.015);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.38, -0.06);
    cairo_curve_to(cr, -0.3, -0.16, -0.1, -0.08, 0.0, -0.14);
    cairo_curve_to(cr, 0.1, -0.18, 0.18, -0.1, 0.26, -0.12);
    Stroke(cr, kWhite, 0.04);
    Dots(cr, {{-0.1, -0.2}, {-0.04, -0.2}}, 0.03, kRed);
    Poly(cr, {{-0.07, -0.18}, {-0.2, -0.26}, {-0.16, -0.16}}, kLeaf);
    Poly(cr, {{-0.07, -0.18}, {0.06, -0.27}, {0.04, -0.16}}, kLeaf);
}

void ChristmasFeast(cairo_t* cr) {
    // Two finished dishes are combined by drawing them smaller and shifted, each inside its own
    // save and restore. The mug comes second, so it lies in front of the turkey where they meet.
    // Changes to Turkey or Cocoa show up here too.
    cairo_save(cr);
    cairo_translate(cr, -0.08, 0.04);
    cairo_scale(cr, 0.8, 0.8);
    Turkey(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.3, -0.14);
    cairo_scale(cr, 0.4, 0.4);
    Cocoa(cr);
    cairo_restore(cr);
    // Candles behind the table.
    for (double x : {-0.36, -0.22}) {
        Box(cr, x - 0.025, -0.44, 0.05, 0.22, 0.01, kWhite);
        Oval(cr, x, -0.47, 0.02, 0.035, Hex(0xFFC928));
    }
    Dots(cr, {{0.36, 0.32}, {0.42, 0.28}, {0.3, 0.3}}, 0.03, kRed);
}

// ---- choosing the dish -----------------------------------------------------------------------------------------
std::string Lower(std::string s) {
    // The cast matters because std::tolower is undefined for negative values, and the bytes of
    // accented UTF-8 letters are negative where char is signed. It works byte by byte, so in the
    // default C locale a capital accented letter stays as it is and only A to Z change.
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

void Signature(cairo_t* cr, Cuisine c);

// The first rule whose words the name contains draws the dish; the order keeps "soup dumplings" out of the soups
// and "cinnamon roll" out of the sushi.
bool ByName(cairo_t* cr, const std::string& n, Cuisine c) {
    auto bowl = [&](BowlStyle s) { NoodleBowl(cr, s); };
    if (Has(n, "ramen") || (c == Cuisine::RAMEN && Has(n, "deluxe"))) {
        BowlStyle s;
        s.bowl = Hex(0x2F3440);
        s.naruto = true;
        s.pork = true;
        s.egg = true;
        // The comma keeps both assignments under the one condition; a semicolon would make the
        // second unconditional. The checks run in sequence and later ones overwrite earlier ones:
        // "spicy miso ramen" keeps the corn from the miso line but ends up with the red broth,
        // chili and red bowl of the spicy line.
        if (Has(n, "miso")) s.broth = Hex(0xE0A85A), s.corn = true;
        if (Has(n, "tonkotsu")) s.broth = Hex(0xF3E7CF);
        if (Has(n, "shoyu")) s.broth = Hex(0xB9773A), s.egg = false;
        if (Has(n, "spicy") || Has(n, "tantan")) s.broth = Hex(0xD9542F), s.chili = true, s.bowl = Hex(0xB8302A);
        if (Has(n, "deluxe")) s.corn = true, s.bowl = Hex(0x3E3A6E);
        bowl(s);
        return true;
    }
    // The drawing functions return nothing, so the comma operator runs the call and then yields
    // true as the result. The rules below use the same short form. The longer noodle names come
    // first because the plain "noodle" rule further down would also match them.
    if (Has(n, "noodle roll")) return RiceRolls(cr), true;
    if (Has(n, "cold noodle")) return NoodlePlate(cr, false), true;
    if (Has(n, "fried noodle")) return NoodlePlate(cr, true), true;
    if (Has(n, "noodle soup")) {
        BowlStyle s;
        s.bowl = Hex(0xF2EFE8);
        s.broth = Hex(0xF2C45A);
        s.carrot = true;
        s.pork = true;
        return bowl(s), true;
    }
    // The general noodle rule, reached by names that none of the noodle rules above took. In a
    // noodle restaurant "bowl" or "special" is enough without the word noodle. The checks add up:
    // "spicy soy noodles" gets the egg and also the beef, red broth and chili.
    if (Has(n, "noodle") || (c == Cuisine::NOODLE && (Has(n, "bowl") || Has(n, "special")))) {
        BowlStyle s;
        if (Has(n, "soy")) s.egg = true;
        if (Has(n, "beef") || Has(n, "spicy")) s.beef = true, s.broth = Hex(0xC8402A), s.chili = true;
        if (Has(n, "special") || Has(n, "bowl")) s.beef = s.egg = s.naruto = true, s.bowl = Hex(0xE9A62A);
        return bowl(s), true;
    }
    if (Has(n, "croissant")) return Croissant(cr), true;
    if (Has(n, "cinnamon")) return CinnamonRoll(cr), true;
    if (Has(n, "sourdough") || Has(n, "loaf")) return Loaf(cr), true;
    // "char siu" or a dim sum menu gives the white steamed bun with its split top; elsewhere it is
    // the brown baked one with seeds.
    if (Has(n, "bun")) return Bun(cr, Has(n, "char siu") || c == Cuisine::DIMSUM), true;
    if (Has(n, "pumpkin soup")) return PumpkinSoup(cr), true;
    if (Has(n, "pumpkin pie") || (Has(n, "pie") && c == Cuisine::HALLOWEEN)) return PumpkinPie(cr), true;
    if (Has(n, "tart")) return Tart(cr, Has(n, "lemon")), true;
    if (Has(n, "taco")) return Taco(cr, Has(n, "fish")), true;
    if (Has(n, "quesadilla")) return Quesadilla(cr), true;
    if (Has(n, "burrito")) return Burrito(cr), true;
    if (Has(n, "nigiri")) return Nigiri(cr), true;
    if (Has(n, "hand roll")) return HandRoll(cr), true;
    // Stands above the general sushi rule and far above the shrimp rule, so "shrimp tempura roll"
    // becomes the inside-out roll and not a dish of garlic shrimp.
    if (Has(n, "tempura")) return Maki(cr, true), true;
    // "roll" alone counts only in a sushi restaurant, since other cuisines use the word for
    // different food.
    if (Has(n, "sushi") || (Has(n, "roll") && c == Cuisine::SUSHI)) return Maki(cr, false), true;
    if (Has(n, "pizza") || (c == Cuisine::PIZZERIA && Has(n, "supreme"))) return Pizza(cr, n), true;
    if (Has(n, "potsticker")) return Dumplings(cr, Hex(0xF8F0DC), true), true;
    if (Has(n, "soup dumpling")) return SteamerWith(cr, Hex(0xFBF8F0), false, false), true;
    if (Has(n, "har gow")) return SteamerWith(cr, Hex(0xF4EEF0), true, false), true;
    if (Has(n, "siu mai")) return SteamerWith(cr, Hex(0xF5D46A), false, true), true;
    if (Has(n, "steamer") || (c == Cuisine::DUMPLING && Has(n, "feast"))) return SteamerTower(cr), true;
    // Takes the dumplings left over by the more specific rules above. Kimchi only tints the dough;
    // the drawing is the same.
    if (Has(n, "dumpling")) return Dumplings(cr, Has(n, "kimchi") ? Hex(0xF7C6A6) : Hex(0xF8F3EA), false), true;
    if (Has(n, "tea pot") || Has(n, "teapot")) return Teapot(cr, Hex(0x7CB86A)), true;
    if (Has(n, "scone")) return Scones(cr), true;
    if (Has(n, "afternoon")) return TieredStand(cr), true;
    if (Has(n, "sandwich")) return Sandwiches(cr), true;
    if (Has(n, "cocoa")) return Cocoa(cr), true;
    // The space in " tea" and the test for a name that begins with "tea" keep out words that
    // merely contain those letters, such as "steak" or "steamed". "green tea" passes by the first
    // test and "tea with lemon" by the second. Teapots have already been handled above.
    if (Has(n, " tea") || n.rfind("tea", 0) == 0) return TeaCup(cr, Hex(0xE9B04A), Has(n, "lemon")), true;
    if (Has(n, "thali")) return Thali(cr), true;
    if (Has(n, "naan")) return Naan(cr), true;
    if (Has(n, "dal")) return CurryBowl(cr, Hex(0xF2C53D), false, false), true;
    if (Has(n, "korma")) return CurryBowl(cr, Hex(0xF3DDA8), false, true), true;
    if (Has(n, "curry")) return CurryBowl(cr, Hex(0xE8732A), Has(n, "chicken"), false), true;
    if (Has(n, "corn")) return Corn(cr), true;
    if (Has(n, "skewer")) return Skewers(cr), true;
    if (Has(n, "ribs")) return Ribs(cr), true;
    // In a grill restaurant any name with "grill" in it lands here, so corn, skewers and ribs are
    // tested above: "grilled corn" has already returned by now. Salmon is excluded so that
    // "grilled salmon" reaches the fillet rule just below.
    if (Has(n, "mixed grill") || (c == Cuisine::GRILL && Has(n, "grill") && !Has(n, "salmon")))
        return MixedGrill(cr), true;
    if (Has(n, "salmon") || Has(n, "grilled fish")) return FishFillet(cr), true;
    if (Has(n, "galette")) return Galette(cr), true;
    // The cake must be tested before the plain crêpe, which would match too. Both spellings are
    // listed because Has compares bytes and sees ê and e as different.
    if ((Has(n, "crêpe") || Has(n, "crepe")) && Has(n, "cake")) return CrepeCake(cr), true;
    if (Has(n, "crêpe") || Has(n, "crepe")) {
        const bool choco = Has(n, "chocolate"), berry = Has(n, "strawberry");
        // Chocolate takes precedence when a name has both words: "chocolate strawberry crêpe" gets
        // chocolate filling and topping, while the berries still appear through the separate fruit
        // argument.
        Rgb filling = choco ? kChoco : berry ? kWhite : Hex(0xFFE14D);
        Rgb topping = choco ? kChoco : berry ? kWhite : Hex(0xFFF6DD);
        return Crepe(cr, filling, topping, berry, Has(n, "banana")), true;
    }
    if (Has(n, "sundae")) return Sundae(cr), true;
    if (Has(n, "banana split")) return BananaSplit(cr), true;
    if (Has(n, "scoop") || Has(n, "cone") || (c == Cuisine::ICECREAM && Has(n, "tower"))) {
        ConeStyle s;
        // The tower check follows and replaces the scoops, so a name with both words gets the
        // seven colours but keeps the chocolate chips.
        if (Has(n, "mint")) s.scoops = {Hex(0xA8E6C8)}, s.chips = true;
        if (Has(n, "tower")) {
            s.scoops = {Hex(0xFFF3C4), Hex(0xF7B6C7), Hex(0xA8E6C8), Hex(0x8A5232),
                        Hex(0xFFE07A), Hex(0xC7B2F0), Hex(0xF28EA6)};
            s.cherry = true;
        }
        return Cone(cr, s), true;
    }
    if (Has(n, "chowder")) {
        SoupStyle s;
        s.soup = Hex(0xF6EEDC);
        s.clams = true;
        s.bowl = Hex(0x3B7FC4);
        return SoupBowl(cr, s), true;
    }
    if (Has(n, "onion soup")) {
        SoupStyle s;
        s.bowl = Hex(0x7A4A2A);
        s.soup = Hex(0xA2602A);
        s.cheese = true;
        return SoupBowl(cr, s), true;
    }
    // Soups that need their own look, such as onion soup, have returned above. What is left gets
    // the default red soup with a swirl of cream.
    if (Has(n, "soup")) {
        SoupStyle s;
        s.swirl = true;
        if (Has(n, "pumpkin")) s.soup = Hex(0xF59A2A), s.croutons = true;
        return SoupBowl(cr, s), true;
    }
    if (Has(n, "stew")) return StewPot(cr), true;
    if (Has(n, "bravas")) return Bravas(cr), true;
    if (Has(n, "shrimp")) return GarlicShrimp(cr), true;
    if (Has(n, "omelette")) return Omelette(cr), true;
    if (Has(n, "pepper")) return StuffedPeppers(cr), true;
    if (Has(n, "tapas") || (c == Cuisine::TAPAS && Has(n, "board"))) return TapasBoard(cr), true;
    if (Has(n, "fries")) return Fries(cr), true;
    if (Has(n, "burger") || (c == Cuisine::BURGER && Has(n, "stack"))) return Burger(cr, n), true;
    if (Has(n, "fondue")) return FonduePot(cr, Has(n, "chocolate"), Has(n, "feast")), true;
    if (Has(n, "raclette")) return Raclette(cr), true;
    if (Has(n, "rösti") || Has(n, "rosti")) return Rosti(cr), true;
    if (Has(n, "macaron")) return Macarons(cr), true;
    if (Has(n, "shortcake")) return CakeSlice(cr, Hex(0xF8E0A0), kWhite, true), true;
    // The first letter is left out on purpose of matching: "clair" is found in both "éclair" and
    // "eclair", and also in "Éclair", whose accented capital Lower may leave unchanged.
    if (Has(n, "clair")) return Eclair(cr), true;
    if (Has(n, "yule")) return YuleLog(cr), true;
    // The general cake rule has to stay below the crêpe cake, shortcake and yule rules, since
    // those names can contain "cake" as well.
    if (Has(n, "cake")) return LayerCake(cr), true;
    if (Has(n, "chips")) return FishChips(cr), true;
    if (Has(n, "lobster")) return Lobster(cr), true;
    if (Has(n, "paella")) return Paella(cr), true;
    // The word says nothing about the food, so the cuisine decides: a sushi board, a taco and
    // burrito platter, or the seafood stand for any other restaurant.
    if (Has(n, "platter")) {
        if (c == Cuisine::SUSHI) return SushiBoard(cr), true;
        if (c == Cuisine::TAQUERIA) return FiestaPlatter(cr), true;
        return SeafoodPlatter(cr), true;
    }
    if (Has(n, "hat") || Has(n, "witch")) return WitchHats(cr), true;
    if (Has(n, "hot dog")) return MummyDogs(cr), true;
    if (Has(n, "apple")) return CandyApple(cr), true;
    if (Has(n, "gingerbread")) return Gingerbread(cr), true;
    if (Has(n, "turkey")) return Turkey(cr), true;
    if (Has(n, "feast") && c == Cuisine::CHRISTMAS) return ChristmasFeast(cr), true;
    if (Has(n, "feast") && c == Cuisine::FONDUE) return FonduePot(cr, false, true), true;
    return false;
}

// The fallback for names that no rule in ByName recognises. There is no default branch, so a
// cuisine without a case draws nothing; a new Cuisine value needs a case here.
void Signature(cairo_t* cr, Cuisine c) {
    switch (c) {
        case Cuisine::NOODLE:
            return NoodleBowl(cr, {});
        case Cuisine::BAKERY:
            return Croissant(cr);
        case Cuisine::TAQUERIA:
            return Taco(cr, false);
        case Cuisine::SUSHI:
            return Nigiri(cr);
        case Cuisine::PIZZERIA:
            // Pizza takes its toppings from a name, so a made-up one is passed: these words select
            // the tomato base with basil leaves and tomato pieces.
            return Pizza(cr, "tomato basil");
        case Cuisine::DUMPLING:
            return Dumplings(cr, Hex(0xF8F3EA), false);
        case Cuisine::TEA:
            return Teapot(cr, Hex(0x7CB86A));
        case Cuisine::CURRY:
            return CurryBowl(cr, Hex(0xE8732A), true, false);
        case Cuisine::GRILL:
            return Skewers(cr);
        case Cuisine::CREPERIE:
            return Crepe(cr, Hex(0xFFE14D), Hex(0xFFF6DD), false, false);
        case Cuisine::ICECREAM:
            return Cone(cr, {});
        case Cuisine::SOUP:
            return SoupBowl(cr, {});
        case Cuisine::DIMSUM:
            return SteamerWith(cr, Hex(0xF4EEF0), true, false);
        case Cuisine::TAPAS:
            return Bravas(cr);
        case Cuisine::BURGER:
            // Burger tests for none of the words in this name, so it takes its plain path: one
            // beef patty with one slice of cheese. Cheese comes with beef in any case.
            return Burger(cr, "cheese");
        case Cuisine::RAMEN: {
            BowlStyle s;
            s.bowl = Hex(0x2F3440);
            // Matches what ByName builds for a name that says just "ramen": dark bowl, egg, fish
            // cake and pork on the default broth. The two places are separate, so keep them in
            // step.
            s.egg = s.naruto = s.pork = true;
            return NoodleBowl(cr, s);
        }
        case Cuisine::FONDUE:
            return FonduePot(cr, false, false);
        case Cuisine::PATISSERIE:
            return CakeSlice(cr, Hex(0xF8E0A0), kWhite, true);
        case Cuisine::SEAFOOD:
            return Lobster(cr);
        case Cuisine::HALLOWEEN:
            return PumpkinSoup(cr);
        case Cuisine::CHRISTMAS:
            return Gingerbread(cr);
    }
}
}  // namespace

// Draws the picture centred on (cx, cy) and size units wide and high. The translation must come
// before the scale, or the centre would be multiplied by size as well. With a centre of 50 and a
// size of 100, a dish's -0.5 to 0.5 becomes 0 to 100, and line widths grow with it. The size must
// not be zero, because cairo rejects such a matrix and puts the context into an error state.
void DrawDish(cairo_t* cr, const std::string& menuName, Cuisine cuisine, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // The current path is not part of what cairo_save stores, so anything the caller had begun is
    // dropped here; otherwise it would be joined to the dish's first shape. A caller must
    // therefore finish its own path before this call.
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The name is lowered once here, and ByName hands that same copy on to Pizza and Burger, which
    // do their own word tests.
    if (!ByName(cr, Lower(menuName), cuisine)) Signature(cr, cuisine);
    cairo_restore(cr);
    // cairo_restore brings back the matrix, clip, operator and fill rule but not the path, so what
    // is left of the last shape is cleared separately and cannot leak into the caller's next
    // drawing.
    cairo_new_path(cr);
}

}  // namespace artgen

#pragma once
#include <cairo.h>

#include <cstdint>
#include <string_view>

// Small drawing vocabulary shared by every kind of art: colours, rounded shapes, centred text and a seeded generator
// so that scattered decorations land in the same place on every run.
namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards black
double Luminance(Rgb c);

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double alpha = 1.0);
// A vertical gradient from top to bottom over [y, y + h].
void FillVertical(cairo_t* cr, double y, double h, Rgb top, Rgb bottom, double alpha = 1.0);
void Circle(cairo_t* cr, double cx, double cy, double r);
void FillCircle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);
// A regular star with `points` tips.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
// A blurred-looking rounded rectangle: layered fills fading outwards, cheap and deterministic.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha);

enum class Font { SANS, SERIF, CONDENSED, MONO, ROUNDED };
// Text centred on (cx, cy) by its ink box, `height` being the height of a capital letter. `squeeze` narrows wide
// strings (a "10" in a rank box).
void CenteredText(cairo_t* cr, std::string_view text, double cx, double cy, double height, Font font,
                  double squeeze = 1.0);
// Fits the text into a box: the cap height is at most `height` and the width at most `width`.
void FittedText(cairo_t* cr, std::string_view text, double cx, double cy, double width, double height, Font font);

// A tiny deterministic generator (no global state, same numbers on every machine).
class Rng {
public:
    explicit Rng(uint32_t seed) : _state(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t _state;
};

}  // namespace artgen

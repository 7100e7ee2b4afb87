/*
 * Turns linear progress into eased progress, and samples keyframed curves over time.
 * Easing::Evaluate pins both ends and passes the progress in between to Eval, which picks a
 * formula; most InOut and many Out forms are derived from their In curve by the Out and InOut
 * templates. AnimationCurve holds its keys in time order from construction on, and both its
 * constructor and AddKey keep that order because Evaluate finds the segment by binary search.
 */
#include "engine/motion/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
// The usual overshoot of the Back curves (about 10 %), and the InOut form's wider one.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
// Elastic: three half-waves over the curve, and the InOut form's period.
constexpr double kElastic = 2 * kPi / 3;
constexpr double kElasticInOut = 2 * kPi / 4.5;

// Four parabolas of the same steepness, each shifted to its own lowest point. Since n = d * d,
// neighbouring arcs meet at exactly 1: at t = 2 / d the second gives 0.25 + 0.75 and the third
// 0.0625 + 0.9375. Changing n or d alone opens gaps between the arcs.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// In and InOut forms built from an In curve; progress strictly inside (0, 1).
template <class In>
double Out(In in, double t) {
    // Turns the In curve by half a turn about the middle, so a slow start becomes a slow end.
    return 1 - in(1 - t);
}
template <class In>
double InOut(In in, double t) {
    // Each half runs the whole In curve at double speed and half height. For quad at t = 0.75 this
    // is 1 - 0.5 * 0.5 / 2 = 0.875.
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double Power(double t, int p) {
    double r = 1;
    for (int i = 0; i < p; ++i) r *= t;
    return r;
}

double Eval(Ease ease, double t) {
    auto sine = [](double x) { return 1 - std::cos(x * kPi / 2); };
    auto quad = [](double x) { return x * x; };
    auto cubic = [](double x) { return Power(x, 3); };
    auto quart = [](double x) { return Power(x, 4); };
    auto quint = [](double x) { return Power(x, 5); };
    // At x = 0 this is still 2^-10, about 0.001, so the exact start comes from the pinning in
    // Easing::Evaluate.
    auto expo = [](double x) { return std::pow(2.0, 10 * x - 10); };
    auto circ = [](double x) { return 1 - std::sqrt(1 - x * x); };
    auto back = [](double x) { return (kBack + 1) * x * x * x - kBack * x * x; };
    // Bounce is defined by its Out form, so here the In form is the mirrored one, the reverse of
    // the other families.
    auto bounce = [](double x) { return 1 - OutBounce(1 - x); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(quart, t);
        case Ease::InOutQuart:
            return InOut(quart, t);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(quint, t);
        case Ease::InOutQuint:
            return InOut(quint, t);
        case Ease::InExpo:
            return expo(t);
        case Ease::OutExpo:
            return Out(expo, t);
        case Ease::InOutExpo:
            return InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return Out(circ, t);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return Out(back, t);
        case Ease::InOutBack:
            // Written out because it needs the wider overshoot constant, which InOut(back, t)
            // would not use. Both branches give 0.5 at t = 0.5.
            return t < 0.5 ? (Power(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                           : (Power(2 * t - 2, 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            // The phase offset 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1 on
            // a crest.
            return -std::pow(2.0, 10 * t - 10) * std::sin((10 * t - 10.75) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0, -10 * t) * std::sin((10 * t - 0.75) * kElastic) + 1;
        case Ease::InOutElastic:
            // At t = 0.5 the angle is -1.125 * kElasticInOut, a quarter turn back, so both halves
            // meet at 0.5.
            return t < 0.5 ? -(std::pow(2.0, 20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2
                           : (std::pow(2.0, -20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2 + 1;
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
    }
    // Reached only by a value that is no enumerator; it then behaves as Linear.
    return t;
}

// Indexed by the enum's value, so the order must follow Ease exactly. A missing entry still
// compiles and leaves a null pointer at the end.
constexpr const char* kNames[Easing::kCount] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

}  // namespace

// The negated test also sends NaN to 0.
float Easing::Evaluate(Ease ease, float t) {
    // The ends are pinned so that a finished tween lands exactly on its target, whatever rounding the formula has.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return float(Eval(ease, t));
}

const char* Easing::Name(Ease ease) {
    int i = int(ease);
    return i >= 0 && i < kCount ? kNames[i] : "?";
}

// The stable sort keeps keys of equal time in the order given, which decides the two sides of a
// jump.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float span = timeEnd - timeStart;
    // The same slope on both keys makes the cubic a straight line; two keys at one time get slope
    // 0 instead of a division by zero.
    float slope = span != 0 ? (valueEnd - valueStart) / span : 0;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Inserts after keys of equal time, as the stable sort would place a later key.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // NaN ends here too and gets the first value.
    if (!(time > _keys.front().time)) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Time now lies strictly between the first and last key, so right is neither begin nor end and
    // right - 1 exists. At a time shared by several inner keys, k0 is the last of them, so its
    // value wins.
    auto right =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    double span = double(k1.time) - k0.time;
    if (span <= 0) return k1.value;
    // Must come before the blend, where an infinite tangent times a zero weight would give NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    double s = (time - k0.time) / span;
    double s2 = s * s, s3 = s2 * s;
    // Hermite weights. Tangents are slopes per unit of time, hence the factor span below. With
    // flat tangents from 0 to 1, s = 0.25 gives h01 = 0.15625.
    double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return float(h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent);
}

}  // namespace engine

/*
 * Looks up easing curves by enum value or by name in one table, kCurves, whose index is the enum
 * value. Each formula maps progress from 0 to 1 onto an eased value and is stored wrapped in
 * pinned, which fixes the ends, so the formulas only ever see what lies between. Back and elastic
 * curves leave the range 0 to 1 on the way.
 */
#include "engine/tween/EaseCurve.h"

#include <cassert>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Sets how far the back curves swing out: inBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// Larger because inOutBack halves its height; the dip stays at about 0.1.
constexpr float kBackInOut = kBack * 1.525f;
// The sine argument is 10t times this, so the swing repeats every 0.3 of t. The in-out version
// uses 20t and repeats every 0.225.
constexpr float kElastic = 2.f * kPi / 3.f;
constexpr float kElasticInOut = 2.f * kPi / 4.5f;

float linear(float t) { return t; }

float inSine(float t) { return 1.f - std::cos(t * kPi / 2.f); }
float outSine(float t) { return std::sin(t * kPi / 2.f); }
float inOutSine(float t) { return -(std::cos(kPi * t) - 1.f) / 2.f; }

float inQuad(float t) { return t * t; }
float outQuad(float t) { return 1.f - (1.f - t) * (1.f - t); }
float inOutQuad(float t) { return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t); }

float inCubic(float t) { return t * t * t; }
float outCubic(float t) {
    const float u = 1.f - t;
    return 1.f - u * u * u;
}
// The factor makes the halves meet in the middle: 4 * 0.5^3 = 0.5 from either side. The other
// powers use 2, 8 and 16 for the same reason.
float inOutCubic(float t) {
    const float u = 1.f - t;
    return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * u * u * u;
}

float inQuart(float t) { return t * t * t * t; }
float outQuart(float t) {
    const float u = 1.f - t;
    return 1.f - u * u * u * u;
}
float inOutQuart(float t) {
    const float u = 1.f - t;
    return t < 0.5f ? 8.f * t * t * t * t : 1.f - 8.f * u * u * u * u;
}

float inQuint(float t) { return t * t * t * t * t; }
float outQuint(float t) {
    const float u = 1.f - t;
    return 1.f - u * u * u * u * u;
}
float inOutQuint(float t) {
    const float u = 1.f - t;
    return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - 16.f * u * u * u * u * u;
}

// Gives 2^-10, about 0.001, at t = 0, so the exact start comes from pinned.
float inExpo(float t) { return std::exp2(10.f * t - 10.f); }
float outExpo(float t) { return 1.f - std::exp2(-10.f * t); }
float inOutExpo(float t) {
    return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
}

// Past t = 1 the root would be of a negative number and give NaN; pinned keeps such input out.
float inCirc(float t) { return 1.f - std::sqrt(1.f - t * t); }
float outCirc(float t) { return std::sqrt(1.f - (t - 1.f) * (t - 1.f)); }
float inOutCirc(float t) {
    return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                    : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
}

float inBack(float t) { return (kBack + 1.f) * t * t * t - kBack * t * t; }
float outBack(float t) {
    const float u = t - 1.f;
    return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
}
float inOutBack(float t) {
    const float c = kBackInOut;
    if (t < 0.5f) {
        const float u = 2.f * t;
        return u * u * ((c + 1.f) * u - c) / 2.f;
    }
    const float u = 2.f * t - 2.f;
    return (u * u * ((c + 1.f) * u + c) + 2.f) / 2.f;
}

// The offset puts the sine at -1 where the curve must arrive: at t = 1 the angle is -0.75 * 2pi/3
// = -pi/2, and the result is 1.
float inElastic(float t) { return -std::exp2(10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * kElastic); }
float outElastic(float t) { return std::exp2(-10.f * t) * std::sin((t * 10.f - 0.75f) * kElastic) + 1.f; }
// At t = 0.5 the angle is -1.125 * 2pi/4.5 = -pi/2, so both branches give 0.5 there.
float inOutElastic(float t) {
    if (t < 0.5f) return -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut)) / 2.f;
    return std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut) / 2.f + 1.f;
}

// Four parabolas that touch 1 at t = 1/2.75, 2/2.75, 2.5/2.75 and 1. As n equals d squared, the
// first ends at exactly 1; the later ones sink to 0.75, 0.9375 and 0.984375 between the touches.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float inBounce(float t) { return 1.f - outBounce(1.f - t); }
float inOutBounce(float t) {
    return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
}

// The closed forms above miss 0 and 1 by a rounding error for several curves (back, sine,
// elastic); a tween must land exactly on its start and its target, so the ends are pinned here.
template <float (*F)(float)>
float pinned(float t) {
    // A NaN fails both tests and is passed on to the curve.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return F(t);
}

struct Entry {
    EaseFunction function;
    const char* name;
};

// The assert below checks only the number of entries. Their order must be kept by hand, since both
// lookups turn an index into a curve or back.
constexpr Entry kCurves[] = {
    {pinned<linear>, "linear"},
    {pinned<inSine>, "easeInSine"},       {pinned<outSine>, "easeOutSine"},       {pinned<inOutSine>, "easeInOutSine"},
    {pinned<inQuad>, "easeInQuad"},       {pinned<outQuad>, "easeOutQuad"},       {pinned<inOutQuad>, "easeInOutQuad"},
    {pinned<inCubic>, "easeInCubic"},     {pinned<outCubic>, "easeOutCubic"},     {pinned<inOutCubic>, "easeInOutCubic"},
    {pinned<inQuart>, "easeInQuart"},     {pinned<outQuart>, "easeOutQuart"},     {pinned<inOutQuart>, "easeInOutQuart"},
    {pinned<inQuint>, "easeInQuint"},     {pinned<outQuint>, "easeOutQuint"},     {pinned<inOutQuint>, "easeInOutQuint"},
    {pinned<inExpo>, "easeInExpo"},       {pinned<outExpo>, "easeOutExpo"},       {pinned<inOutExpo>, "easeInOutExpo"},
    {pinned<inCirc>, "easeInCirc"},       {pinned<outCirc>, "easeOutCirc"},       {pinned<inOutCirc>, "easeInOutCirc"},
    {pinned<inBack>, "easeInBack"},       {pinned<outBack>, "easeOutBack"},       {pinned<inOutBack>, "easeInOutBack"},
    {pinned<inElastic>, "easeInElastic"}, {pinned<outElastic>, "easeOutElastic"}, {pinned<inOutElastic>, "easeInOutElastic"},
    {pinned<inBounce>, "easeInBounce"},   {pinned<outBounce>, "easeOutBounce"},   {pinned<inOutBounce>, "easeInOutBounce"},
};
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == static_cast<std::size_t>(EaseCurve::Count),
              "every curve of EaseCurve needs its entry, in the enum's order");

const Entry& entry(EaseCurve curve) {
    const auto i = static_cast<std::size_t>(curve);
    // Stops a bad value in debug builds; with NDEBUG the next line falls back to the first entry,
    // linear.
    assert(i < static_cast<std::size_t>(EaseCurve::Count) && "not a curve");
    return kCurves[i < static_cast<std::size_t>(EaseCurve::Count) ? i : 0];
}

}  // namespace

EaseFunction easeFunction(EaseCurve curve) { return entry(curve).function; }

std::string_view easeName(EaseCurve curve) { return entry(curve).name; }

// The match is exact, case included: "easeinsine" finds nothing.
std::optional<EaseCurve> easeFromName(std::string_view name) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(EaseCurve::Count); ++i)
        if (name == kCurves[i].name) return static_cast<EaseCurve>(i);
    return std::nullopt;
}

}  // namespace engine

/*
 * Checks the easing curves at both ends, at known points inside and beyond their target, and the
 * names by which they are looked up. The loops walk the enum by number up to Count, so a curve
 * added before Count is covered without a change here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/tween/EaseCurve.h"

using engine::EaseCurve;

namespace {

EaseCurve curveAt(int i) { return static_cast<EaseCurve>(i); }
// Holds as the number of curves only while the values run from zero without gaps and Count stays
// last.
constexpr int kCurves = static_cast<int>(EaseCurve::Count);

TEST(EaseCurve, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kCurves; ++i) {
        SCOPED_TRACE(std::string(engine::easeName(curveAt(i))));
        // Compared without tolerance: a tween relies on landing exactly on its target, so a sine
        // or a power that rounds to just under 1 is not enough.
        EXPECT_EQ(engine::ease(curveAt(i), 0.f), 0.f);
        EXPECT_EQ(engine::ease(curveAt(i), 1.f), 1.f);
    }
}

TEST(EaseCurve, KnownValuesInside) {
    struct Case {
        EaseCurve curve;
        float t, expected;
    };
    // Worked by hand: InOutQuint at 0.25 is 16 * 0.25^5 = 0.015625, OutExpo at 0.5 is 1 - 2^-5 =
    // 0.96875, and InBounce at 0.5 mirrors OutBounce, 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {EaseCurve::Linear, 0.3f, 0.3f},           {EaseCurve::InQuad, 0.5f, 0.25f},
        {EaseCurve::OutQuad, 0.5f, 0.75f},         {EaseCurve::InCubic, 0.5f, 0.125f},
        {EaseCurve::InOutCubic, 0.5f, 0.5f},       {EaseCurve::InOutQuint, 0.25f, 0.015625f},
        {EaseCurve::OutSine, 0.5f, 0.70710678f},   {EaseCurve::InOutSine, 0.5f, 0.5f},
        {EaseCurve::InExpo, 0.5f, 0.03125f},       {EaseCurve::OutExpo, 0.5f, 0.96875f},
        {EaseCurve::OutBounce, 0.5f, 0.765625f},   {EaseCurve::InBounce, 0.5f, 0.234375f},
        {EaseCurve::OutCirc, 0.5f, 0.8660254f},    {EaseCurve::InOutBack, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::easeName(c.curve)));
        EXPECT_NEAR(engine::ease(c.curve, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseCurve, BackAndElasticOvershootTheirTarget) {
    float outBackMax = 0, outElasticMax = 0, inBackMin = 0;
    // Samples every hundredth between the ends. The true peak can fall between two samples, which
    // the tolerance of 0.01 below allows for.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.f;
        outBackMax = std::max(outBackMax, engine::ease(EaseCurve::OutBack, t));
        outElasticMax = std::max(outElasticMax, engine::ease(EaseCurve::OutElastic, t));
        inBackMin = std::min(inBackMin, engine::ease(EaseCurve::InBack, t));
    }
    EXPECT_NEAR(outBackMax, 1.1f, 0.01f);  // Penner's back overshoots by about a tenth
    EXPECT_GT(outElasticMax, 1.2f);
    EXPECT_NEAR(inBackMin, -0.1f, 0.01f);
}

TEST(EaseCurve, NamesRoundTripAndAreDistinct) {
    std::set<std::string> names;
    for (int i = 0; i < kCurves; ++i) {
        const auto name = engine::easeName(curveAt(i));
        names.insert(std::string(name));
        EXPECT_EQ(engine::easeFromName(name), curveAt(i));
    }
    // The set drops duplicates, so the sizes match only if no two curves share a name.
    EXPECT_EQ(static_cast<int>(names.size()), kCurves);
    EXPECT_EQ(engine::easeName(EaseCurve::Linear), "linear");
    EXPECT_EQ(engine::easeName(EaseCurve::OutSine), "easeOutSine");
    EXPECT_EQ(engine::easeName(EaseCurve::OutElastic), "easeOutElastic");
    EXPECT_EQ(engine::easeName(EaseCurve::InOutBounce), "easeInOutBounce");
    EXPECT_FALSE(engine::easeFromName("EaseOutSine").has_value());  // names are exact
    EXPECT_FALSE(engine::easeFromName("").has_value());
    EXPECT_FALSE(engine::easeFromName("easeOutSine ").has_value());
}

}  // namespace

// How level 1 moves things, read part-way through each move while the child plays: the trolley's
// way in, each landed part's spin and settling onto the bed, the full trolley's way off and
// Next's; and the full trolley with its load off screen where the run leaves it.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/levels/level1/Level1Fixture.h"
#include "tests/support/GoneTable.h"
#include "tests/support/MotionTable.h"

namespace level1_test {
namespace {

using engine::EaseCurve;
using testing_support::MotionRow;
using R = testing_support::Reading;

constexpr int kTrolleyFull = 11;  // its own six children and the five parts

TEST(Level1Motion, EachMoveTakesItsTimeAndCurve) {
    Level1 f(false);
    ASSERT_TRUE(f.loaded);
    auto full = [&f] {
        const engine::GameObject* trolly = f.world().find("trolly");
        return trolly && trolly->childCount() == kTrolleyFull;
    };
    std::vector<MotionRow> rows = {
        {"the trolley comes in over 1 s, steadily", nullptr, 1, "trolly", R::X, kTrolleyStands.x, 1, 0,
         EaseCurve::Linear, {0.25, 0.5, 0.75}},
        {"Next comes in over 1 s, a second later, elastic", nullptr, 1, "Next", R::X, 3.76f, 1, 1,
         EaseCurve::OutElastic, {0.9, 1.05, 1.1, 1.2, 1.4}, 0, full},
        {"Next comes in to the height of -2.18", nullptr, 1, "Next", R::Y, -2.18f, 1, 1, EaseCurve::OutElastic,
         {1.05, 1.1, 1.2}, 0, full},
    };
    // Landed, a part spins two turns in 1 s after 0.3 s and settles onto the bed over 3 s after
    // 0.4 s, overshooting a little.
    for (const std::string& part : kParts) {
        auto landed = [&f, part] {
            const engine::GameObject* p = f.world().find(part);
            return p && p->parent() && p->parent()->name() == "trolly";
        };
        rows.push_back({"a landed part spins two turns in a second", nullptr, 1, part.c_str(), R::Angle, 1080, 1, 0.3f,
                        EaseCurve::Linear, {0.25, 0.4, 0.55, 0.8}, 0, landed});
        rows.push_back({"a landed part settles onto the bed over 3 s with an overshoot", nullptr, 1, part.c_str(),
                        R::LocalX, 0.03f, 3, 0.4f, EaseCurve::OutBack, {0.3, 0.6, 1, 2}, 0, landed});
        rows.push_back({"a landed part settles to the bed's height", nullptr, 1, part.c_str(), R::LocalY, 0.21f, 3,
                        0.4f, EaseCurve::OutBack, {0.6, 1, 2}, 0, landed});
    }
    testing_support::checkMotion(f, rows);
}

// The child would tap Next before the trolley has gone: it stops once the trolley is full.
TEST(Level1Motion, TheFullTrolleyDrivesOffTheScreenWithItsLoad) {
    Level1 f(false);
    ASSERT_TRUE(f.loaded);
    auto full = [&f] { return f.obj("trolly").childCount() == kTrolleyFull; };
    ASSERT_TRUE(f.playUntil(full, 60, "the full trolley"));
    const double filled = f.world().time();
    testing_support::checkMotion(f,
                                 {{"the full trolley drives off over 3 s, a second later", nullptr, 1, "trolly", R::X,
                                   6.4f, 3, 1, EaseCurve::Linear, {0.9, 1.5, 2.5, 3.5}, 0, full},
                                  {"the full trolley drives off at the height of -2.14", nullptr, 1, "trolly", R::Y,
                                   -2.14f, 3, 1, EaseCurve::Linear, {1.5, 2.5}, 0, full}},
                                 10, testing_support::Play::TimeOnly);
    // It stops 4 s after it is full.
    testing_support::checkGone(f,
                               {{"the full trolley with the five parts, driven off", "trolly", nullptr, 1, 0,
                                 [&f, filled] { return f.world().time() >= filled + 4 - 1e-6; }}},
                               10, testing_support::Play::TimeOnly);
}

}  // namespace
}  // namespace level1_test

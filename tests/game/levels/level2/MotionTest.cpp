// How level 2 moves things, read part-way through each move while the child plays: every item's
// elastic second on its way in and out (the welder and the shower linger a second first), the
// wrench's ratchet and the oil can's tip and return; and where each finished item goes, against
// the camera.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/levels/level2/Level2Fixture.h"
#include "tests/support/GoneTable.h"
#include "tests/support/MotionTable.h"

namespace level2_test {
namespace {

using engine::EaseCurve;
using testing_support::MotionRow;
using R = testing_support::Reading;

struct Ride {
    const char* what;
    const char* step;  // null: the scene's start
    const char* item;
    float x, y;
    float delay;
};

TEST(Level2Motion, EachMoveTakesItsTimeAndCurve) {
    const Ride rides[] = {
        {"the part comes in", nullptr, "part", 3.12f, -0.59f, 0},
        {"the welder comes in", "clickWelder", "welder", 3.12f, -0.59f, 0},
        {"the welder lingers a second, then leaves", "WelderOut", "welder", 5.77f, -1.5907f, 1},
        {"the shower comes in", "clickShower", "shower", 3.12f, -0.59f, 0},
        {"the shower lingers a second, then leaves", "pipeOut", "shower", 5.77f, -1.5907f, 1},
        {"the towel comes in", "clickTowel", "Towel", 3.12f, -0.59f, 0},
        {"the towel leaves at once", "TowelOut", "Towel", 5.77f, -1.5907f, 0},
        {"the tyre comes in", "tireCome", "tire", 3.12f, -0.59f, 0},
        {"the wrench comes in", "WrenchCome", "Wrench", 2.39f, -0.0007f, 0},
        {"the wrench leaves", "OilCome", "Wrench", 6.4f, -1.16f, 0},
        {"the oil can comes in", "OilCome", "Oil", 3.12f, -0.59f, 0},
        {"the lid flies off", "clickLid", "lid", 5.77f, -1.5907f, 0},
        {"the oil can leaves", "OilOut", "Oil", 5.77f, -1.5907f, 0},
        {"Next comes in", "NextCome", "Next", 3.52f, -2.18f, 0},
    };
    std::vector<MotionRow> rows;
    // Every ride takes one second with an elastic ease-out, after its delay.
    for (const Ride& r : rides) {
        const double d = r.delay;
        rows.push_back({r.what, r.step, 1, r.item, R::X, r.x, 1, r.delay, EaseCurve::OutElastic,
                        {d + 0.05, d + 0.1, d + 0.2, d + 0.4}});
        rows.push_back({r.what, r.step, 1, r.item, R::Y, r.y, 1, r.delay, EaseCurve::OutElastic, {d + 0.1, d + 0.2}});
        if (d > 0) rows.back().at.insert(rows.back().at.begin(), d - 0.1);
    }
    rows.push_back({"the wrench ratchets by 20.2 degrees a second", "Rotate1", 1, "Wrench", R::Angle, 20.2f, 1, 0,
                    EaseCurve::Linear, {0.25, 0.5, 0.75}});
    rows.push_back({"the oil can tips by 70.2 degrees in a second", "PourOil", 1, "Oil", R::Angle, -70.2f, 1, 0,
                    EaseCurve::Linear, {0.25, 0.5, 0.75}});
    rows.push_back({"the oil can stands up again in a second, a second after it stops pouring", "StopOil", 1, "Oil",
                    R::Angle, 0, 1, 1, EaseCurve::Linear, {0.9, 1.25, 1.5, 1.75}});
    Level2 f;
    ASSERT_TRUE(f.loaded);
    testing_support::checkMotion(f, rows);
}

TEST(Level2Motion, EachFinishedItemLeavesTheScreen) {
    Level2 f;
    ASSERT_TRUE(f.loaded);
    testing_support::checkGone(f, {
        {"the welder, gone after the welding", "welder", "ShowerOn", 1},
        {"the shower, gone after the wash", "shower", "ClothOn", 1},
        {"the towel, gone after the drying", "Towel", "tireCome", 1},
        {"the wrench, gone once the oil can is in", "Wrench", "LidOn", 1},
        {"the lid, flown off", "lid", "AddDrag6", 1},
        {"the oil can, gone after the oiling", "Oil", "NextCome", 1},
    });
}

}  // namespace
}  // namespace level2_test

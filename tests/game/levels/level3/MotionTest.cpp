// How level 3 moves things, read part-way through each move while the child plays: each vehicle's
// second driving in by itself, the first truck's back wheel rolling as it comes, and the ride
// buttons sliding away as Next slides in; and where each vehicle ends its ride and the buttons
// go, against the camera.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/levels/level3/Level3Fixture.h"
#include "tests/support/GoneTable.h"
#include "tests/support/MotionTable.h"

namespace level3test {
namespace {

using engine::EaseCurve;
using testing_support::MotionRow;
using R = testing_support::Reading;

TEST(Level3Motion, EachMoveTakesItsTimeAndCurve) {
    struct DriveIn {
        const char* step;  // null: the scene's start
        const char* vehicle;
        float x, y;
    };
    const DriveIn driveIns[] = {{nullptr, "truck", -5.76f, -1.65f},
                                {"SecondTurn", "truck2", -5.97f, -0.53f},
                                {"FirstTruckSurface", "roller", -5.76f, -1.21f},
                                {"SecondTruckSurface", "roller2", 6.3f, -0.05f}};
    std::vector<MotionRow> rows;
    for (const DriveIn& d : driveIns) {
        rows.push_back({"a vehicle drives in by itself over 1 s, steadily", d.step, 1, d.vehicle, R::X, d.x, 1, 0,
                        EaseCurve::Linear, {0.25, 0.5, 0.75}});
        rows.push_back({"a vehicle drives in to its row", d.step, 1, d.vehicle, R::Y, d.y, 1, 0, EaseCurve::Linear,
                        {0.5}});
    }
    // Three turns clockwise, taken as two, at 55 degrees a second.
    rows.push_back({"the first truck's back wheel rolls clockwise as it comes", nullptr, 1, "tire3", R::Angle, -1080, 0,
                    0, EaseCurve::Linear, {0.25, 0.5, 0.9}, 55});
    for (const char* button : {"btn", "btn2", "btn3", "btn4"})
        rows.push_back({"a ride button slides away over 0.2 s", "NextCome", 1, button, R::X, 7.5f, 0.2f, 0,
                        EaseCurve::Linear, {0.05, 0.1, 0.15}});
    rows.push_back({"Next slides in over 0.2 s", "NextCome", 1, "Next", R::X, 3.76f, 0.2f, 0, EaseCurve::Linear,
                    {0.05, 0.1, 0.15}});
    rows.push_back({"Next slides in to the height of -2.18", "NextCome", 1, "Next", R::Y, -2.18f, 0.2f, 0,
                    EaseCurve::Linear, {0.1}});
    Level3 f;
    ASSERT_TRUE(f.loaded);
    testing_support::checkMotion(f, rows);
}

TEST(Level3Motion, EveryRideEndsOffTheScreen) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    testing_support::checkGone(f, {
        {"the first truck at the end of its ride", "truck", "SecondTurn", 1},
        {"the second truck at the end of its ride", "truck2", "FirstTruckSurface", 1},
        {"the first roller at the end of its ride", "roller", "SecondTruckSurface", 1},
        {"the second roller at the end of its ride", "roller2", "NextCome", 1},
        {"the ride buttons, slid away", "btn", "NextCome", 1, 0.2},
        {"the ride buttons, slid away", "btn4", "NextCome", 1, 0.2},
    });
}

}  // namespace
}  // namespace level3test

// How the last level moves things, read part-way through each move while the child plays: the
// truck driving in and out with its wheels turning, the door opening and shutting, the basket
// coming, the camera's pan and the end screen's buttons dropping in; and the truck with the
// harvest off screen where the run leaves it, seen from where the camera has gone.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/levels/final/FinalFixture.h"
#include "tests/support/GoneTable.h"
#include "tests/support/MotionTable.h"

namespace final_test {
namespace {

using engine::EaseCurve;
using testing_support::MotionRow;
using R = testing_support::Reading;

TEST(FinalMotion, EachMoveTakesItsTimeAndCurve) {
    std::vector<MotionRow> rows = {
        {"the truck drives in over 3 s, steadily", nullptr, 1, "truck", R::X, -3.24f, 3, 0, EaseCurve::Linear,
         {0.5, 1.5, 2.5}},
        {"the door opens downwards over 2 s", "clickDoor", 1, "truckPart1", R::LocalY, -1.15f, 2, 0,
         EaseCurve::Linear, {0.5, 1, 1.5}},
        {"the basket comes in over 1 s, steadily", "BasketCome", 1, "basket", R::X, -7.92f, 1, 0, EaseCurve::Linear,
         {0.25, 0.5, 0.75}},
        {"the basket comes to the height of -1.82", "BasketCome", 1, "basket", R::Y, -1.82f, 1, 0, EaseCurve::Linear,
         {0.5}},
        {"the door shuts upwards over 1 s", "clickDoor", 2, "truckPart1", R::LocalY, 0, 1, 0, EaseCurve::Linear,
         {0.25, 0.5, 0.75}},
        {"the truck drives off over 4 s, steadily", "TruckOut", 1, "truck", R::X, 14.5f, 4, 0, EaseCurve::Linear,
         {1, 2, 3}},
        {"the camera follows over 2.5 s", "CameraMove", 1, "Main Camera", R::X, 4.8f, 2.5f, 0, EaseCurve::Linear,
         {0.5, 1.25, 2}},
    };
    // Three turns clockwise are taken as two: 720 degrees in 2 s driving in, in 1.5 s driving off.
    for (const char* wheel : {"tire1", "tire2"}) {
        rows.push_back({"a wheel turns clockwise at 360 degrees a second as the truck comes", nullptr, 1, wheel,
                        R::Angle, -1080, 2, 0, EaseCurve::Linear, {0.1, 0.25, 0.4}});
        rows.push_back({"a wheel turns faster, 480 degrees a second, as the truck leaves", "TruckOut", 1, wheel,
                        R::Angle, -1080, 1.5f, 0, EaseCurve::Linear, {0.1, 0.25, 0.3}});
    }
    struct Drop {
        const char* button;
        float x, y;
    };
    for (const Drop& d : {Drop{"Rate", 6.57f, 0.32f}, Drop{"Reply", 5.02f, -1.04f}, Drop{"home", 3.46f, 0.3f}}) {
        rows.push_back({"an end button drops in over 0.2 s with a bounce", "NextCome", 1, d.button, R::Y, d.y, 0.2f, 0,
                        EaseCurve::OutBounce, {0.05, 0.1, 0.15}});
        rows.push_back({"an end button drops in at its own place", "NextCome", 1, d.button, R::X, d.x, 0.2f, 0,
                        EaseCurve::OutBounce, {0.1}});
    }
    Final f;
    ASSERT_TRUE(f.loaded);
    testing_support::checkMotion(f, rows);
}

TEST(FinalMotion, TheTruckLeavesTheScreenWithTheHarvest) {
    Final f;
    ASSERT_TRUE(f.loaded);
    testing_support::checkGone(f, {{"the truck driven off with the basket on board", "truck", "NextCome", 1}});
}

}  // namespace
}  // namespace final_test

// How level 4 moves things, read part-way through each move while the child plays: the caption
// slides in and swings out, the sun rises, each plant comes in and grows back to full size when
// planted, and Next slides in; and where the caption and the mowers go when they leave, against
// the camera.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/levels/level4/Level4Fixture.h"
#include "tests/support/GoneTable.h"
#include "tests/support/MotionTable.h"

namespace level4test {
namespace {

using engine::EaseCurve;
using testing_support::MotionRow;
using R = testing_support::Reading;

TEST(Level4Motion, EachMoveTakesItsTimeAndCurve) {
    std::vector<MotionRow> rows = {
        {"the caption slides in over 0.2 s, steadily", "TextIn", 1, "text", R::X, 0, 0.2f, 0, EaseCurve::Linear,
         {0.05, 0.1, 0.15}},
        {"the caption slides in to the height of 1.04", "TextIn", 1, "text", R::Y, 1.04f, 0.2f, 0, EaseCurve::Linear,
         {0.1}},
        {"the caption swings out to the right over 1 s, elastic at both ends", "TextOut", 1, "text", R::X, 15.33f, 1,
         0, EaseCurve::InOutElastic, {0.2, 0.35, 0.5, 0.65, 0.8}},
        {"the sun rises over 4 s, steadily", "TextOut", 1, "sun", R::X, 0.29f, 4, 0, EaseCurve::Linear, {1, 2, 3}},
        {"the sun rises to the height of 2.41", "TextOut", 1, "sun", R::Y, 2.41f, 4, 0, EaseCurve::Linear, {1, 2, 3}},
        {"Next slides in over 0.2 s", "NextCome", 1, "Next", R::X, 3.77f, 0.2f, 0, EaseCurve::Linear, {0.05, 0.1, 0.15}},
        {"Next slides in to the height of -2.18", "NextCome", 1, "Next", R::Y, -2.18f, 0.2f, 0, EaseCurve::Linear,
         {0.1}},
    };
    // Each plant comes in over 0.2 s to where it waits; planted, it grows from the size its pulse
    // left back to full size over 0.4 s, as the next one comes.
    const char* const comes[] = {"Plant1Come", "Plant2Come", "Plant3Come", "Plant4Come"};
    for (int i = 0; i < 4; ++i) {
        rows.push_back({"a plant comes in over 0.2 s", comes[i], 1, kPlants[i].name, R::X, kPlantWaits.x, 0.2f, 0,
                        EaseCurve::Linear, {0.05, 0.1, 0.15}});
        rows.push_back({"a plant comes in to the height of 0.42", comes[i], 1, kPlants[i].name, R::Y, kPlantWaits.y,
                        0.2f, 0, EaseCurve::Linear, {0.1}});
        rows.push_back({"a planted plant grows back to full size over 0.4 s", kPlants[i].next, 1, kPlants[i].name,
                        R::ScaleX, 1, 0.4f, 0, EaseCurve::Linear, {0.1, 0.2, 0.3}});
    }
    Level4 f;
    ASSERT_TRUE(f.loaded);
    testing_support::checkMotion(f, rows);
}

TEST(Level4Motion, WhatLeavesLeavesTheScreen) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    testing_support::checkGone(f, {
        {"the caption, gone once it has swung out", "text", "TextOut", 1, 1},
        {"the first mower, out of the lawn at its row's end", "mover1", "MachineIn1", 2},
        {"the second mower, out of the lawn at its row's end", "mover2", "MachineIn1", 3},
        {"the third mower, out of the lawn at its row's end", "mover3", "MachineIn1", 4},
    });
}

}  // namespace
}  // namespace level4test

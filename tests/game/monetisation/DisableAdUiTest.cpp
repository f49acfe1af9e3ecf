/*
 * Checks when game::DisableAdUi switches off the object it sits on, using a bare world stepped by
 * hand. Each test attaches the component to one panel, moves the clock with runUntil and reads
 * activeSelf on both sides of the expected moment, which falls between about 0.93 and 0.98 seconds
 * after a showing.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/monetisation/DisableAdUi.h"

namespace {

// The world is declared before panel because the reference is initialised from it.
struct DisableAdUiTest : ::testing::Test {
    engine::World world;
    engine::GameObject& panel = world.createObject("AdPanel");
    // Steps whole frames, so it may stop up to one frame late: 0.93 is reached on frame 56, at
    // about 0.933.
    void runUntil(double t) {
        while (world.time() + 1e-9 < t) world.frame(1.f / 60);
    }
};

TEST_F(DisableAdUiTest, HidesItsObjectAFractionUnderASecondAfterItIsShown) {
    panel.addComponent<game::DisableAdUi>();
    runUntil(0.93);
    EXPECT_TRUE(panel.activeSelf());
    runUntil(0.97);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(DisableAdUiTest, OnlyTheLatestShowingCounts) {
    panel.addComponent<game::DisableAdUi>();
    runUntil(0.5);
    panel.setActive(false);  // something else hides it
    runUntil(0.6);
    panel.setActive(true);   // and shows it again before the first hide is due
    // At 1.53 the hide from the first showing would be long past, so a panel still active proves
    // that it was dropped.
    runUntil(0.6 + 0.93);
    EXPECT_TRUE(panel.activeSelf());
    runUntil(0.6 + 0.98);
    EXPECT_FALSE(panel.activeSelf());
    // Shown once more, long after.
    runUntil(3.0);
    panel.setActive(true);
    runUntil(3.0 + 0.93);
    EXPECT_TRUE(panel.activeSelf());
    runUntil(3.0 + 0.98);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(DisableAdUiTest, AnObjectThatStartsHiddenIsTimedFromItsFirstShowing) {
    panel.setActive(false);
    panel.addComponent<game::DisableAdUi>();
    runUntil(2.0);
    panel.setActive(true);
    runUntil(2.0 + 0.93);
    EXPECT_TRUE(panel.activeSelf());
    runUntil(2.0 + 0.98);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(DisableAdUiTest, ARemovedComponentNoLongerHides) {
    panel.addComponent<game::DisableAdUi>();
    runUntil(0.5);
    panel.removeComponent<game::DisableAdUi>();
    // Well past the 0.98 by which an attached component would have hidden the panel.
    runUntil(1.5);
    EXPECT_TRUE(panel.activeSelf());
}

}  // namespace

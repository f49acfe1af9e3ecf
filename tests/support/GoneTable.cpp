/*
 * Watches a running level and checks that objects have left the camera's view once their moments
 * come. checkGone hands a callback to playUntil or runUntil; before each frame it updates the step
 * counts, latches the time a row's moment arrives and, after the row's extra delay, compares the
 * object's box with the view. The run ends when the callback returns true, and rows still unread
 * are then reported.
 */
#include "tests/support/GoneTable.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/ScreenBox.h"

namespace testing_support {

namespace {

std::string momentOf(const GoneRow& row) {
    const std::string after = row.after > 0 ? " + " + std::to_string(row.after) + " s" : "";
    return (row.step ? std::string(row.step) + " #" + std::to_string(row.call) : "its moment") + after;
}

}  // namespace

void checkGone(LevelFixture& f, const std::vector<GoneRow>& rows, double seconds, Play play) {
    std::vector<double> calledAt(rows.size(), -1);
    std::vector<bool> seen(rows.size(), false);
    std::vector<const char*> steps;
    for (const GoneRow& row : rows) steps.push_back(row.step);
    StepCalls calls(f, steps);
    const std::string scene = f.world().sceneName();
    // Asked before every frame, with what the frame before left.
    auto look = [&] {
        if (f.world().sceneName() != scene) return true;  // the level is over: what is unread stays so
        const double now = f.world().time();
        calls.count();
        bool all = true;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (seen[i]) continue;
            const GoneRow& row = rows[i];
            // The time is latched once, so later calls of the step don't move it. A row with
            // neither step nor `when` stays at -1 and ends up reported as never come.
            if (calledAt[i] < 0 && (row.step ? calls.of(i) >= row.call : row.when && row.when())) calledAt[i] = now;
            // With a call seen at 10.0 and `after` 0.5, the row is read in the first look at 10.5
            // or later; the small margin keeps rounding in the summed frame times from costing a
            // frame.
            if (calledAt[i] < 0 || now < calledAt[i] + row.after - 1e-6) {
                all = false;
                continue;
            }
            seen[i] = true;
            const ScreenBox view = cameraView(f.world());
            const ScreenBox box = extentOf(f.obj(row.object));
            EXPECT_FALSE(box.empty()) << row.what << ": \"" << row.object << "\" draws nothing";
            EXPECT_TRUE(box.apartFrom(view)) << row.what << ": at " << momentOf(row) << " \""
                                             << row.object << "\" still covers " << box.str()
                                             << ", which reaches into the screen, " << view.str();
        }
        return all;
    };
    if (play == Play::Child) f.playUntil(look, seconds, "every row's moment");
    else f.runUntil(look, seconds, "every row's moment");
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!seen[i]) ADD_FAILURE() << rows[i].what << ": " << momentOf(rows[i]) << " never came";
}

}  // namespace testing_support

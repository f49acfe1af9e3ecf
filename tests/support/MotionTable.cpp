/*
 * Follows tweens in a running level and compares sampled values with the ones their easing curves
 * predict. Before every frame, checkMotion's callback counts new step calls, starts rows whose
 * moment has come by recording time and value, and reads started rows at their listed moments.
 * StepCalls does the counting from the trace and is shared with the check for departed objects.
 */
#include "tests/support/MotionTable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace testing_support {

namespace {

bool isAngle(Reading r) { return r == Reading::Angle; }

// Angles read back in [0, 360): compare them on the circle.
float difference(Reading r, float a, float b) {
    float d = a - b;
    // 359.9 against 0.1 differs by 359.8, which the remainder turns into -0.2, so the two angles
    // count as 0.2 apart.
    if (isAngle(r)) d = std::remainder(d, 360.f);
    return std::abs(d);
}

struct Progress {
    bool started = false;
    double t0 = 0;
    float from = 0;
    float to = 0;
    float seconds = 0;
    std::size_t next = 0;  // the next moment to read
};

std::string nameOf(const MotionRow& row) {
    if (row.step) return std::string(row.step) + " #" + std::to_string(row.call);
    return row.startsWhen ? "its start" : "the scene's start";
}

}  // namespace

// Entry i of the names and counts belongs to entry i of `steps`. A null step gets an empty name to
// hold its place, and a name without a dot gets the controller's in front.
StepCalls::StepCalls(const LevelFixture& f, const std::vector<const char*>& steps) : f_(f), calls_(steps.size(), 0) {
    for (const char* step : steps) {
        const std::string s = step ? step : "";
        names_.push_back(!step || s.find('.') != std::string::npos ? s : f.controller() + "." + s);
    }
}

// Reads just the trace lines since the previous count and moves the mark, so no call is counted
// twice. Rows naming the same step each get their own count.
void StepCalls::count() {
    const TraceMark end = f_.read().mark();
    if (end == counted_) return;
    for (const std::string& called : f_.read().steps(counted_))
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (!names_[i].empty() && called == names_[i]) ++calls_[i];
    counted_ = end;
}

float readingOf(engine::GameObject& o, Reading reading) {
    switch (reading) {
        case Reading::X: return o.position().x;
        case Reading::Y: return o.position().y;
        case Reading::LocalX: return o.localPosition().x;
        case Reading::LocalY: return o.localPosition().y;
        case Reading::Angle: return o.eulerAngles().z;
        case Reading::ScaleX: return o.localScale().x;
        case Reading::ScaleY: return o.localScale().y;
    }
    return 0;
}

void checkMotion(LevelFixture& f, const std::vector<MotionRow>& rows, double seconds, Play play) {
    std::vector<Progress> progress(rows.size());
    auto allRead = [&] {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (progress[i].next < rows[i].at.size()) return false;
        return true;
    };
    std::vector<const char*> steps;
    for (const MotionRow& row : rows) steps.push_back(row.step);
    StepCalls calls(f, steps);
    const std::string scene = f.world().sceneName();
    // Asked before every frame, with what the frame before left.
    auto look = [&] {
        if (f.world().sceneName() != scene) return true;  // the level is over: what is unread stays so
        const double now = f.world().time();
        calls.count();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const MotionRow& row = rows[i];
            Progress& p = progress[i];
            if (!p.started) {
                // With neither a step nor `startsWhen`, the row starts at the first look, before
                // the run's first frame.
                if (row.step ? calls.of(i) < row.call : row.startsWhen && !row.startsWhen()) continue;
                // The step has just run: its tween advances from the next frame on.
                p.started = true;
                p.t0 = now;
                p.from = readingOf(f.obj(row.object), row.reading);
                p.to = row.to;
                if (isAngle(row.reading)) {
                    // Picks the shorter way round. From 350 to 10 the difference is -340, so the
                    // target becomes 370 and the expected path climbs 20 degrees through 360
                    // instead of falling back by 340.
                    const float from = std::fmod(p.from + 360.f, 360.f);
                    if (p.to - from > 180.f) p.to -= 360.f;
                    else if (p.to - from < -180.f) p.to += 360.f;
                    p.from = from;
                }
                // Must follow the turn adjustment, since the length depends on the way taken: 350
                // to 370 at 40 degrees a second lasts 0.5 s.
                p.seconds = row.speed > 0 ? std::abs(p.to - p.from) / row.speed : row.seconds;
                continue;
            }
            // Several moments can fall due in one frame, hence the loop. The curve is evaluated at
            // the time actually elapsed, not the listed moment, so a reading between two frames'
            // times is still compared correctly.
            while (p.next < row.at.size() && now >= p.t0 + row.at[p.next] - 1e-6) {
                const double elapsed = now - p.t0;
                // Clamping holds the expected value at the start during the delay and at the
                // target after the end, so rows may read either side of the tween.
                const float share = std::clamp(static_cast<float>((elapsed - row.delay) / p.seconds), 0.f, 1.f);
                const float expected = p.from + (p.to - p.from) * engine::ease(row.ease, share);
                const float seen = readingOf(f.obj(row.object), row.reading);
                // A thousandth of the distance, but at least 0.001: a move of 5 units may be off
                // by 0.005, one of 0.2 by 0.001.
                const float tolerance = 1e-3f * std::max(1.f, std::abs(p.to - p.from));
                EXPECT_LE(difference(row.reading, seen, expected), tolerance)
                    << row.what << ": \"" << row.object << "\" " << elapsed << " s after " << nameOf(row) << " is at "
                    << seen << ", expected " << expected << " (from " << p.from << " to " << p.to << ")";
                ++p.next;
            }
        }
        return allRead();
    };
    if (play == Play::Child) f.playUntil(look, seconds, "every row read");
    else f.runUntil(look, seconds, "every row read");
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (progress[i].next < rows[i].at.size())
            ADD_FAILURE() << rows[i].what << ": not read (" << nameOf(rows[i])
                          << (progress[i].started ? " came" : " never came") << ")";
}

}  // namespace testing_support

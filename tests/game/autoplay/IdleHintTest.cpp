// The idle hints with the simulated child: a child who dawdles at every point where a level waits
// for it is shown, each time, an object it can touch, and the one it then touches; and the hints
// are a layer over the levels: with them switched off the trace is what the levels alone write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/common/Session.h"
#include "apps/common/TraceWriter.h"
#include "engine/core/Trace.h"
#include "engine/input/Picking.h"
#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "game/autoplay/Autoplay.h"
#include "game/kit/IdleHints.h"
#include "game/kit/ParentalGate.h"

namespace {

constexpr double kDawdle = game::IdleHints::kIdleSeconds + 1;

struct Hint {
    double t;
    std::string target;
    bool touchable;  // when it was shown
};
struct Op {
    double t;
    engine::ScriptOp op;
};

// Looks at each hint as it is shown: whether its object can be touched at that moment.
struct HintWatch : engine::TraceSink {
    engine::World* world = nullptr;
    std::vector<Hint> hints;
    bool onScreen(const engine::GameObject& o) const {
        const engine::Vec3 s = engine::mainCamera(*world).worldToScreen(o.position());
        const engine::Screen screen = engine::screenOf(*world);
        return s.x >= 0 && s.x <= screen.width && s.y >= 0 && s.y <= screen.height;
    }
    void onTrace(const engine::TraceEvent& e) override {
        if (e.ev != "hint") return;
        const engine::GameObject* o = world->find(e.text("target"));
        bool canTouch = false;
        if (o && o->activeInHierarchy() && onScreen(*o)) {
            if (const auto* b = o->get<engine::Button>()) canTouch = b->enabled;
            else if (const auto* u = o->get<engine::UiButton>()) canTouch = u->interactable;
            else canTouch = engine::touchable(*o);
        }
        hints.push_back({e.t, e.text("target"), canTouch});
    }
};

// The child plays `level` (and only it), standing idle a while each time what it waits for has come.
void dawdleThrough(const std::string& level, std::vector<Hint>& hints, std::vector<Op>& ops) {
    apps::SessionOptions o;
    o.start = level;
    o.autoplay = true;
    o.seconds = 900;
    o.settings[game::ParentalGate::kSettingKey] = 0;  // the end screen's Rate is no waiting point
    apps::Session session(o);
    HintWatch watch;
    watch.world = &session.world();
    session.world().addTraceSink(&watch);
    std::string error;
    ASSERT_TRUE(session.begin(error)) << error;
    ASSERT_NE(session.autoplayer(), nullptr);
    session.autoplayer()->dawdle(kDawdle);
    session.autoplayer()->watch([&](const engine::ScriptOp& op) { ops.push_back({session.world().time(), op}); });
    const int loadsAtStart = session.world().scenesLoaded();
    while (!session.over() && session.world().scenesLoaded() == loadsAtStart) session.frame(o.step);
    session.world().removeTraceSink(&watch);
    EXPECT_EQ(session.world().faultCount(), 0);
    EXPECT_NE(session.world().scenesLoaded(), loadsAtStart) << level << ": the dawdling child never finished it";
    hints = watch.hints;
}

bool startsAGesture(const engine::ScriptOp& op) {
    return op.kind == engine::ScriptOp::Tap || op.kind == engine::ScriptOp::Press || op.kind == engine::ScriptOp::Drag ||
           op.kind == engine::ScriptOp::Down;
}

class DawdlingChild : public ::testing::TestWithParam<const char*> {};

TEST_P(DawdlingChild, IsShownWhatToTouchAtEveryWaitAndThenTouchesIt) {
    const std::string level = GetParam();
    std::vector<Hint> hints;
    std::vector<Op> ops;
    dawdleThrough(level, hints, ops);
    ASSERT_FALSE(hints.empty());
    for (const Hint& h : hints) EXPECT_TRUE(h.touchable) << level << " at " << h.t << ": " << h.target << " cannot be touched";

    // Every touch the child makes after standing idle long enough has a hint just before it,
    // naming what it touches (the end screen offers two: Replay is hinted, Home may be chosen).
    double last = 0;
    int waits = 0;
    for (const Op& op : ops) {
        const double since = last;
        last = op.t;
        if (!startsAGesture(op.op) || op.t - since < kDawdle - 1e-6) continue;
        ++waits;
        const Hint* before = nullptr;
        for (const Hint& h : hints)
            if (h.t > since && h.t <= op.t) before = &h;
        ASSERT_NE(before, nullptr) << level << ": no hint before the touch at " << op.t;
        if (op.op.kind == engine::ScriptOp::Down) continue;  // a point, not an object
        if (op.op.object == "home") {
            EXPECT_EQ(before->target, "Reply");
            continue;
        }
        EXPECT_EQ(before->target, op.op.object) << level << " at " << op.t;
    }
    EXPECT_GE(waits, 2) << level;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, DawdlingChild,
                         ::testing::Values("level1", "level2", "level3", "level4", "level5", "level6", "final"));

// Left idle in a level, the child is hinted; the rest of the trace is the levels' own, as a run
// with the hints switched off writes it.
TEST(IdleHintLayer, TakesNothingFromTheLevelsAndIsOffAtZero) {
    auto run = [](int hints) {
        apps::SessionOptions o;
        o.start = "level4";
        o.seconds = 40;
        o.settings[game::IdleHints::kSettingKey] = hints;
        apps::Session session(o);
        engine::TraceRecorder trace;
        session.world().addTraceSink(&trace);
        std::string error;
        EXPECT_TRUE(session.begin(error)) << error;
        while (!session.over()) session.frame(o.step);
        session.world().removeTraceSink(&trace);
        EXPECT_EQ(session.world().find(game::IdleHints::kHintObject) != nullptr, hints != 0);
        return trace.events;
    };
    const auto on = run(1);
    const auto off = run(0);
    std::vector<std::string> onLines, offLines;
    int hinted = 0;
    for (const auto& e : on) {
        if (e.ev == "hint") {
            ++hinted;
            EXPECT_EQ(e.text("target"), "BtnLawn");
            EXPECT_EQ(e.text("scene"), "level4");
        } else {
            onLines.push_back(apps::traceLine(e));
        }
    }
    for (const auto& e : off) {
        EXPECT_NE(e.ev, "hint");
        offLines.push_back(apps::traceLine(e));
    }
    EXPECT_GE(hinted, 3);  // every six seconds once the drive button is up
    EXPECT_EQ(onLines, offLines);
}

}  // namespace

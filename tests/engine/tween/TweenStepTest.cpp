// Completion steps, and an update pass that survives whatever the steps do to tweens, components
// and objects (these cases are meant to run under AddressSanitizer too).
#include "engine/core/Math.h"
#include "tests/engine/tween/TweenFixture.h"

using engine::LoopMode;
using engine::TweenRequest;
using engine::Vec3;

namespace {

// Lets tweens run to their end and checks the completion steps they call. A probe on the receiver
// writes each step to the journal as object.step and then runs the action stored under that step's
// name, which may start or stop tweens or remove components and objects in the middle of the
// engine's pass. Tweens that end in the same frame call their steps one after another, so what an
// earlier step does decides what a later one finds. Value tweens take callbacks instead of a named
// step.
class TweenStep : public tweentest::TweenWorld {};

// Gives a step a second component to remove besides the probe itself.
struct Other : engine::Component {
    static constexpr const char* kTypeName = "Other";
};

TEST_F(TweenStep, TheStepIsCalledByNameOnTheReceiverOnceTheTargetIsReached) {
    auto& controller = object("Scene2");
    auto& part = object("part");
    // The check sits inside the action because it is about the moment of the call: the part must
    // already be exactly on its target, not one frame short of it.
    probe(controller).actions["Done"] = [&] { EXPECT_EQ(part.position(), Vec3(3.12f, -0.59f, 0)); };
    probe(part);
    tweens.start(part, TweenRequest::moveTo(3.12f, -0.59f).time(1).then(controller, "Done"));
    TweenRequest own = TweenRequest::scaleTo(2.f, 2.f).time(0.5f);
    own.step = "Next";  // no receiver named: the tweened object receives it
    tweens.start(part, own);
    // The scale was started last but takes only half a second, so its step comes first, at frame
    // 30. The move's step follows at frame 60 and not at 59.
    frames(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"part.Next"}));
    frames(29);
    EXPECT_EQ(journal.size(), 1u);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"part.Next", "Scene2.Done"}));
    frames(120);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TweenStep, AnEmptyStepCallsNothingAndAnUnknownOneIsAnErrorLine) {
    auto& controller = object("Scene3");
    probe(controller);
    auto& next = object("Next");
    tweens.start(next, TweenRequest::moveTo(3.76f, -2.18f).time(0.2f));
    tweens.start(controller, TweenRequest::moveTo(1.f, 0.f).time(0.2f).then(controller, "NoSuchStep"));
    // Twelve frames are the full 0.2 s, so both moves end here. The one without a step must add
    // neither a journal entry nor an error.
    frames(12);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.log().errorCount(), 1);
    EXPECT_TRUE(world.log().contains(
        "tween on \"Scene3\": completion step \"NoSuchStep\" is not a step of \"Scene3\""));
    EXPECT_NEAR(controller.position().x, 1.f, 1e-5);  // the motion itself still ran
}

TEST_F(TweenStep, ATweenStartedByAStepTakesItsFullTime) {
    auto& controller = object("Scene2");
    auto& welder = object("welder");
    auto& shower = object("shower");
    double doneAt = 0, nextAt = 0;
    auto& p = probe(controller);
    p.actions["Done"] = [&] {
        doneAt = world.time();
        tweens.start(shower, TweenRequest::moveTo(5.77f, -1.5907f).time(1).then(controller, "Next"));
    };
    p.actions["Next"] = [&] { nextAt = world.time(); };
    tweens.start(welder, TweenRequest::moveTo(3.12f, -0.59f).time(1).then(controller, "Done"));
    frames(60);
    EXPECT_EQ(shower.position(), Vec3(0, 0, 0));  // started in this frame's pass: moves from the next
    frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"Scene2.Done", "Scene2.Next"}));
    // If the new tween were also moved in the frame that started it, it would end one frame early
    // and the difference would be 59/60 s.
    EXPECT_NEAR(nextAt - doneAt, 1.0, 1e-5);
    EXPECT_EQ(shower.position(), Vec3(5.77f, -1.5907f, 0));
}

TEST_F(TweenStep, AStepMayStopItsOwnObjectsTweens) {
    auto& wrench = object("Wrench");
    auto& other = object("other");
    // At this moment the move is ending, the looping turn is running and the scale is half done;
    // all three must be gone afterwards.
    probe(wrench).actions["Done"] = [&] { tweens.stopAll(wrench); };
    tweens.start(wrench, TweenRequest::rotateZ(20.2f).time(0.3f).loop(LoopMode::Loop));
    tweens.start(wrench, TweenRequest::scaleTo(2.f, 2.f).time(2));
    tweens.start(wrench, TweenRequest::moveTo(1.f, 0.f).time(1).then(wrench, "Done"));
    // Started after the wrench's tweens, it must not be skipped or lost when they are taken out
    // during the pass. It ends at frame 90.
    const auto later = tweens.start(other, TweenRequest::moveTo(1.f, 0.f).time(1.5f));
    frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"Wrench.Done"}));
    EXPECT_EQ(tweens.count(wrench), 0);
    // The scale stays where the stop left it, so the value after 60 more frames must be equal, not
    // just close.
    const Vec3 scale = wrench.localScale();
    frames(60);
    EXPECT_EQ(wrench.localScale(), scale);
    EXPECT_FALSE(tweens.running(later));
    EXPECT_EQ(other.position().x, 1.f);
}

TEST_F(TweenStep, AStepMayStartManyTweensWhileOthersEndInTheSameFrame) {
    auto& controller = object("controller");
    std::vector<engine::GameObject*> spawned;
    auto& p = probe(controller);
    p.actions["Done"] = [&] {
        // Enough new tweens to move the engine's arrays while its pass is running.
        for (int i = 0; i < 300; ++i) {
            // The step runs five times, and numbering by the size of spawned keeps the names
            // different across all five runs.
            auto& o = object("spawn" + std::to_string(spawned.size()));
            spawned.push_back(&o);
            tweens.start(o, TweenRequest::moveTo(1.f, 1.f).time(0.5f));
            tweens.start(o, TweenRequest::rotateZ(90).time(0.5f));
        }
        tweens.start(controller, TweenRequest::moveTo(-1.f, 0.f).time(0.5f).then(controller, "Next"));
    };
    std::vector<engine::GameObject*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(&object("item" + std::to_string(i)));
        tweens.start(*items.back(), TweenRequest::moveTo(2.f, 0.f).time(1).then(controller, "Done"));
    }
    frames(60);
    EXPECT_EQ(journal.size(), 5u);  // every item's step ran, though the first one grew the arrays
    for (auto* item : items) EXPECT_EQ(item->position().x, 2.f);
    // Five steps, each with 300 objects and two tweens per object, give 3000; the one more is the
    // controller's last move.
    EXPECT_EQ(tweens.totalCount(), 5 * 600 + 1);  // the controller's own move was replaced 4 times
    frames(30);
    for (auto* o : spawned) EXPECT_EQ(o->position(), Vec3(1, 1, 0));
    EXPECT_EQ(journal.back(), "controller.Next");
    EXPECT_EQ(tweens.totalCount(), 0);
}

TEST_F(TweenStep, AStepMayRemoveComponents) {
    auto& tool = object("tire");
    tool.addComponent<Other>();
    auto& p = probe(tool);
    p.actions["Done"] = [&] {
        tool.removeComponent<Other>();
        tool.removeComponent(p);  // the probe removes itself while its step runs
    };
    // Both tweens end in frame 60. This one was started first, so its step has removed the probe
    // by the time Next is due.
    tweens.start(tool, TweenRequest::moveTo(1.f, 0.f).time(1).then(tool, "Done"));
    tweens.start(tool, TweenRequest::scaleTo(2.f, 2.f).time(1).then(tool, "Next"));
    frames(60);
    // The second step of the same frame no longer finds a component that knows it.
    EXPECT_EQ(journal, (std::vector<std::string>{"tire.Done"}));
    EXPECT_TRUE(world.log().contains("unknown step \"Next\" on object \"tire\""));
    frames(2);
    EXPECT_TRUE(tool.components().empty());
    // A step that finds no receiver does not undo the motion: the scale has still reached its
    // target.
    EXPECT_EQ(tool.localScale(), Vec3(2, 2, 1));
}

TEST_F(TweenStep, AStepMayDestroyItsOwnObject) {
    auto& lid = object("lid");
    auto& child = object("lidKnob");
    child.setParent(&lid);
    auto& watcher = object("watcher");
    probe(lid).actions["Done"] = [&] { world.destroy(lid); };
    tweens.start(lid, TweenRequest::moveTo(5.77f, -1.59f).time(1).then(lid, "Done"));
    tweens.start(lid, TweenRequest::rotateZ(30).time(1).then(lid, "Next"));  // same frame, after it
    tweens.start(lid, TweenRequest::scaleTo(2.f, 2.f).time(2));
    tweens.start(child, TweenRequest::moveTo(0.f, 3.f).time(2));
    int applied = 0;
    bool valueDone = false;
    tweens.value(lid, 0, 1, 2, engine::EaseCurve::Linear, [&](float) { ++applied; }, [&] { valueDone = true; });
    // Ends at frame 90, half a second after its receiver was destroyed. The watcher must still
    // arrive, and the step becomes a line in the log.
    tweens.start(watcher, TweenRequest::moveTo(1.f, 0.f).time(1.5f).then(lid, "Next"));
    frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"lid.Done"}));
    // Frames 1 to 59 each gave a value. In frame 60 the lid was destroyed before the value tween
    // had its turn, so neither that value nor the done callback comes.
    EXPECT_EQ(applied, 59);
    frames(60);
    EXPECT_EQ(applied, 59);
    EXPECT_FALSE(valueDone);
    EXPECT_EQ(world.find("lid"), nullptr);
    EXPECT_EQ(tweens.totalCount(), 0);
    EXPECT_EQ(watcher.position().x, 1.f);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(world.log().contains(
        "tween on \"watcher\" (step \"Next\"): \"lid\" was destroyed"));
}

TEST_F(TweenStep, ValueTweensFillABarAndCallDoneAfterTheLastValue) {
    auto& bar = object("LoadingBar");
    std::vector<float> fills;
    std::vector<std::string> order;
    // The loading screen fills in two halves, the second started when the first is done.
    tweens.value(bar, 0, 0.5f, 2, engine::EaseCurve::Linear, [&](float v) { fills.push_back(v); }, [&] {
        order.push_back("half");
        tweens.value(bar, 0.5f, 1, 2, engine::EaseCurve::Linear, [&](float v) { fills.push_back(v); },
                     [&] { order.push_back("full"); });
    });
    int other = 0;
    tweens.value(bar, 5, 6, 1, engine::EaseCurve::OutQuad, [&](float) { ++other; });  // runs beside it
    frames(240);
    // Two seconds twice is 240 frames with one value each, so no frame is lost or doubled where
    // the second half takes over.
    ASSERT_EQ(fills.size(), 240u);
    // Index 119 is the last frame of the first half and must hit 0.5 exactly, with no rounding
    // left over.
    EXPECT_EQ(fills[119], 0.5f);
    EXPECT_EQ(fills.back(), 1.f);
    // Strictly rising also means that 0.5 is not given a second time when the second half starts.
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]) << i;
    EXPECT_NEAR(fills[59], 0.25f, 1e-4f);
    EXPECT_EQ(order, (std::vector<std::string>{"half", "full"}));
    // Value tweens on the same object do not replace each other: this one ran its full second
    // beside the bar's.
    EXPECT_EQ(other, 60);
    frames(10);
    EXPECT_EQ(fills.size(), 240u);
}

}  // namespace

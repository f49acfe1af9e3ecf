// The mower level as a chain of steps: their order, the rides and turns between them, the tool
// buttons, the wrench and the oil can, and the Next button.
#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
#include "engine/media/Buttons.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/Effects.h"
#include "game/shell/GameManager.h"
#include "tests/game/levels/level2/Level2Fixture.h"

namespace level2_test {
namespace {

// Plays the mower level with a simulated pointer and checks which steps run, in what order and
// when, together with the rides, sounds and particles they start. One test compares a whole pass
// with the expected chain, a table checks the rides one by one, and the others look closely at the
// buttons, the wrench, the oil can and the welder. Times come from the trace of called steps, so
// intervals are measured between steps and not between polls. The points below are where rides
// end, and both the table and the wrench test rely on them.
constexpr Vec3 kWaitingSpot{3.12f, -0.59f};
constexpr Vec3 kWrenchWaitingSpot{2.39f, -0.0007f};
constexpr Vec3 kExitSpot{5.77f, -1.5907f};
constexpr Vec3 kWrenchExit{6.4f, -1.16f};
constexpr Vec3 kNextPosition{3.52f, -2.18f};
constexpr Vec3 kSeamEnd{-1.45f, -2.0f};  // the last node of "pathW" in the scene
// Length of one simulated frame. Comparisons with a point in time subtract half of it, so that
// rounding in the summed clock cannot make a loop stop a frame late.
constexpr double kFrame = Level2::kStep;

// Angle a minus angle b, in (-180, 180].
float angleBetween(float a, float b) {
    // fmod keeps the sign of its first argument and stays within 360 of zero, so one correction is
    // enough. 289.8 against 0 becomes -70.2, and -180 becomes 180, so angles a full turn apart
    // compare as equal.
    float d = std::fmod(a - b, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Tests x and y separately, so the tolerance is a square around the target; z is ignored.
bool at(Vec3 p, Vec3 target, float within = 1e-3f) {
    return std::abs(p.x - target.x) < within && std::abs(p.y - target.y) < within;
}

// The simulated child plays the level to its end with pointer input alone.
TEST(Level2Flow, AWholePassCallsEveryStepInTheOrderOfTheLevel) {
    Level2 f;
    ASSERT_TRUE(f.loaded);
    f.withoutLoadingScreen();
    // The result of playUntil is not asserted here; if the level never asks for another scene, the
    // checks on the steps and the requested scene below fail instead.
    f.playUntil([&f] { return f.world().unbuiltSceneRequested() >= 0; }, 120, "the exit to the loading screen");

    EXPECT_EQ(f.levelSteps(), kLevelSteps);
    using Effects = std::vector<std::string>;
    // The lists are compared in order, and a leading "-" marks an effect that was stopped. Here
    // the welding must go quiet before the finishing sounds begin.
    EXPECT_EQ(f.effectsOf("WelderOut"), (Effects{"-sound:weldingSound", "-particles:Flare", "sound:task3", "particles:Particle11", "sound:task"}));
    EXPECT_EQ(f.effectsOf("pipeOut"), (Effects{"sound:task4", "particles:Hit_03", "sound:task"}));
    EXPECT_EQ(f.effectsOf("TowelOut"), (Effects{"sound:task2", "particles:Hit_05", "sound:task"}));
    EXPECT_EQ(f.effectsOf("Rotate1"), (Effects{"sound:WrenchS"}));
    EXPECT_EQ(f.effectsOf("WrenchStop"), (Effects{"-sound:WrenchS"}));
    EXPECT_EQ(f.effectsOf("OilStart"), (Effects{"sound:pouring", "particles:oilP"}));
    EXPECT_EQ(f.effectsOf("StopOil"), (Effects{"-sound:pouring", "-particles:oilP"}));
    EXPECT_EQ(f.effectsOf("OilOut"), (Effects{"sound:task3", "particles:Hit_05", "sound:task"}));
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 4);
    EXPECT_EQ(f.world().unbuiltSceneRequested(), 1);
    EXPECT_EQ(f.world().log().errorCount(), 0);
}

// Decides what is checked on the way: a Move must swing past its target, a Turn must be half done
// at half time, and a Path is held just to its delay, its end and its timing.
enum class Kind { Move, Path, Turn };

// One ride started by step: it waits delay, lasts time and then calls then, so that step is due
// delay + time after the first. target0 comes last with a default, which lets rows that do not
// turn leave it out.
struct RideCase {
    const char* step;  // "" is the scene's start
    const char* object;
    Kind kind;
    Vec3 target;       // a Turn turns about z from target0.z to target.z (degrees)
    double delay;
    double time;
    const char* then;  // "" when nothing follows
    Vec3 target0{};
};

void PrintTo(const RideCase& c, std::ostream* os) { *os << (*c.step ? c.step : "start") << ": " << c.object; }

class Level2Rides : public testing::TestWithParam<RideCase> {};

TEST_P(Level2Rides, WaitTheirDelayTakeTheirTimeAndEndOnTheirTarget) {
    const RideCase& c = GetParam();
    Level2 f;
    ASSERT_TRUE(f.loaded);
    double t0 = 0;
    // Tests the first character, so an empty name means the start of the scene; t0 then stays 0
    // and a single frame gets the scene going.
    if (*c.step) {
        ASSERT_TRUE(f.playUntil(c.step));
        t0 = f.stepTime(c.step);
    } else {
        f.frames(1);
    }
    const Vec3 from = f.obj(c.object).position();
    const float fromAngle = f.angle(c.object);

    if (c.delay > 0) {
        // Stops two frames short of the end of the delay, so the object must still be at rest even
        // if rounding lets the ride begin a frame early.
        f.runUntil([&] { return f.world().time() >= t0 + c.delay - 2 * kFrame; }, 20, "the end of the delay");
        EXPECT_TRUE(at(f.obj(c.object).position(), from, 1e-5f)) << c.object << " moved during its delay";
        EXPECT_NEAR(angleBetween(f.angle(c.object), fromAngle), 0, 1e-3);
    } else if (c.kind != Kind::Turn) {
        f.frames(3);
        EXPECT_FALSE(at(f.obj(c.object).position(), from, 1e-4f)) << c.object << " should leave at once";
    }

    // Follow the ride to its end; an elastic ride swings past its target before it settles.
    const Vec3 way = c.target - from;
    const float length = std::hypot(way.x, way.y);
    float past = 0;
    const double end = t0 + c.delay + c.time;
    while (f.world().time() < end - kFrame / 2) {
        f.frames(1);
        const Vec3 p = f.obj(c.object).position() - c.target;
        // Projects the distance from the target onto the direction of travel: negative before the
        // target, positive beyond it. A ride from x 0 to 5 seen at 5.2 gives 0.2. For a Turn the
        // target holds an angle, so the figure means nothing there and is not read.
        if (length > 0) past = std::max(past, (p.x * way.x + p.y * way.y) / length);
        // True for the frame nearest the middle of the turn. PourOil goes from 0 to -70.2, so
        // -35.1 is expected; StopOil, with its delay of 1, is checked 1.5 s after its step.
        if (c.kind == Kind::Turn && std::abs(f.world().time() - (t0 + c.delay + c.time / 2)) < kFrame / 2) {
            EXPECT_NEAR(angleBetween(f.angle(c.object), c.target0.z), angleBetween(c.target.z, c.target0.z) / 2, 0.6)
                << "a linear turn is half done half way";
        }
    }
    if (*c.then) {
        EXPECT_TRUE(f.called(c.then)) << c.then << " by " << f.world().time();
        // The following step runs on a frame, so it may be off by up to one frame from the exact
        // end of the ride.
        EXPECT_NEAR(f.stepTime(c.then) - t0, c.delay + c.time, kFrame + 1e-6);
    }
    if (c.kind == Kind::Turn) {
        EXPECT_NEAR(angleBetween(f.angle(c.object), c.target.z), 0, 1e-3);
    } else {
        EXPECT_TRUE(at(f.obj(c.object).position(), c.target)) << c.object << " ends away from its target";
    }
    // The overshoot is what tells an elastic ride from one that merely arrives, since both end on
    // the same point.
    if (c.kind == Kind::Move) {
        EXPECT_GT(past, 0.01f) << c.object << " does not ease out elastically";
    }
}

// Rows follow the order of the level. OilCome has two, as it sends the Wrench out while the Oil
// comes in, and the step that follows is credited to the Oil's ride.
INSTANTIATE_TEST_SUITE_P(
    EveryRide, Level2Rides,
    testing::Values(RideCase{"", "part", Kind::Move, kWaitingSpot, 0, 1, "AddDrag1"},
                    RideCase{"clickWelder", "welder", Kind::Move, kWaitingSpot, 0, 1, "AddDrag2"},
                    RideCase{"WelderMove", "welder", Kind::Path, kSeamEnd, 0.65, 4, "WelderOut"},
                    RideCase{"WelderOut", "welder", Kind::Move, kExitSpot, 1, 1, "ShowerOn"},
                    RideCase{"clickShower", "shower", Kind::Move, kWaitingSpot, 0, 1, "AddDrag3"},
                    RideCase{"pipeOut", "shower", Kind::Move, kExitSpot, 1, 1, "ClothOn"},
                    RideCase{"clickTowel", "Towel", Kind::Move, kWaitingSpot, 0, 1, "AddDrag4"},
                    RideCase{"TowelOut", "Towel", Kind::Move, kExitSpot, 0, 1, "tireCome"},
                    RideCase{"tireCome", "tire", Kind::Move, kWaitingSpot, 0, 1, "AddDrag5"},
                    RideCase{"WrenchCome", "Wrench", Kind::Move, kWrenchWaitingSpot, 0, 1, "AddDragWrench"},
                    RideCase{"OilCome", "Wrench", Kind::Move, kWrenchExit, 0, 1, ""},
                    RideCase{"OilCome", "Oil", Kind::Move, kWaitingSpot, 0, 1, "LidOn"},
                    RideCase{"clickLid", "lid", Kind::Move, kExitSpot, 0, 1, "AddDrag6"},
                    RideCase{"PourOil", "Oil", Kind::Turn, {0, 0, -70.2f}, 0, 1, "OilStart", {0, 0, 0}},
                    RideCase{"StopOil", "Oil", Kind::Turn, {0, 0, 0}, 1, 1, "OilOut", {0, 0, -70.2f}},
                    RideCase{"OilOut", "Oil", Kind::Move, kExitSpot, 0, 1, "NextCome"},
                    RideCase{"NextCome", "Next", Kind::Move, kNextPosition, 0, 1, ""}),
    [](const testing::TestParamInfo<RideCase>& i) {
        // The object is part of the name because OilCome starts two rides, and GoogleTest requires
        // names in a suite to be unique.
        return std::string(*i.param.step ? i.param.step : "start") + "_" + i.param.object;
    });

TEST(Level2Flow, NextLeavesTheLevelAtAnyTime) {
    // Samples different states: nothing touched yet, a ride under way, an item waiting to be
    // dragged, and the wrench turning. A fresh level is built for each, since Next ends the one it
    // is pressed in.
    for (const char* moment : {"", "WelderMove", "AddDrag3", "Rotate1"}) {
        SCOPED_TRACE(*moment ? moment : "at the start");
        Level2 f;
        ASSERT_TRUE(f.loaded);
        f.withoutLoadingScreen();
        f.frames(1);
        if (*moment) {
            ASSERT_TRUE(f.playUntil(moment));
        }
        f.tap("Next");
        EXPECT_TRUE(f.called("clickNext"));
        EXPECT_EQ(game::GameManager::Instance().sceneNumber, 4);
        EXPECT_EQ(f.world().unbuiltSceneRequested(), 1);
    }
}

// The button's object, the step that enables it and the step its press calls.
struct ButtonCase {
    const char* button;
    const char* offeredBy;
    const char* press;
};

TEST(Level2Flow, EachToolButtonWorksOnlyOnceAndOnlyWhenOffered) {
    for (const ButtonCase& c : {ButtonCase{"btn1", "WelderCome", "clickWelder"}, ButtonCase{"btn2", "ShowerOn", "clickShower"},
                                ButtonCase{"btn3", "ClothOn", "clickTowel"}, ButtonCase{"lid", "LidOn", "clickLid"}}) {
        SCOPED_TRACE(c.button);
        Level2 f;
        ASSERT_TRUE(f.loaded);
        f.frames(1);
        f.tap(c.button);  // long before its tool is called for
        EXPECT_FALSE(f.called(c.press));
        ASSERT_TRUE(f.playUntil(c.offeredBy));
        EXPECT_TRUE(f.obj(c.button).get<engine::Button>()->enabled);
        f.frames(1);
        f.tap(c.button);
        EXPECT_FALSE(f.obj(c.button).get<engine::Button>()->enabled);
        // The first press has disabled the button, so this one must not add a second call.
        f.tap(c.button);
        EXPECT_EQ(f.timesCalled(c.press), 1);
    }
}

TEST(Level2Flow, OfferedToolButtonsWobbleUntilPressed) {
    Level2 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("WelderCome"));
    f.runFor(0.5);
    EXPECT_NE(f.obj("btn1").getComponent<game::ButtonEffect>(), nullptr);
    EXPECT_GT(engine::TweenEngine::of(f.world()).count(f.obj("btn1")), 0);
    f.tap("btn1");
    // Read right after the press. An unchanged angle half a second later, with no tween left,
    // shows that the wobble was cut off and neither played out nor turned back to rest.
    const float angle = f.angle("btn1");
    f.runFor(0.5);
    EXPECT_EQ(engine::TweenEngine::of(f.world()).count(f.obj("btn1")), 0);
    EXPECT_FLOAT_EQ(f.angle("btn1"), angle) << "the wobble ends where it is";
}

TEST(Level2Flow, TheWrenchRatchetsForTwoSecondsAndKeepsItsLastAngle) {
    Level2 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("Rotate1"));
    const double t0 = f.stepTime("Rotate1");
    EXPECT_TRUE(engine::soundPlaying(f.world(), "WrenchS"));
    f.runUntil([&] { return f.world().time() >= t0 + 1.5 - kFrame / 2; }, 20, "1.5 s after Rotate1");
    // One turn covers about 20.2 degrees in a second, and at 1.5 s the second turn is half done:
    // 10.1. If the turns added up, the wrench would be near 30.3.
    EXPECT_NEAR(f.angle("Wrench"), 10.1f, 0.6f) << "the turn starts again from the same angle after 1 s";

    ASSERT_TRUE(f.runUntil("WrenchStop", 1));
    EXPECT_NEAR(f.stepTime("WrenchStop") - t0, 2, 1e-6);
    const float stopped = f.angle("Wrench");
    // At 2 s the second turn is nearly complete. The range leaves room for the frame on which it
    // is caught, but rules out a wrench that has jumped back to its starting angle.
    EXPECT_GT(stopped, 15.f);
    EXPECT_LT(stopped, 20.2f);
    EXPECT_FALSE(engine::soundPlaying(f.world(), "WrenchS"));

    ASSERT_TRUE(f.runUntil("OilCome", 1));
    EXPECT_NEAR(f.stepTime("OilCome") - f.stepTime("WrenchStop"), 0.2, 1e-6);
    // The ride out takes 1 s, so 1.5 s leaves time for it to settle; the angle must come through
    // the ride unchanged.
    f.runFor(1.5);
    EXPECT_TRUE(at(f.obj("Wrench").position(), kWrenchExit));
    EXPECT_FLOAT_EQ(f.angle("Wrench"), stopped);
}

TEST(Level2Flow, TheOilCanTipsPoursTwoSecondsWaitsAndTurnsBack) {
    Level2 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("OilStart"));
    EXPECT_NEAR(angleBetween(f.angle("Oil"), -70.2f), 0, 1e-3);
    EXPECT_TRUE(engine::soundPlaying(f.world(), "pouring"));
    EXPECT_TRUE(f.obj("oilP").get<engine::ParticleEmitter>()->isPlaying());

    ASSERT_TRUE(f.runUntil("StopOil", 3));
    EXPECT_NEAR(f.stepTime("StopOil") - f.stepTime("OilStart"), 2, 1e-6);
    EXPECT_FALSE(engine::soundPlaying(f.world(), "pouring"));
    EXPECT_FALSE(f.obj("oilP").get<engine::ParticleEmitter>()->isPlaying());

    ASSERT_TRUE(f.runUntil("OilOut", 3));
    // One second of waiting and one of turning back. The frame of tolerance is there because the
    // end of a ride calls OilOut, while StopOil above is held to an almost exact 2 s.
    EXPECT_NEAR(f.stepTime("OilOut") - f.stepTime("StopOil"), 2, kFrame + 1e-6);
    EXPECT_NEAR(angleBetween(f.angle("Oil"), 0), 0, 1e-3);
}

TEST(Level2Flow, TheWelderWeldsAlongItsSeamThenGoesQuiet) {
    Level2 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("WelderMove"));
    EXPECT_TRUE(engine::soundPlaying(f.world(), "weldingSound"));
    EXPECT_TRUE(f.obj("Flare").get<engine::ParticleEmitter>()->isPlaying());
    // The ride waits 0.65 s and takes 4 s, so WelderOut is due after 4.65 s, just within the limit
    // of 5.
    ASSERT_TRUE(f.runUntil("WelderOut", 5));
    EXPECT_FALSE(engine::soundPlaying(f.world(), "weldingSound"));
    EXPECT_FALSE(f.obj("Flare").get<engine::ParticleEmitter>()->isPlaying());
}

}  // namespace
}  // namespace level2_test

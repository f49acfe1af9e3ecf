#include "game/levels/level3/Scene3.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"
#include "game/shell/GameManager.h"

namespace game {

namespace {

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenRequest;
using engine::Vec3;

constexpr Vec3 kCloudsTo{7.49f, 2.21f, 0};
constexpr Vec3 kButtonsAway{7.5f, 1.32f, 0};
constexpr Vec3 kNextAt{3.76f, -2.18f, 0};

constexpr float kDriveInSeconds = 1;
constexpr float kRideSpeed = 1.5f;
constexpr float kSlideSeconds = 0.2f;
// Wheels roll slowly while a vehicle drives in by itself and faster while the child drives it.
constexpr float kRollInSpeed = 55;
constexpr float kRideRollSpeed = 85;
// Three turns clockwise for a vehicle going right, anticlockwise for the one going left.
constexpr float kRollRight = -1080;
constexpr float kRollLeft = 1080;
constexpr int kMudOrder = 4;

}  // namespace

// The four rides, in the order they come. A vehicle drives in to `in` by itself and stops with
// `arrived`; then each press of its button drives it on towards `end` (its wheels turning, its
// dust or smoke rising) and each release stops it where it is; at `end` it calls `over`.
struct Scene3::Ride {
    const char* vehicle;
    Vec3 in, end;
    const char* arrived;
    const char* over;
    float roll;       // where the wheels turn to, again and again: right or left
    Names wheels;     // the wheels that turn while the child drives
    Names held;       // what stops on a release and goes on with the next press
    const char* dust;
    bool dustFirst;          // the dust rises before the engine starts
    bool dustStopsOnRelease;
    bool engineStopsOnRelease;
};

namespace {

using Ride = Scene3::Ride;

const Ride kRides[] = {
    {"truck", {-5.76f, -1.65f, 0}, {8.04f, -1.62f, 0}, "FirstRideOn", "SecondTurn", kRollRight,
     {"tire1", "tire2", "tire3"}, {"truck", "tire1", "tire2", "tire3"}, "mudP", true, true, false},
    {"truck2", {-5.97f, -0.53f, 0}, {8.68f, -0.53f, 0}, "FirstRideOn2", "FirstTruckSurface", kRollRight,
     {"tire4", "tire5", "tire6"}, {"truck2", "tire6", "tire4", "tire5"}, "mudP2", true, true, false},
    {"roller", {-5.76f, -1.21f, 0}, {8.45f, -1.04f, 0}, "ThirdRideOn", "SecondTruckSurface", kRollRight,
     {"rollerTire1", "rollerTire2"}, {"roller", "rollerTire1", "rollerTire2"}, "SmokeBlack", false, false, false},
    {"roller2", {6.3f, -0.05f, 0}, {-8.17f, -0.05f, 0}, "ThirdRideOn2", "NextCome", kRollLeft,
     {"rollerTire11", "rollerTire22"}, {"roller2", "rollerTire11", "rollerTire22"}, "SmokeBlack2", false, false, true},
};
const Ride& kTruckRide = kRides[0];
const Ride& kTruck2Ride = kRides[1];
const Ride& kRollerRide = kRides[2];
const Ride& kRoller2Ride = kRides[3];

}  // namespace

LP_STEP_TABLE(Scene3, SCENE3_STEPS)

// ---- building blocks

void Scene3::driveIn(const Ride& r) {
    if (auto* o = named(world(), r.vehicle))
        engine::tween(*o, TweenRequest::moveTo(r.in.x, r.in.y).time(kDriveInSeconds).ease(EaseCurve::Linear).then(object(), r.arrived));
}

// Issued again on every press: the tween engine drops a request identical to the paused ride,
// so the resume that follows carries on with it instead of starting a new one.
void Scene3::press(const Ride& r) {
    auto& w = world();
    if (r.dustFirst) engine::playParticles(w, r.dust);
    engine::playSound(w, "truckSound");
    if (!r.dustFirst) engine::playParticles(w, r.dust);
    if (auto* o = named(w, r.vehicle))
        engine::tween(*o, TweenRequest::moveTo(r.end.x, r.end.y).speed(kRideSpeed).ease(EaseCurve::Linear).then(object(), r.over));
    turn(r.wheels, r.roll, kRideRollSpeed);
    resume(r.held);
}

void Scene3::release(const Ride& r) {
    pause(r.held);
    if (r.dustStopsOnRelease) engine::stopParticles(world(), r.dust);
    if (r.engineStopsOnRelease) engine::stopSound(world(), "truckSound");
}

void Scene3::turn(const Names& wheels, float angle, float speed) {
    for (const char* w : wheels)
        if (auto* o = named(world(), w))
            engine::tween(*o, TweenRequest::rotateZ(angle).speed(speed).ease(EaseCurve::Linear).loop(LoopMode::Loop));
}

void Scene3::pause(const Names& objects) {
    for (const char* n : objects)
        if (auto* o = named(world(), n)) engine::pauseTweens(*o);
}

void Scene3::resume(const Names& objects) {
    for (const char* n : objects)
        if (auto* o = named(world(), n)) engine::resumeTweens(*o);
}

void Scene3::waitForPress(const char* button) {
    enableButton(world(), button, true);
    addButtonHint(world(), button);
}

// A ride is over: its button can no longer be pressed, seen or touched.
void Scene3::putAway(const char* button) {
    enableButton(world(), button, false);
    setTint(world(), button, kClear);
    enableVolume(world(), button, false);
}

// ---- the level, in the order it runs

void Scene3::start() {
    // Both are needed when the first roller arrives; say so now rather than then.
    if (DepthMask33.empty() || Mud2.empty()) {
        const std::string unset = DepthMask33.empty() && Mud2.empty() ? "fields DepthMask33 and Mud2 are"
                                  : DepthMask33.empty()               ? "field DepthMask33 is"
                                                                      : "field Mud2 is";
        world().log().error("Scene3 on \"" + object().name() + "\": " + unset + " not set in the scene");
    }

    auto& w = world();
    if (auto* c = named(w, "cloud"))
        engine::tween(*c, TweenRequest::moveTo(kCloudsTo.x, kCloudsTo.y).speed(1).ease(EaseCurve::Linear).loop(LoopMode::Loop));
    if (auto* c = named(w, "cloud2"))
        engine::tween(*c, TweenRequest::moveTo(kCloudsTo.x, kCloudsTo.y).speed(0.5f).delay(1).ease(EaseCurve::Linear).loop(LoopMode::Loop));
    driveIn(kTruckRide);
    turn({"tire3"}, kRollRight, kRollInSpeed);
    engine::playSound(w, "truckSound");
    for (const char* b : {"btn", "btn2", "btn3", "btn4"}) enableButton(w, b, false);
}

void Scene3::FirstRideOn() {
    pause({"tire3"});
    engine::stopSound(world(), "truckSound");
    waitForPress("btn");
}

void Scene3::clickTruck() { press(kTruckRide); }

void Scene3::clickUpTruck() { release(kTruckRide); }

void Scene3::SecondTurn() {
    putAway("btn");
    setTint(world(), "btn2", kShown);
    driveIn(kTruck2Ride);
    turn({"tire6"}, kRollRight, kRollInSpeed);
    engine::stopParticles(world(), "mudP");
    cheer(world(), "task3", "Hit_05");
}

void Scene3::FirstRideOn2() {
    pause({"tire6"});
    engine::stopSound(world(), "truckSound");
    waitForPress("btn2");
}

void Scene3::clickTruck2() { press(kTruck2Ride); }

void Scene3::clickUpTruck2() { release(kTruck2Ride); }

void Scene3::FirstTruckSurface() {
    putAway("btn2");
    engine::stopParticles(world(), "mudP2");
    driveIn(kRollerRide);
    turn({"rollerTire1", "rollerTire2"}, kRollRight, kRollInSpeed);
    engine::playSound(world(), "truckSound");
    cheer(world(), "task2", "Hit_03");
}

void Scene3::ThirdRideOn() {
    // The back wheel rolls on until the second roller has come in.
    pause({"rollerTire1"});
    setOrder(world(), "mud2", kMudOrder);
    setOrder(world(), "mud", kMudOrder);
    engine::stopSound(world(), "truckSound");
    waitForPress("btn3");
}

void Scene3::clickRoller() { press(kRollerRide); }

void Scene3::clickUpRoller() { release(kRollerRide); }

void Scene3::SecondTruckSurface() {
    putAway("btn3");
    if (auto* mud = world().resolve(Mud2, "Scene3.Mud2")) mud->setActive(true);
    if (auto* mask = world().resolve(DepthMask33, "Scene3.DepthMask33")) mask->setActive(true);
    driveIn(kRoller2Ride);
    turn({"rollerTire11", "rollerTire22"}, kRollLeft, kRollInSpeed);
    cheer(world(), "task4", "Particle11");
}

void Scene3::ThirdRideOn2() {
    pause({"rollerTire2"});
    engine::stopSound(world(), "truckSound");
    pause({"rollerTire11", "rollerTire22"});
    setOrder(world(), "mud2", kMudOrder);
    setOrder(world(), "mud", kMudOrder);
    waitForPress("btn4");
}

void Scene3::clickRoller2() { press(kRoller2Ride); }

void Scene3::clickUpRoller2() { release(kRoller2Ride); }

void Scene3::NextCome() {
    auto& w = world();
    cheer(w, "task3", "Hit_05");
    enableButton(w, "btn4", false);
    if (auto* b = named(w, "btn4")) engine::stopTweens(*b);
    for (const char* b : {"btn4", "btn3", "btn2", "btn"})
        if (auto* o = named(w, b))
            engine::tween(*o, TweenRequest::moveTo(kButtonsAway.x, kButtonsAway.y).time(kSlideSeconds).ease(EaseCurve::Linear));
    addButtonHint(w, "Next");
    enableButton(w, "Next", true);
    if (auto* n = named(w, "Next"))
        engine::tween(*n, TweenRequest::moveTo(kNextAt.x, kNextAt.y).time(kSlideSeconds).ease(EaseCurve::Linear));
}

void Scene3::clickNext() { GameManager::route(world(), SceneIndex::Level4); }

}  // namespace game

#include "game/levels/level3/Scene3.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"
#include "game/shell/GameManager.h"

namespace game {

namespace {

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenRequest;
using engine::Vec3;

// Where each vehicle stops after driving in, and where its ride ends.
constexpr Vec3 kTruckIn{-5.76f, -1.65f, 0}, kTruckEnd{8.04f, -1.62f, 0};
constexpr Vec3 kTruck2In{-5.97f, -0.53f, 0}, kTruck2End{8.68f, -0.53f, 0};
constexpr Vec3 kRollerIn{-5.76f, -1.21f, 0}, kRollerEnd{8.45f, -1.04f, 0};
constexpr Vec3 kRoller2In{6.3f, -0.05f, 0}, kRoller2End{-8.17f, -0.05f, 0};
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
constexpr int kNextScene = 5;

}  // namespace

const engine::StepTable* Scene3::steps() const {
    static const auto table = engine::makeSteps<Scene3>({
        {"FirstRideOn", &Scene3::FirstRideOn},
        {"clickTruck", &Scene3::clickTruck},
        {"clickUpTruck", &Scene3::clickUpTruck},
        {"SecondTurn", &Scene3::SecondTurn},
        {"FirstRideOn2", &Scene3::FirstRideOn2},
        {"clickTruck2", &Scene3::clickTruck2},
        {"clickUpTruck2", &Scene3::clickUpTruck2},
        {"FirstTruckSurface", &Scene3::FirstTruckSurface},
        {"ThirdRideOn", &Scene3::ThirdRideOn},
        {"clickRoller", &Scene3::clickRoller},
        {"clickUpRoller", &Scene3::clickUpRoller},
        {"SecondTruckSurface", &Scene3::SecondTruckSurface},
        {"ThirdRideOn2", &Scene3::ThirdRideOn2},
        {"clickRoller2", &Scene3::clickRoller2},
        {"clickUpRoller2", &Scene3::clickUpRoller2},
        {"NextCome", &Scene3::NextCome},
        {"clickNext", &Scene3::clickNext},
    });
    return &table;
}

// ---- building blocks

void Scene3::driveIn(const char* vehicle, Vec3 to, const char* arrived) {
    if (auto* o = named(world(), vehicle))
        engine::tween(*o, TweenRequest::moveTo(to.x, to.y).time(kDriveInSeconds).ease(EaseCurve::Linear).then(object(), arrived));
}

// Issued again on every press: the tween engine drops a request identical to the paused ride,
// so the resume that follows carries on with it instead of starting a new one.
void Scene3::ride(const char* vehicle, Vec3 to, const char* arrived) {
    if (auto* o = named(world(), vehicle))
        engine::tween(*o, TweenRequest::moveTo(to.x, to.y).speed(kRideSpeed).ease(EaseCurve::Linear).then(object(), arrived));
}

void Scene3::turn(Names wheels, float angle, float speed) {
    for (const char* w : wheels)
        if (auto* o = named(world(), w))
            engine::tween(*o, TweenRequest::rotateZ(angle).speed(speed).ease(EaseCurve::Linear).loop(LoopMode::Loop));
}

void Scene3::pause(Names objects) {
    for (const char* n : objects)
        if (auto* o = named(world(), n)) engine::pauseTweens(*o);
}

void Scene3::resume(Names objects) {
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
    driveIn("truck", kTruckIn, "FirstRideOn");
    turn({"tire3"}, kRollRight, kRollInSpeed);
    engine::playSound(w, "truckSound");
    for (const char* b : {"btn", "btn2", "btn3", "btn4"}) enableButton(w, b, false);
}

void Scene3::FirstRideOn() {
    pause({"tire3"});
    engine::stopSound(world(), "truckSound");
    waitForPress("btn");
}

void Scene3::clickTruck() {
    engine::playParticles(world(), "mudP");
    engine::playSound(world(), "truckSound");
    ride("truck", kTruckEnd, "SecondTurn");
    turn({"tire1", "tire2", "tire3"}, kRollRight, kRideRollSpeed);
    resume({"truck", "tire1", "tire2", "tire3"});
}

void Scene3::clickUpTruck() {
    pause({"truck", "tire1", "tire2", "tire3"});
    engine::stopParticles(world(), "mudP");
}

void Scene3::SecondTurn() {
    putAway("btn");
    setTint(world(), "btn2", kShown);
    driveIn("truck2", kTruck2In, "FirstRideOn2");
    turn({"tire6"}, kRollRight, kRollInSpeed);
    engine::stopParticles(world(), "mudP");
    engine::playSound(world(), "task3");
    engine::playParticles(world(), "Hit_05");
    engine::playSound(world(), "task");
}

void Scene3::FirstRideOn2() {
    pause({"tire6"});
    engine::stopSound(world(), "truckSound");
    waitForPress("btn2");
}

void Scene3::clickTruck2() {
    engine::playParticles(world(), "mudP2");
    engine::playSound(world(), "truckSound");
    ride("truck2", kTruck2End, "FirstTruckSurface");
    turn({"tire4", "tire5", "tire6"}, kRollRight, kRideRollSpeed);
    resume({"truck2", "tire6", "tire4", "tire5"});
}

void Scene3::clickUpTruck2() {
    pause({"truck2", "tire6", "tire4", "tire5"});
    engine::stopParticles(world(), "mudP2");
}

void Scene3::FirstTruckSurface() {
    putAway("btn2");
    engine::stopParticles(world(), "mudP2");
    driveIn("roller", kRollerIn, "ThirdRideOn");
    turn({"rollerTire1", "rollerTire2"}, kRollRight, kRollInSpeed);
    engine::playSound(world(), "truckSound");
    engine::playSound(world(), "task2");
    engine::playParticles(world(), "Hit_03");
    engine::playSound(world(), "task");
}

void Scene3::ThirdRideOn() {
    // The back wheel rolls on until the second roller has come in.
    pause({"rollerTire1"});
    setOrder(world(), "mud2", kMudOrder);
    setOrder(world(), "mud", kMudOrder);
    engine::stopSound(world(), "truckSound");
    waitForPress("btn3");
}

void Scene3::clickRoller() {
    engine::playSound(world(), "truckSound");
    engine::playParticles(world(), "SmokeBlack");
    ride("roller", kRollerEnd, "SecondTruckSurface");
    turn({"rollerTire1", "rollerTire2"}, kRollRight, kRideRollSpeed);
    resume({"roller", "rollerTire1", "rollerTire2"});
}

void Scene3::clickUpRoller() { pause({"roller", "rollerTire1", "rollerTire2"}); }

void Scene3::SecondTruckSurface() {
    putAway("btn3");
    if (auto* mud = world().resolve(Mud2, "Scene3.Mud2")) mud->setActive(true);
    if (auto* mask = world().resolve(DepthMask33, "Scene3.DepthMask33")) mask->setActive(true);
    driveIn("roller2", kRoller2In, "ThirdRideOn2");
    turn({"rollerTire11", "rollerTire22"}, kRollLeft, kRollInSpeed);
    engine::playSound(world(), "task4");
    engine::playParticles(world(), "Particle11");
    engine::playSound(world(), "task");
}

void Scene3::ThirdRideOn2() {
    pause({"rollerTire2"});
    engine::stopSound(world(), "truckSound");
    pause({"rollerTire11", "rollerTire22"});
    setOrder(world(), "mud2", kMudOrder);
    setOrder(world(), "mud", kMudOrder);
    waitForPress("btn4");
}

void Scene3::clickRoller2() {
    engine::playSound(world(), "truckSound");
    engine::playParticles(world(), "SmokeBlack2");
    ride("roller2", kRoller2End, "NextCome");
    turn({"rollerTire11", "rollerTire22"}, kRollLeft, kRideRollSpeed);
    resume({"roller2", "rollerTire11", "rollerTire22"});
}

void Scene3::clickUpRoller2() {
    pause({"roller2", "rollerTire11", "rollerTire22"});
    engine::stopSound(world(), "truckSound");
}

void Scene3::NextCome() {
    auto& w = world();
    engine::playSound(w, "task3");
    engine::playParticles(w, "Hit_05");
    engine::playSound(w, "task");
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

void Scene3::clickNext() { GameManager::route(world(), kNextScene); }

}  // namespace game

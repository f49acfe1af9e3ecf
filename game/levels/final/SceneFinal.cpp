#include "game/levels/final/SceneFinal.h"

#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/DragTool.h"
#include "game/kit/Effects.h"
#include "game/kit/ParentalGate.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/final/SceneFinalBasket.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainMenu.h"
#include "game/shell/SceneIndex.h"

namespace game {

namespace {

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenRequest;
using engine::Vec3;

constexpr const char* kWheels[] = {"tire1", "tire2"};
constexpr const char* kDoor = "truckPart1";

constexpr Vec3 kTruckStops{-3.24f, -0.66f, 0};
constexpr float kDriveInSeconds = 3;
constexpr Vec3 kTruckGone{14.5f, -0.66f, 0};
constexpr float kDriveOutSeconds = 4;
// Three turns clockwise, again and again: slowly while the truck drives in, faster as it leaves.
constexpr float kWheelTurn = -1080;
constexpr float kRollInSeconds = 2;
constexpr float kRollOutSeconds = 1.5f;

// The door moves in the truck's own coordinates, so it goes wherever the truck stands.
constexpr Vec3 kDoorOpen{-1.19f, -1.15f, 0};
constexpr Vec3 kDoorShut{-1.19f, 0, 0};
constexpr float kOpenSeconds = 2;
constexpr float kShutSeconds = 1;
constexpr Vec3 kAtTheDoor{-4.11f, 0.9f, 0};
constexpr Vec3 kAtTheOpenDoor{-4.11f, -0.55f, 0};

constexpr Vec3 kBasketWaits{-7.92f, -1.82f, 0};
constexpr float kBasketSeconds = 1;

constexpr double kCameraFollows = 0.5;  // after the truck sets off
constexpr Vec3 kCameraEnd{4.8f, 0, 0};
constexpr float kPanSeconds = 2.5f;

// The end screen's buttons drop into place with a bounce.
struct EndButton {
    const char* name;
    Vec3 at;
};
constexpr EndButton kRate{"Rate", {6.57f, 0.32f, 0}};
constexpr EndButton kReply{"Reply", {5.02f, -1.04f, 0}};
constexpr EndButton kHome{"home", {3.46f, 0.3f, 0}};
constexpr float kDropSeconds = 0.2f;

}  // namespace

LP_STEP_TABLE(SceneFinal, SCENEFINAL_STEPS)

void SceneFinal::awake() {
    // What the steps press, pan and open is checked now, so that a broken scene says so when it
    // loads rather than halfway through the level. A level that could not be played through
    // stays still, so that the one line is all it says.
    const std::string who = "SceneFinal on \"" + object().name() + "\": ";
    auto cannotPlay = [&](const std::string& what) {
        world().fault(who + what);
        playable_ = false;
    };
    engine::GameObject* camera = world().resolve(cameraObject);
    if (!camera) cannotPlay("field cameraObject is not set");
    else if (!camera->get<engine::Camera>()) cannotPlay("cameraObject \"" + camera->name() + "\" has no camera");
    for (const char* b : {kDoor, kHome.name, kRate.name, kReply.name})
        if (engine::GameObject* o = world().find(b); o && !o->get<engine::Button>())
            cannotPlay(engine::quote(b) + " has no button to press");
    // As on the menu, only Rate suffers from a bad address.
    if (!isStoreAddress(storeUrl))
        world().fault(who + "storeUrl \"" + storeUrl + "\" is not an https address; Rate will open nothing");
}

void SceneFinal::start() {
    if (!playable_) return;
    a1 = false;
    a2 = false;
    enableButton(world(), kDoor, false);
    engine::playSound(world(), "truckSound");
    if (auto* truck = named(world(), "truck"))
        engine::tween(*truck, TweenRequest::moveTo(kTruckStops.x, kTruckStops.y)
                                  .time(kDriveInSeconds)
                                  .ease(EaseCurve::Linear)
                                  .then(object(), "NextStep1"));
    for (const char* w : kWheels)
        if (auto* wheel = named(world(), w))
            engine::tween(*wheel, TweenRequest::rotateZ(kWheelTurn).time(kRollInSeconds).loop(LoopMode::Loop));
}

void SceneFinal::NextStep1() {
    engine::stopSound(world(), "truckSound");
    for (const char* n : {"truck", kWheels[0], kWheels[1]})
        if (auto* o = named(world(), n)) engine::pauseTweens(*o);
    enableButton(world(), kDoor, true);
    downArrow(kAtTheDoor.x, kAtTheDoor.y);
    a1 = true;
}

void SceneFinal::clickDoor() {
    enableButton(world(), kDoor, false);
    setTint(world(), "Arrow", kHidden);
    auto* door = named(world(), kDoor);
    if (!door) return;
    if (a2)
        engine::tween(*door, TweenRequest::moveTo(kDoorShut.x, kDoorShut.y).time(kShutSeconds).inLocal().then(object(), "TruckOut"));
    else if (a1)
        engine::tween(*door, TweenRequest::moveTo(kDoorOpen.x, kDoorOpen.y).time(kOpenSeconds).inLocal().then(object(), "BasketCome"));
}

void SceneFinal::BasketCome() {
    if (auto* basket = named(world(), "basket"))
        engine::tween(*basket, TweenRequest::moveTo(kBasketWaits.x, kBasketWaits.y).time(kBasketSeconds).then(object(), "AddDrag1"));
    engine::playSound(world(), "task");
}

void SceneFinal::AddDrag1() {
    if (auto* basket = named(world(), "basket")) basket->addComponent<SceneFinalBasket>();
    setTint(world(), "Arrow1", kShown);
}

void SceneFinal::LidUp() {
    enableButton(world(), kDoor, true);
    downArrow(kAtTheOpenDoor.x, kAtTheOpenDoor.y);
    a2 = true;
}

void SceneFinal::TruckOut() {
    engine::playSound(world(), "task");
    engine::playSound(world(), "task2");
    if (auto* truck = named(world(), "truck"))
        engine::tween(*truck, TweenRequest::moveTo(kTruckGone.x, kTruckGone.y).time(kDriveOutSeconds).then(object(), "NextCome"));
    // Replaces each wheel's paused spin.
    for (const char* w : kWheels)
        if (auto* wheel = named(world(), w))
            engine::tween(*wheel, TweenRequest::rotateZ(kWheelTurn).time(kRollOutSeconds).loop(LoopMode::Loop));
    world().invoke(object(), "CameraMove", kCameraFollows);
}

void SceneFinal::CameraMove() {
    if (auto* camera = world().resolve(cameraObject, "SceneFinal.cameraObject"))
        engine::tween(*camera, TweenRequest::moveTo(kCameraEnd.x, kCameraEnd.y).time(kPanSeconds));
}

void SceneFinal::NextCome() {
    auto& w = world();
    for (const EndButton& b : {kRate, kReply, kHome})
        if (auto* o = named(w, b.name))
            engine::tween(*o, TweenRequest::moveTo(b.at.x, b.at.y).time(kDropSeconds).ease(EaseCurve::OutBounce));
    if (auto* home = named(w, kHome.name)) home->addComponent<ScaleBtnEffect>();
    addButtonHint(w, kReply.name);
    for (const char* b : {kReply.name, kRate.name, kHome.name}) enableButton(w, b, true);
    addButtonHint(w, kRate.name);
    engine::playParticles(w, "fairyDust");
    engine::playSound(w, "task");
    engine::playSound(w, "yee");
}

void SceneFinal::clickHome() { GameManager::route(world(), SceneIndex::Menu); }

// The same path as the menu's rate button: past the parental gate, and only to an https address.
void SceneFinal::clickRate() {
    engine::World& w = world();
    ParentalGate::ask(w, "SceneFinal", [&w, url = storeUrl] { openStorePage(w, url, "SceneFinal"); });
}

void SceneFinal::clickReply() { GameManager::route(world(), SceneIndex::Level1); }

void SceneFinal::downArrow(float pX, float pY) { game::downArrow(world(), pX, pY); }

}  // namespace game

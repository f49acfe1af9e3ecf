/*
 * Runs level 4 as a chain of steps: a storm that grows the grass, a caption, a clearing sky, three
 * mowing passes, four plants and then Next. Steps follow one another through delayed calls by
 * name, through the end of a tween, or through steps sent by the row-end detectors and by S4Drag.
 * The pass number in counter is copied to GameManager's EndCount, from which the detectors build
 * the names of the mower and grass to clear. While chek is set, update drives the mower held in
 * SelectedMac.
 */
#include "game/levels/level4/Scene4.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Buttons.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/Effects.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level4/S4Drag.h"
#include "game/shell/GameManager.h"
#include "game/shell/SceneIndex.h"

namespace game {

namespace {

using engine::EaseCurve;
using engine::TweenRequest;
using engine::Vec3;

constexpr const char* kGrass[] = {"grass1", "grass2", "grass3", "grass4", "grass5", "grass6"};
// Counted in frames, not seconds: from alpha 0 the grass needs about 100 frames.
constexpr float kGrassGrowth = 0.01f;  // alpha a frame
constexpr double kStormBeforeGrass = 2;
constexpr double kGrassToCaption = 0.3;

constexpr Vec3 kCaptionIn{0, 1.04f, 0};
constexpr Vec3 kCaptionOut{15.33f, 1.04f, 0};
constexpr float kCaptionInSeconds = 0.2f;
constexpr double kCaptionShownFor = 3;
constexpr float kCaptionOutSeconds = 1;

// The storm sky fades out in a dusky rose while the sunny sky comes up under it.
constexpr engine::Color kDusk{0.76862746f, 0.5372549f, 0.5372549f, 1};
// From alpha 1 the storm sky takes about 200 frames to go, while the sunny sky gains a full alpha
// in about 67, so it is up well before the storm has gone.
constexpr float kStormFade = 0.005f;
constexpr float kSunnyGrowth = 0.015f;
constexpr double kStormClearsAfter = 0.5;
constexpr Vec3 kSunUp{0.29f, 2.41f, 0};
constexpr float kSunRisesFor = 4;
// Counted from TextOut, like the sun's four seconds, so the first mower comes in while the sun is
// still rising.
constexpr double kClearingToMowing = 2;

// Where each pass's mower waits at the left end of its row (local to its parent).
constexpr Vec3 kPassStart[] = {{-3.99f, 0.51f, 0}, {-3.99f, -0.39f, 0}, {-3.99f, -1.23f, 0}};
constexpr int kPasses = 3;
constexpr double kButtonAfter = 0.1;
constexpr double kPlantsAfterMowing = 0.5;
// A driven mower heads for x 11 on its own row at one unit a second; its wheels turn 15 degrees
// a frame.
constexpr float kDriveToX = 11;
constexpr float kDriveSpeed = 1;
constexpr float kWheelTurn = -15;

constexpr Vec3 kPlantWaits{3.6f, 0.42f, 0};
constexpr float kPlantComesIn = 0.2f;
constexpr Vec3 kNextAt{3.77f, -2.18f, 0};
constexpr float kNextComesIn = 0.2f;

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

void logTime(engine::World& world) { world.log().info(std::to_string(world.time())); }

// A null object is passed over silently; an object without a button is reported as a fault.
void enableButtonOf(engine::GameObject* o, bool enabled) {
    if (!o) return;
    if (auto* b = o->get<engine::Button>()) b->enabled = enabled;
    else o->world().fault("object \"" + o->name() + "\" has no button");
}

}  // namespace

LP_STEP_TABLE(Scene4, SCENE4_STEPS)

Scene4::~Scene4() {
    // Clears the pointer only if it is still this object's, so that destroying an old scene cannot
    // wipe out a newer one that has already started.
    if (instance == this) instance = nullptr;
}

// ---- the storm

void Scene4::start() {
    // The first row's detector reaches BtnLawn and chek through this pointer.
    instance = this;
    counter = 0;
    pg = true;
    // The pass objects stay hidden until MachineIn1 turns them on.
    for (auto [ref, field] : {std::pair{m1, "Scene4.m1"}, {m2, "Scene4.m2"}, {m3, "Scene4.m3"}})
        if (engine::GameObject* m = world().resolve(ref, field)) m->setActive(false);
    auto& w = world();
    engine::playSound(w, "rainSound");
    engine::playSound(w, "thunderSound");
    engine::playParticles(w, "watr");
    // The grass grows a step every frame until "grass1" is grown, whatever the others show.
    w.startSequence(*this)
        .wait(kStormBeforeGrass)
        .then([this] { logTime(world()); })
        .waitUntil([this] { return !growGrass(); })
        .then([this] { world().invoke(*this, "TextIn", kGrassToCaption); });
}

// Returns true while there is still growing to do, so the sequence waits for false. The test comes
// before the step: with "grass1" at 0.995 all six grow once more, and the next call ends the wait.
bool Scene4::growGrass() {
    if (alphaOf(world(), "grass1") >= 1) return false;
    for (const char* g : kGrass) setAlpha(world(), g, alphaOf(world(), g) + kGrassGrowth);
    return true;
}

void Scene4::TextIn() {
    if (auto* text = named(world(), "text"))
        engine::tween(*text, TweenRequest::moveTo(kCaptionIn.x, kCaptionIn.y).time(kCaptionInSeconds).ease(EaseCurve::Linear));
    // The delay includes the slide in, so the caption stands still for about 2.8 seconds.
    world().invoke(*this, "TextOut", kCaptionShownFor);
}

void Scene4::TextOut() {
    auto& w = world();
    if (auto* text = named(w, "text"))
        engine::tween(*text, TweenRequest::moveTo(kCaptionOut.x, kCaptionOut.y).time(kCaptionOutSeconds).ease(EaseCurve::InOutElastic));
    if (auto* clouds = named(w, "clouds")) engine::stopTweens(*clouds);
    setTint(w, "clouds", kHidden);
    setTint(w, "clouds2", kHidden);
    engine::stopParticles(w, "watr");
    engine::stopParticles(w, "Fireball");
    engine::stopSound(w, "rainSound");
    engine::stopSound(w, "thunderSound");
    // This only queues the clearing. The chime, the sun and the delayed MachineIn1 below are
    // started at once, without waiting for the sky.
    w.startSequence(*this)
        .wait(kStormClearsAfter)
        .then([this] { logTime(world()); })
        .waitUntil([this] { return !clearSky(); });
    engine::playSound(w, "task");
    engine::playParticles(w, "fairyDust");
    if (auto* sun = named(w, "sun"))
        engine::tween(*sun, TweenRequest::moveTo(kSunUp.x, kSunUp.y).time(kSunRisesFor).ease(EaseCurve::Linear));
    w.invoke(*this, "MachineIn1", kClearingToMowing);
}

bool Scene4::clearSky() {
    const float a = alphaOf(world(), "bg2");
    if (!(a > 0)) return false;
    // The whole colour is replaced, so the sky turns rose on the first step and only its alpha
    // fades after that. The last step may pass zero, which the test above accepts as finished.
    setTint(world(), "bg2", {kDusk.r, kDusk.g, kDusk.b, a - kStormFade});
    setAlpha(world(), "bgSunny", alphaOf(world(), "bgSunny") + kSunnyGrowth);
    return true;
}

// ---- the mowing

void Scene4::MachineIn1() {
    // Entered once from TextOut and again after each finished row. Calls 1 to 3 set up a pass; the
    // fourth finds counter at 4, resets it and goes on to the planting.
    ++counter;
    engine::stopSound(world(), "lawnsound");
    if (counter > kPasses) {
        counter = 0;
        world().invoke(*this, "Plant1Come", kPlantsAfterMowing);
        return;
    }
    // Has to be set before the mower can reach the end of the lawn, because the detector reads it
    // there: 2 makes it clear "mover2" and "grass4" after "grass2".
    GameManager::Instance().EndCount = counter;
    auto& w = world();
    // m1 is turned on in every pass, next to the pass's own object: pass 3 turns on m1 and m3.
    if (engine::GameObject* m = w.resolve(m1, "Scene4.m1")) m->setActive(true);
    const std::pair<engine::ObjectRef, const char*> passObjects[] = {{m1, "Scene4.m1"}, {m2, "Scene4.m2"}, {m3, "Scene4.m3"}};
    if (engine::GameObject* m = w.resolve(passObjects[counter - 1].first, passObjects[counter - 1].second)) m->setActive(true);
    if (engine::GameObject* mower = named(w, numbered("mover", counter))) {
        mower->setLocalPosition(kPassStart[counter - 1]);
        // From here on update moves this mower. chek is left alone, so a button still held carries
        // on with the new one.
        SelectedMac = mower->ref();
    }
    if (counter == 1)
        if (engine::GameObject* lawn = w.resolve(SmoothGrass, "Scene4.SmoothGrass")) lawn->setActive(true);
    world().invoke(*this, "addDrag1", kButtonAfter);
}

void Scene4::addDrag1() {
    engine::GameObject* button = world().resolve(BtnLawn, "Scene4.BtnLawn");
    // The first row's detector both disables the button and hides it, so both have to be undone
    // here.
    if (button) button->setActive(true);
    enableButtonOf(button, true);
    engine::playSound(world(), "lawnsound");
}

void Scene4::Calling_Lawn_Move_Down() { chek = true; }
void Scene4::Calling_Lawn_Move_Up() { chek = false; }

void Scene4::update() {
    // The pointer is looked at only while driving, and after the move, so the frame of the release
    // still moves the mower one step.
    if (!chek) return;
    if (engine::GameObject* mower = world().resolve(SelectedMac, "Scene4.SelectedMac")) {
        const Vec3 p = mower->position();
        const float left = kDriveToX - p.x;
        const float step = kDriveSpeed * world().deltaTime();
        // Lands exactly on the goal instead of passing it: with a step of 0.016, x 5 becomes
        // 5.016, but 10.99 becomes 11. The step follows the frame time, unlike the wheel turn
        // below.
        const float x = std::fabs(left) <= step ? kDriveToX : p.x + std::copysign(step, left);
        mower->setPosition({x, p.y, 0});
        for (int wheel : {1, 2})
            if (engine::GameObject* w = mower->child(wheel)) {
                Vec3 e = w->localEulerAngles();
                e.z += kWheelTurn;
                w->setLocalEulerAngles(e);
            }
    }
    // Letting go anywhere stops the mower, on the button or off it.
    if (engine::Input::of(world()).pointerReleased()) chek = false;
}

// ---- the planting

void Scene4::plantComes(int n) {
    // The tween's end calls the matching step, AddDragP2 for "Plant2", so a plant gets its tool
    // only once it has arrived.
    if (auto* plant = named(world(), numbered("Plant", n)))
        engine::tween(*plant, TweenRequest::moveTo(kPlantWaits.x, kPlantWaits.y)
                                  .time(kPlantComesIn)
                                  .ease(EaseCurve::Linear)
                                  .then(object(), numbered("AddDragP", n)));
}

void Scene4::offerPlant(int n) {
    if (auto* plant = named(world(), numbered("Plant", n))) {
        // S4Drag finds the plant's bed by the object's name and, once it is planted, sends the
        // step that brings the next one.
        plant->addComponent<S4Drag>();
        plant->addComponent<ScaleBtnEffect>();
    }
}

void Scene4::Plant1Come() {
    // The last two rows leave the drive button showing, so it is put away here.
    if (engine::GameObject* button = world().resolve(BtnLawn, "Scene4.BtnLawn")) button->setActive(false);
    plantComes(1);
}
// Sent by S4Drag when the plant before has been planted; the fourth plant sends NextCome instead.
void Scene4::Plant2Come() { plantComes(2); }
void Scene4::Plant3Come() { plantComes(3); }
void Scene4::Plant4Come() { plantComes(4); }
void Scene4::AddDragP1() { offerPlant(1); }
void Scene4::AddDragP2() { offerPlant(2); }
void Scene4::AddDragP3() { offerPlant(3); }
void Scene4::AddDragP4() { offerPlant(4); }

void Scene4::NextCome() {
    auto& w = world();
    if (auto* next = named(w, "Next"))
        engine::tween(*next, TweenRequest::moveTo(kNextAt.x, kNextAt.y).time(kNextComesIn).ease(EaseCurve::Linear));
    // Next can be pressed from the start of its slide, not only once it is in place.
    enableButton(w, "Next", true);
    addButtonHint(w, "Next");
}

void Scene4::clickNext() { GameManager::route(world(), SceneIndex::Level5); }

}  // namespace game

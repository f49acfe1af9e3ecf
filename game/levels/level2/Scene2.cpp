/*
 * Drives the repair as a chain of steps linked by name. A tool such as the welder rides in, gets
 * its drag once it stands, does its job under the child's hand, and leaves with a cheer while its
 * ride names the step after it. Control returns here from a finished tween, a delayed invoke, a
 * button press, or the step Scene2Drag sends when an item's job is done. No step checks whether
 * its turn has come, so the order rests on these links alone.
 */
#include "game/levels/level2/Scene2.h"

#include "engine/core/StepTable.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level2/Scene2Drag.h"
#include "game/shell/GameManager.h"

namespace game {

namespace {

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenRequest;
using engine::Vec3;

// Where the items come to wait, where they go when their job is done, and where "Next" stops.
constexpr Vec3 kWaitingSpot{3.12f, -0.59f};
constexpr Vec3 kWrenchWaitingSpot{2.39f, -0.0007f};
constexpr Vec3 kExitSpot{5.77f, -1.5907f};
constexpr Vec3 kWrenchExit{6.4f, -1.16f};
constexpr Vec3 kNextPosition{3.52f, -2.18f};

// The welder and the shower linger a second over the mower before they leave; the towel goes at once.
using Ride = Scene2::Ride;
// The last value must be spelled as in SCENE2_STEPS, because it is passed on as a string.
constexpr Ride kPartComes{"part", kWaitingSpot, 0, "AddDrag1"};
constexpr Ride kWelderComes{"welder", kWaitingSpot, 0, "AddDrag2"};
constexpr Ride kWelderLeaves{"welder", kExitSpot, 1, "ShowerOn"};
constexpr Ride kShowerComes{"shower", kWaitingSpot, 0, "AddDrag3"};
constexpr Ride kShowerLeaves{"shower", kExitSpot, 1, "ClothOn"};
constexpr Ride kTowelComes{"Towel", kWaitingSpot, 0, "AddDrag4"};
constexpr Ride kTowelLeaves{"Towel", kExitSpot, 0, "tireCome"};
constexpr Ride kTireComes{"tire", kWaitingSpot, 0, "AddDrag5"};
constexpr Ride kWrenchComes{"Wrench", kWrenchWaitingSpot, 0, "AddDragWrench"};
// The wrench's exit leads nowhere; the level goes on through the oil can, which OilCome sends in
// at the same moment.
constexpr Ride kWrenchLeaves{"Wrench", kWrenchExit, 0, ""};
constexpr Ride kOilComes{"Oil", kWaitingSpot, 0, "LidOn"};
constexpr Ride kLidLeaves{"lid", kExitSpot, 0, "AddDrag6"};
constexpr Ride kOilLeaves{"Oil", kExitSpot, 0, "NextCome"};
constexpr Ride kNextComes{"Next", kNextPosition, 0, ""};

constexpr float kWrenchTurn = 20.2f;   // one ratchet of the wrench, again and again
constexpr float kOilTipped = -70.2f;   // the can tipped over the filler
constexpr double kWrenchTurnsFor = 2;
constexpr double kWrenchRestsFor = 0.2;
constexpr double kOilPoursFor = 2;

}  // namespace

LP_STEP_TABLE(Scene2, SCENE2_STEPS)

void Scene2::ride(const Ride& r) {
    engine::GameObject* o = named(world(), r.object);
    // With the object missing no tween starts, so the step in `then` never follows and the level
    // waits here.
    if (!o) return;
    engine::tween(*o, TweenRequest::moveTo(r.to.x, r.to.y).time(1).delay(r.delay).ease(EaseCurve::OutElastic).then(object(), r.then));
}

void Scene2::rotate(const char* name, float z, float delay, bool loops, const char* then) {
    engine::GameObject* o = named(world(), name);
    if (!o) return;
    engine::tween(*o, TweenRequest::rotateZ(z).time(1).delay(delay).ease(EaseCurve::Linear)
                          .loop(loops ? LoopMode::Loop : LoopMode::None).then(object(), then));
}

// Called from the step that follows the item's ride or the lid's, so no arrival tween is still
// moving the item when the child takes hold of it.
void Scene2::giveTool(const char* item) {
    if (engine::GameObject* o = named(world(), item)) o->addComponent<Scene2Drag>();
    setTint(world(), "Arrow1", kShown);
}

void Scene2::offerButton(const char* button) {
    enableButton(world(), button, true);
    addButtonHint(world(), button);
}

// Disabling the button keeps a second press from starting the tool's ride again while it is coming
// or in use.
void Scene2::closeButton(const char* button) {
    enableButton(world(), button, false);
    if (engine::GameObject* o = named(world(), button)) engine::stopTweens(*o);
}


void Scene2::start() {
    // Each of these buttons leads straight into its own step, so one left enabled would let the
    // child bring a tool in before its turn.
    for (const char* button : {"btn1", "btn2", "btn3", "lid"}) enableButton(world(), button, false);
    enableButton(world(), "Next", true);
    ride(kPartComes);
}

void Scene2::AddDrag1() { giveTool("part"); }
void Scene2::WelderCome() { offerButton("btn1"); }

void Scene2::clickWelder() {
    closeButton("btn1");
    ride(kWelderComes);
}

void Scene2::AddDrag2() { giveTool("welder"); }

// Sent by the welder's drag, which has already started the flare and the sound. They last through
// the 0.65 s delay and the 4 s run along the path, about 4.65 s, until WelderOut stops them.
void Scene2::WelderMove() {
    engine::GameObject* welder = named(world(), "welder");
    if (!welder) return;
    engine::tween(*welder, TweenRequest::moveAlong("pathW").time(4).delay(0.65f).ease(EaseCurve::Linear).then(object(), "WelderOut"));
}

void Scene2::WelderOut() {
    engine::stopSound(world(), "weldingSound");
    engine::stopParticles(world(), "Flare");
    // The cheer sounds at once, but ShowerOn comes about 2 s later: 1 s of lingering and 1 s of
    // travel.
    ride(kWelderLeaves);
    cheer(world(), "task3", "Particle11");
}

void Scene2::ShowerOn() { offerButton("btn2"); }

void Scene2::clickShower() {
    closeButton("btn2");
    ride(kShowerComes);
}

void Scene2::AddDrag3() { giveTool("shower"); }

void Scene2::pipeOut() {
    ride(kShowerLeaves);
    cheer(world(), "task4", "Hit_03");
}

void Scene2::ClothOn() { offerButton("btn3"); }

void Scene2::clickTowel() {
    closeButton("btn3");
    ride(kTowelComes);
}

void Scene2::AddDrag4() { giveTool("Towel"); }

void Scene2::TowelOut() {
    ride(kTowelLeaves);
    cheer(world(), "task2", "Hit_05");
}

void Scene2::tireCome() { ride(kTireComes); }
void Scene2::AddDrag5() { giveTool("tire"); }
void Scene2::WrenchCome() { ride(kWrenchComes); }
void Scene2::AddDragWrench() { giveTool("Wrench"); }

void Scene2::Rotate1() {
    // The loop has no end of its own, so the invoke below must stop it: at 1 s a turn, the 2 s
    // allow about two ratchets.
    rotate("Wrench", kWrenchTurn, 0, true, "");
    engine::playSound(world(), "WrenchS");
    world().invoke(object(), "WrenchStop", kWrenchTurnsFor);
}

void Scene2::WrenchStop() {
    // Stopping leaves the wrench at the angle it had reached; nothing turns it back.
    if (engine::GameObject* wrench = named(world(), "Wrench")) engine::stopTweens(*wrench);
    // The short rest lets the stopped wrench be seen before OilCome, about 2.2 s after Rotate1,
    // sends it off.
    world().invoke(object(), "OilCome", kWrenchRestsFor);
    engine::stopSound(world(), "WrenchS");
}

void Scene2::OilCome() {
    ride(kWrenchLeaves);
    ride(kOilComes);
}

// Waits for the can to arrive, so the lid cannot be pressed while the can is still riding in.
void Scene2::LidOn() {
    enableButton(world(), "lid", true);
    setTint(world(), "Arrow1", kShown);
}

void Scene2::clickLid() {
    enableButton(world(), "lid", false);
    setTint(world(), "Arrow1", kHidden);
    ride(kLidLeaves);
}

// Runs when the lid has reached its exit spot; only then can the can be dragged, so oil is never
// poured with the lid on.
void Scene2::AddDrag6() {
    setTint(world(), "lid", kHidden);
    giveTool("Oil");
}

// The oil starts only when the can is fully tipped, because OilStart follows the end of the turn.
void Scene2::PourOil() { rotate("Oil", kOilTipped, 0, false, "OilStart"); }

void Scene2::OilStart() {
    engine::playSound(world(), "pouring");
    engine::playParticles(world(), "oilP");
    world().invoke(object(), "StopOil", kOilPoursFor);
}

void Scene2::StopOil() {
    engine::stopSound(world(), "pouring");
    engine::stopParticles(world(), "oilP");
    // Angles are absolute, so 0 sets the can upright again. After a 1 s wait and a 1 s turn OilOut
    // follows, about 5 s after PourOil: 1 tipping, 2 pouring, 2 here.
    rotate("Oil", 0, 1, false, "OilOut");
}

void Scene2::OilOut() {
    ride(kOilLeaves);
    cheer(world(), "task3", "Hit_05");
}

void Scene2::NextCome() { ride(kNextComes); }

void Scene2::clickNext() { GameManager::route(world(), SceneIndex::Level3); }

}  // namespace game

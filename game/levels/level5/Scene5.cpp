#include "game/levels/level5/Scene5.h"

#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/DragTool.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level5/Scene5Tools.h"
#include "game/shell/GameManager.h"

namespace game {

namespace {

using engine::EaseCurve;
using engine::LoopMode;
using engine::TweenRequest;
using engine::Vec3;

constexpr double kFirstShovelAfter = 1;
constexpr double kPhaseEndsAfter = 0.5;  // after the tenth spot, before the tool leaves
constexpr double kNextPhaseAfter = 0.5;  // from re-tagging the spots to the first offer

constexpr float kSunTurn = 1080;  // taken as 720: the sun turns twice, then starts again
constexpr float kSunSpeed = 3;    // degrees a second

// Digging: the shovel tips into the spot, comes out beside it and stands up again while the heap
// crumbles away and the dug earth spreads.
constexpr float kShovelTip = -20;
constexpr float kShovelTipSeconds = 0.4f;
constexpr Vec3 kShovelBesideSpot{-0.6f, 0.8f, 0};
constexpr float kHeapCrumbleSeconds = 2;
constexpr float kEarthSpreadSeconds = 1;
constexpr float kEarthSpreadDelay = 0.5f;
constexpr Vec3 kShovelAway{5.94f, -1.749f, 0};

// Seeding: the packet comes in, its top is cut off, and at each spot it tips over and a seed
// flies out, spinning, into the spot.
constexpr Vec3 kPacketRest{3.43f, 0.48f, 0};
constexpr Vec3 kCutHint{3.8f, 1.52f, 0};
constexpr Vec3 kPacketTopAway{6.67f, 0.48f, 0};
constexpr float kPacketTip = -65;
constexpr float kPacketTipSeconds = 0.5f;
constexpr float kPacketUprightSeconds = 0.4f;
constexpr float kSeedFlightSeconds = 0.7f;
constexpr float kSeedFlightDelay = 0.3f;
constexpr float kSeedSpin = 1080;
constexpr float kSeedSpinSpeed = 360;
constexpr float kSeedUprightSeconds = 0.1f;
constexpr int kLandedSeedOrder = 13;
constexpr Vec3 kPacketAway{5.9f, -1.7f, 0};

// Watering: the tank tips over the spot and pours for two seconds.
constexpr Vec3 kTankRest{3.18f, 0.17f, 0};
constexpr float kTankTip = 51;
constexpr float kTankTipSeconds = 0.4f;
constexpr double kPourSeconds = 2;
constexpr Vec3 kTankAway{-12.35f, -2.2f, 0};
constexpr float kTankAwaySeconds = 0.5f;
constexpr Vec3 kNextAt{3.77f, -2.18f, 0};
constexpr float kNextSlideSeconds = 0.2f;

// The closing flowers, growing from nothing one after another; "F7" to "F9" together. The last
// one brings Next, 4.5 s after the tank has gone.
struct Bloom {
    const char* flower;
    float seconds;
    float delay;
    EaseCurve ease;
    const char* then;
};
constexpr Bloom kBlooms[] = {
    {"F1", 0.5f, 0, EaseCurve::OutBounce, ""},   {"F2", 1, 0, EaseCurve::OutBounce, ""},
    {"F3", 1, 0.5f, EaseCurve::Linear, ""},      {"F4", 1, 0.8f, EaseCurve::Linear, ""},
    {"F5", 1, 1, EaseCurve::Linear, ""},         {"F6", 1, 1.5f, EaseCurve::Linear, ""},
    {"F7", 1, 1.8f, EaseCurve::Linear, ""},      {"F8", 1, 1.8f, EaseCurve::Linear, ""},
    {"F9", 1, 1.8f, EaseCurve::Linear, ""},      {"F10", 2, 2.5f, EaseCurve::Linear, "NextCome"},
};

std::string spotName(int n) { return numbered("Mud", n); }
int currentSpot() { return GameManager::Instance().ColliderCount; }

void tweenNamed(engine::World& world, const std::string& name, const TweenRequest& request) {
    if (engine::GameObject* o = named(world, name)) engine::tween(*o, request);
}

void tagAllSpots(engine::World& world) {
    for (int n = 1; n <= Scene5::kSpots; ++n)
        if (engine::GameObject* spot = named(world, spotName(n))) spot->setTag("Mud");
}

}  // namespace

// The rest place is local to the tool's parent for the shovel and in world units for the others;
// the scene puts all three tools under the world frame, so both mean the same place.
struct Scene5::Phase {
    const char* tool;
    Vec3 rest;
    float seconds;
    EaseCurve ease;
    bool local;
    const char* offered;  // the step that makes the tool draggable once it rests
    const char* exit;     // the step that sends it away after the tenth spot
};

namespace {
const Scene5::Phase kDigging{"spon", {3.21f, 0.28f, 0}, 1, EaseCurve::OutElastic, true, "AddDrag1", "SponOut"};
const Scene5::Phase kSeeding{"packet", kPacketRest, 0.5f, EaseCurve::OutBounce, false, "PacketDrag", "PacketOut"};
const Scene5::Phase kWatering{"waterTank", kTankRest, 0.5f, EaseCurve::Linear, false, "WaterDrag", "WaterOut"};
}  // namespace

LP_STEP_TABLE(Scene5, SCENE5_STEPS)

void Scene5::setCounter(int value) {
    counter = value;
    GameManager::Instance().ColliderCount = counter;
}

void Scene5::downArrow(float pX, float pY) { game::downArrow(world(), pX, pY); }

void Scene5::nextSpot(const Phase& phase) {
    setCounter(counter + 1);
    if (counter > kSpots) {
        setCounter(0);
        world().invoke(object(), phase.exit, kPhaseEndsAfter);
        return;
    }
    enableVolume(world(), spotName(counter), true);
    tweenNamed(world(), phase.tool, TweenRequest::moveTo(phase.rest.x, phase.rest.y)
                                        .time(phase.seconds)
                                        .ease(phase.ease)
                                        .inLocal(phase.local)
                                        .then(object(), phase.offered));
}

void Scene5::start() {
    counter = 0;
    tweenNamed(world(), "sun", TweenRequest::rotateZ(kSunTurn).speed(kSunSpeed).loop(LoopMode::Loop));
    for (int n = 1; n <= kSpots; ++n) enableVolume(world(), spotName(n), false);
    world().invoke(object(), "SponCome", kFirstShovelAfter);
    enableVolume(world(), "spon", false);
    enableButton(world(), "packetP", false);
}

// ---- digging

void Scene5::SponCome() { nextSpot(kDigging); }

void Scene5::AddDrag1() {
    if (engine::GameObject* spon = named(world(), "spon")) spon->addComponent<SponDiging>();
    enableVolume(world(), "spon", true);
    setTint(world(), "Arrow1", kShown);
}

void Scene5::ShowelRotate() {
    setTint(world(), spotName(currentSpot()), kShown);
    tweenNamed(world(), "spon", TweenRequest::rotateZ(kShovelTip).time(kShovelTipSeconds).then(object(), "MudMove"));
}

void Scene5::MudMove() {
    engine::GameObject* spon = named(world(), "spon");
    engine::GameObject* spot = named(world(), spotName(currentSpot()));
    if (!spon || !spot) return;
    // The dig's punch is still shaking the shovel and would put it back at the height of the
    // contact: the shovel comes out of the earth here, so the punch ends with the tilt.
    engine::stopTweens(*spon);
    const Vec3 at = spot->localPosition();
    spon->setLocalPosition({at.x + kShovelBesideSpot.x, at.y + kShovelBesideSpot.y, 0});
    engine::tween(*spon, TweenRequest::rotateZ(0).time(kShovelTipSeconds).then(object(), "MudParticleMove"));
}

void Scene5::MudParticleMove() {
    tweenNamed(world(), numbered("mud", counter),
               TweenRequest::scaleTo(0, 0).time(kHeapCrumbleSeconds).inLocal().then(object(), "ShowelMoveBack"));
    engine::playParticles(world(), "Mp");
    tweenNamed(world(), numbered("Smud", counter),
               TweenRequest::scaleTo(1, 1).time(kEarthSpreadSeconds).delay(kEarthSpreadDelay).inLocal());
}

void Scene5::ShowelMoveBack() {
    cheerAfterBurst(world(), "Particle11", "task3");
    (void)world().sendStep(object(), "SponCome");
}

void Scene5::SponOut() {
    tweenNamed(world(), "spon", TweenRequest::moveTo(kShovelAway.x, kShovelAway.y)
                                    .time(1)
                                    .ease(EaseCurve::OutElastic)
                                    .inLocal()
                                    .then(object(), "SeedPacketCome"));
    cheerAfterBurst(world(), "Hit_03", "task3");
}

// ---- seeding

void Scene5::SeedPacketCome() {
    tweenNamed(world(), "packet", TweenRequest::moveTo(kPacketRest.x, kPacketRest.y)
                                      .time(1)
                                      .ease(EaseCurve::OutElastic)
                                      .inLocal()
                                      .then(object(), "CutPacketOn"));
}

void Scene5::CutPacketOn() {
    enableButton(world(), "packetP", true);
    downArrow(kCutHint.x, kCutHint.y);
}

void Scene5::clickCut() {
    // Disabled first, so a second press finds nothing to cut.
    enableButton(world(), "packetP", false);
    setTint(world(), "Arrow", kHidden);
    tweenNamed(world(), "packetP", TweenRequest::moveTo(kPacketTopAway.x, kPacketTopAway.y)
                                       .time(1)
                                       .ease(EaseCurve::OutElastic)
                                       .inLocal()
                                       .then(object(), "Seeding"));
}

void Scene5::Seeding() {
    setTint(world(), "packetP", kClear);
    engine::playSound(world(), "task");
    // Digging left every spot untagged.
    tagAllSpots(world());
    world().invoke(object(), "PacketIn", kNextPhaseAfter);
}

void Scene5::PacketIn() { nextSpot(kSeeding); }

void Scene5::PacketDrag() {
    setTint(world(), "Arrow1", kShown);
    if (engine::GameObject* packet = named(world(), "packet")) packet->addComponent<game::PacketDrag>();
    enableVolume(world(), "packet", true);
}

void Scene5::PacketRotate() {
    setTint(world(), spotName(currentSpot()), kShown);
    tweenNamed(world(), "packet", TweenRequest::rotateZ(kPacketTip).time(kPacketTipSeconds).then(object(), "SeedMove"));
}

void Scene5::SeedMove() {
    engine::GameObject* seed = named(world(), numbered("seed", counter));
    engine::GameObject* spot = named(world(), spotName(currentSpot()));
    if (!seed || !spot) return;
    seed->setParent(&object());
    // The spot's local place, taken as a world point: the spots lie in the world frame.
    const Vec3 into = spot->localPosition();
    engine::tween(*seed, TweenRequest::moveTo(into.x, into.y)
                             .time(kSeedFlightSeconds)
                             .delay(kSeedFlightDelay)
                             .then(object(), "PacketRotateBack"));
    engine::tween(*seed, TweenRequest::rotateZ(kSeedSpin).speed(kSeedSpinSpeed));
}

void Scene5::PacketRotateBack() {
    const std::string seed = numbered("seed", currentSpot());
    setOrder(world(), seed, kLandedSeedOrder);
    tweenNamed(world(), seed, TweenRequest::rotateZ(0).time(kSeedUprightSeconds));
    tweenNamed(world(), "packet",
               TweenRequest::rotateZ(0).time(kPacketUprightSeconds).then(object(), "PacketMoveBack"));
}

void Scene5::PacketMoveBack() {
    cheerAfterBurst(world(), "Hit_05", "task4");
    (void)world().sendStep(object(), "PacketIn");
}

void Scene5::PacketOut() {
    world().log().info("Packet Out From Scene  ");
    tweenNamed(world(), "packet", TweenRequest::moveTo(kPacketAway.x, kPacketAway.y)
                                      .time(1)
                                      .ease(EaseCurve::OutBounce)
                                      .then(object(), "DigColliderTrue2"));
    cheerAfterBurst(world(), "Particle11", "task2");
}

// ---- watering and the end

void Scene5::DigColliderTrue2() {
    // Seeding left every spot untagged.
    tagAllSpots(world());
    world().invoke(object(), "WaterIn", kNextPhaseAfter);
}

void Scene5::WaterIn() { nextSpot(kWatering); }

void Scene5::WaterDrag() {
    if (engine::GameObject* tank = named(world(), "waterTank")) tank->addComponent<game::WaterDrag>();
    setTint(world(), "Arrow1", kShown);
    enableVolume(world(), "waterTank", true);
}

void Scene5::WaterRotate() {
    tweenNamed(world(), "waterTank",
               TweenRequest::rotateZ(kTankTip).time(kTankTipSeconds).then(object(), "WaterParticlesPlay"));
}

void Scene5::WaterParticlesPlay() {
    setTint(world(), numbered("seed", currentSpot()), kHidden);
    engine::playParticles(world(), "watr");
    engine::playSound(world(), "showerS");
    world().invoke(object(), "WaterSeedha", kPourSeconds);
}

void Scene5::WaterSeedha() {
    engine::stopParticles(world(), "watr");
    engine::stopSound(world(), "showerS");
    tweenNamed(world(), "waterTank", TweenRequest::rotateZ(0).time(kTankTipSeconds).then(object(), "WaterIn"));
    cheerAfterBurst(world(), "Hit_03", "task2");
}

void Scene5::WaterOut() {
    world().log().info(" Water Out from Scene ");
    tweenNamed(world(), "waterTank",
               TweenRequest::moveTo(kTankAway.x, kTankAway.y).time(kTankAwaySeconds).ease(EaseCurve::OutBounce));
    for (const Bloom& b : kBlooms)
        tweenNamed(world(), b.flower,
                   TweenRequest::scaleTo(1, 1).time(b.seconds).delay(b.delay).ease(b.ease).then(object(), b.then));
    cheerAfterBurst(world(), "fairyDust", "task4");
}

void Scene5::NextCome() {
    tweenNamed(world(), "Next", TweenRequest::moveTo(kNextAt.x, kNextAt.y).time(kNextSlideSeconds));
    // Pressable from the moment it starts to slide in.
    enableButton(world(), "Next", true);
    addButtonHint(world(), "Next");
}

void Scene5::clickNext() { GameManager::route(world(), SceneIndex::Level6); }

}  // namespace game

#include "game/levels/level1/Scene1Drag.h"

#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level1/Scene1.h"

namespace game {

namespace {

// The trolley bed where it stands after rolling in; a part on a bound has not landed.
constexpr Rect kTrolleyBed{-2.8f, -0.31f, -2.65f, -0.99f};
constexpr engine::Vec3 kHint{-1.69f, -0.98f, 0};
constexpr int kAboardOrder = 4;
constexpr engine::Vec3 kLandingPlace{0.23f, 1.08f, 0};  // on the trolley, before the spin

// Every landing cheers with its own sound and burst.
struct Landing {
    const char* part;
    const char* firstSound;
    const char* burst;
};
constexpr Landing kLandings[] = {
    {"P1", "task2", "Particle11"}, {"P2", "task3", "Hit_05"}, {"P3", "task4", "Particle11"},
    {"P4", "task2", "Hit_05"},     {"P5", "task3", "Particle11"},
};

const Landing* landingOf(const std::string& name) {
    for (const Landing& l : kLandings)
        if (name == l.part) return &l;
    return nullptr;
}

}  // namespace

bool Scene1Drag::acceptsPickUp() const { return object().compareTag("hamer"); }

bool Scene1Drag::acceptsTarget() const { return landingOf(object().name()) != nullptr; }

void Scene1Drag::pickUpExtras() { holdUp(kHint); }

void Scene1Drag::targetTest() {
    if (kTrolleyBed.contains(object().position())) land();
}

void Scene1Drag::release() { putBack(); }

void Scene1Drag::land() {
    const Landing& landing = *landingOf(object().name());
    engine::GameObject& part = object();
    takeInto("trolly");
    cheer(world(), landing.firstSound, landing.burst);
    settleAt(kLandingPlace, kAboardOrder);
    engine::GameObject* scene = named(world(), "Scene1");
    if (Scene1* controller = scene ? scene->getComponent<Scene1>() : nullptr) controller->T1Move(part);
    else if (scene) world().log().error("\"Scene1\" carries no Scene1 to take the landed part");
}

}  // namespace game

#include "game/levels/level2/Scene2Drag.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"

namespace game {

namespace {

struct Effect {
    enum Kind { PlaySound, StopSound, PlayParticles, StopParticles, Cheer } kind;
    const char* name;
    const char* burst = nullptr;  // Cheer: the burst between the sound and the "task" chime
};

// Placed items snap onto the mower; the shower and the towel work where they are held.
enum class Work { Place, Wash, Wipe };

constexpr float kFadeStep = 0.05f;  // one drag update's worth of washing or wiping

}  // namespace

struct Scene2Drag::Item {
    const char* name;
    engine::Vec3 hint;         // where "Arrow" points while the item is held
    Rect target;               // strict: a position on a bound is outside
    Work work;
    engine::Vec3 placedAt;     // local to the item's parent, for placed items
    int doneOrder;
    std::vector<Effect> effects;
    const char* step;          // the Scene2 step that the finished job calls
};

namespace {

using Item = Scene2Drag::Item;

const std::vector<Item>& repairItems() {
    static const std::vector<Item> items = {
        {"part", {0.795f, -1.598f}, {-0.5f, 2.11f, -2.85f, -1.15f}, Work::Place, {0.9f, -2.07f, 0}, 3,
         {{Effect::Cheer, "task2", "Hit_05"}}, "WelderCome"},
        // The flare and the welding sound go on while the welder runs along its seam.
        {"welder", {0.53f, -1.13f}, {-0.34f, 1.87f, -2.94f, -1.07f}, Work::Place, {1.725f, -2.128f, 0}, 5,
         {{Effect::PlayParticles, "Flare"}, {Effect::PlaySound, "weldingSound"}}, "WelderMove"},
        {"shower", {-0.26f, -0.86f}, {-2.88f, 1.87f, -3.01f, -0.29f}, Work::Wash, {}, 6,
         {{Effect::StopParticles, "watr"}, {Effect::StopSound, "showerS"}}, "pipeOut"},
        {"Towel", {-0.26f, -0.86f}, {-2.38f, 1.73f, -2.75f, -0.91f}, Work::Wipe, {}, 6,
         {{Effect::StopSound, "scrubS"}}, "TowelOut"},
        {"tire", {1.65f, -1.82f}, {0.79f, 2.45f, -3.29f, -1.83f}, Work::Place, {1.711f, -2.56f, 0}, 4,
         {{Effect::Cheer, "task3", "Particle11"}}, "WrenchCome"},
        {"Wrench", {1.77f, -2.11f}, {0.91f, 2.37f, -3.34f, -1.98f}, Work::Place, {1.827f, -2.586f, 0}, 8,
         {{Effect::PlaySound, "task"}}, "Rotate1"},
        {"Oil", {-0.007f, -1.27f}, {-0.65f, 1.95f, -2.37f, -0.89f}, Work::Place, {-1.06f, -0.96f, 0}, 6, {}, "PourOil"},
    };
    return items;
}

void run(engine::World& world, const Effect& e) {
    switch (e.kind) {
        case Effect::PlaySound: engine::playSound(world, e.name); break;
        case Effect::StopSound: engine::stopSound(world, e.name); break;
        case Effect::PlayParticles: engine::playParticles(world, e.name); break;
        case Effect::StopParticles: engine::stopParticles(world, e.name); break;
        case Effect::Cheer: cheer(world, e.name, e.burst); break;
    }
}

// Alphas are not clamped: the dirt may go below 0 and the bubbles above 1.
void fade(engine::World& world, const char* name, float by) { setAlpha(world, name, alphaOf(world, name) + by); }

}  // namespace

const Item* Scene2Drag::item() const {
    for (const Item& i : repairItems())
        if (nameIs(i.name)) return &i;
    return nullptr;
}

void Scene2Drag::pickUpExtras() {
    const Item& it = *item();
    setTint(world(), "Arrow1", kHidden);
    holdUp(it.hint);
    if (it.work == Work::Wash) {  // the shower sprays while it is held
        engine::playSound(world(), "showerS");
        engine::playParticles(world(), "watr");
    }
}

void Scene2Drag::targetTest() {
    const Item& it = *item();
    switch (it.work) {
        case Work::Place:
            if (it.target.contains(object().position())) finish(it);
            break;
        case Work::Wash: wash(it); break;
        case Work::Wipe: wipe(it); break;
    }
}

void Scene2Drag::wash(const Item& it) {
    if (!it.target.contains(object().position())) return;
    if (alphaOf(world(), "mud") > 0) {
        for (const char* dirt : {"mud", "spot", "spot2", "dust"}) fade(world(), dirt, -kFadeStep);
        fade(world(), "buble", kFadeStep);
    } else {
        finish(it);
    }
}

void Scene2Drag::wipe(const Item& it) {
    if (!it.target.contains(object().position())) {
        if (engine::soundPlaying(world(), "scrubS")) engine::stopSound(world(), "scrubS");
        return;
    }
    if (!engine::soundPlaying(world(), "scrubS")) engine::playSound(world(), "scrubS");
    if (alphaOf(world(), "buble") > 0) fade(world(), "buble", -kFadeStep);
    else finish(it);
}

void Scene2Drag::finish(const Item& it) {
    consume();
    if (it.work == Work::Place) object().setLocalPosition(it.placedAt);
    setOrder(object(), it.doneOrder);
    for (const Effect& e : it.effects) run(world(), e);
    setTint(world(), "Arrow", kClear);
    setTint(world(), "Arrow1", kClear);
    // The steps of the table are checked against Scene2 by a test; a wrong one is its own fault line.
    if (engine::GameObject* controller = named(world(), "Scene2")) (void)world().sendStep(*controller, it.step);
}

void Scene2Drag::release() {
    const Item& it = *item();
    putBack();
    setTint(world(), "Arrow1", kShown);
    if (it.work == Work::Wipe) engine::stopSound(world(), "scrubS");
    if (it.work == Work::Wash) {
        engine::stopParticles(world(), "watr");
        engine::stopSound(world(), "showerS");
    }
}

}  // namespace game

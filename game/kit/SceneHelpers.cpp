/*
 * Looks up scene objects by name and changes one property of a part they carry: a sprite's tint or
 * order, a button's or a volume's enabled state. The versions taking a name go through named(),
 * which reports a missing object, and then hand over to the object versions where there are any.
 * Setters report a missing part as a fault, while the readers quietly return a default.
 */
#include "game/kit/SceneHelpers.h"

#include "engine/media/AudioSource.h"
#include "engine/media/Buttons.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Volumes.h"
#include "game/kit/Effects.h"

namespace game {

engine::GameObject* named(engine::World& world, const std::string& name) { return world.require(name, "the scene"); }

std::string numbered(std::string_view prefix, int n) {
    // Appended, not `prefix + std::to_string(n)`: GCC 12 sees an overlapping copy in that form
    // once it is inlined into a loop (a false -Wrestrict).
    std::string name(prefix);
    name += std::to_string(n);
    return name;
}

void setTint(engine::GameObject& object, engine::Color tint) {
    if (auto* s = object.get<engine::Sprite>()) s->tint = tint;
    else object.world().fault("object \"" + object.name() + "\" has no sprite to tint");
}

void setTint(engine::World& world, const std::string& name, engine::Color tint) {
    if (auto* o = named(world, name)) setTint(*o, tint);
}

// A missing object or sprite gives kClear, so alphaOf() then reads 0, the same as for a hidden
// sprite.
engine::Color tintOf(engine::World& world, const std::string& name) {
    if (auto* o = named(world, name))
        if (auto* s = o->get<engine::Sprite>()) return s->tint;
    return kClear;
}

// Replaces the whole tint, so a sprite tinted red turns back to its own colours.
void setAlpha(engine::World& world, const std::string& name, float alpha) { setTint(world, name, {1, 1, 1, alpha}); }

float alphaOf(engine::World& world, const std::string& name) { return tintOf(world, name).a; }

void setOrder(engine::GameObject& object, int order) {
    if (auto* s = object.get<engine::Sprite>()) s->order = order;
    else object.world().fault("object \"" + object.name() + "\" has no sprite to order");
}

void setOrder(engine::World& world, const std::string& name, int order) {
    if (auto* o = named(world, name)) setOrder(*o, order);
}

// 0 can mean a sprite at order 0 or no sprite at all.
int orderOf(const engine::GameObject& object) {
    auto* s = object.get<engine::Sprite>();
    return s ? s->order : 0;
}

void enableButton(engine::World& world, const std::string& name, bool enabled) {
    auto* o = named(world, name);
    if (!o) return;
    // The two button types are switched by different flags, enabled and interactable. An object
    // carrying both has only its Button changed.
    if (auto* b = o->get<engine::Button>()) b->enabled = enabled;
    else if (auto* u = o->get<engine::UiButton>()) u->interactable = enabled;
    else world.fault("object \"" + name + "\" has no button");
}

void enableVolume(engine::World& world, const std::string& name, bool enabled) {
    auto* o = named(world, name);
    if (!o) return;
    if (auto* v = o->get<engine::BoxVolume>()) v->enabled = enabled;
    else world.fault("object \"" + name + "\" has no box volume");
}

void addButtonHint(engine::World& world, const std::string& name) {
    if (auto* o = named(world, name)) o->addComponent<ButtonEffect>();
}

void cheer(engine::World& world, const std::string& sound, const std::string& burst) {
    engine::playSound(world, sound);
    engine::playParticles(world, burst);
    engine::playSound(world, "task");
}

void cheerAfterBurst(engine::World& world, const std::string& burst, const std::string& sound) {
    engine::playParticles(world, burst);
    engine::playSound(world, sound);
    engine::playSound(world, "task");
}

}  // namespace game

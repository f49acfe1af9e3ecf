/*
 * Reacts to a 2D trigger entry by destroying the object that came in and then playing whatever the
 * crack table lists under its name. triggerEnter and emitters() read the same table, so a changed
 * row alters both what plays and what a scene is asked to hold. No state is kept between entries.
 * An object whose name has no row is still logged and destroyed, but plays nothing.
 */
#include "game/decor/CollisionScript.h"

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/physics/Volumes.h"

namespace game {

namespace {

enum class LinePlace { None, BeforeEmitters, AfterFirstEmitter };

struct CrackRow {
    const char* name;
    std::initializer_list<const char*> emitters;
    // Logged only when `place` is not None.
    const char* line;
    LinePlace place;
};

const CrackRow kCracks[] = {
    {"crack1", {"crackParticle1", "crackParticle2"}, "crack1*******", LinePlace::BeforeEmitters},
    {"crack2", {"crackParticle3", "crackParticle4", "crackParticle5"}, "crack2", LinePlace::AfterFirstEmitter},
    {"crack3", {"crackParticle6"}, "", LinePlace::None},
    {"crack4", {"crackParticle7", "crackParticle8"}, "", LinePlace::None},
    {"crack5", {"crackParticle9"}, "", LinePlace::None},
    {"crack6", {"crackParticle10", "crackParticle11", "crackParticle12"}, "", LinePlace::None},
    {"crack7", {"crackParticle13", "crackParticle14"}, "", LinePlace::None},
    {"crack8", {"crackParticle15"}, "", LinePlace::None},
    {"crack9", {"crackParticle16"}, "", LinePlace::None},
    {"crack10", {"crackParticle17", "crackParticle18"}, "", LinePlace::None},
    {"crack11", {"crackParticle19", "crackParticle20"}, "", LinePlace::None},
};

// A missing object ends the call quietly here, a missing emitter is reported as a fault, and a
// running emitter is left alone so that its effect does not restart.
void playUnlessPlaying(engine::World& world, const char* name) {
    engine::GameObject* o = world.require(name, "CollisionScript");
    if (!o) return;
    auto* e = o->get<engine::ParticleEmitter>();
    if (!e) world.fault("object \"" + std::string(name) + "\" has no particle emitter");
    else if (!e->isPlaying()) e->play();
}

}  // namespace

std::vector<std::string> CollisionScript::emitters() {
    std::vector<std::string> out;
    for (const CrackRow& row : kCracks)
        for (const char* e : row.emitters) out.emplace_back(e);
    return out;
}

void CollisionScript::triggerEnter(engine::GameObject& other) {
    // Only entries of 2D volumes reach it (they meet only 2D volumes).
    auto* own = object().get<engine::BoxVolume>();
    if (!own || !own->is2D) return;
    engine::World& w = world();
    // Copied before destroy(other), because the table search below still needs the name.
    const std::string otherName = other.name();
    w.log().info("Trigger " + object().name());
    w.log().info("Trigger " + otherName);
    w.destroy(other);
    for (const CrackRow& row : kCracks) {
        // The whole name must match, so "crack10" does not trigger the row of "crack1".
        if (otherName != row.name) continue;
        if (row.place == LinePlace::BeforeEmitters) w.log().info(row.line);
        bool first = true;
        for (const char* e : row.emitters) {
            playUnlessPlaying(w, e);
            // For crack2 the order is crackParticle3, the log line, crackParticle4,
            // crackParticle5.
            if (first && row.place == LinePlace::AfterFirstEmitter) w.log().info(row.line);
            first = false;
        }
        return;
    }
}

}  // namespace game

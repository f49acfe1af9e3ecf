/*
 * Turns object names into pointer positions, script lines and component lookups, so a level's test
 * can act on the scene and ask what it shows. press() and release() move the pointer directly and
 * run one frame, while tap() and dragTo() queue a JSON line and share finishScript() to wait for
 * its end.
 */
#include "tests/support/LevelFixture.h"

#include "engine/media/AudioSource.h"
#include "engine/media/Buttons.h"
#include "engine/media/ParticleEmitter.h"
#include "game/Game.h"

namespace testing_support {

LevelFixture::LevelFixture(const std::string& scene, const std::string& controller) {
    stepOwner_ = controller;
    loaded = load(scene);
}

void LevelFixture::press(const std::string& object, engine::Vec3 grab) {
    const engine::Vec3 p = obj(object).position() + grab;
    down(p.x, p.y);
    frames(1);
}

void LevelFixture::release(const std::string& object) {
    const engine::Vec3 p = obj(object).position();
    up(p.x, p.y);
    frames(1);
}

void LevelFixture::finishScript() {
    // runUntil() asks before its first frame, so one frame runs first to give the player a chance
    // to take up the new line.
    frames(1);
    runUntil([this] { return player().idle(); }, 5, "the end of the script's gesture");
}

void LevelFixture::tap(const std::string& object) {
    script("{\"t\":0,\"tap\":\"" + object + "\"}\n");
    finishScript();
}

void LevelFixture::dragTo(const std::string& object, engine::Vec3 to, int frameCount) {
    script("{\"t\":0,\"drag\":\"" + object + "\",\"to\":[" + std::to_string(to.x) + "," + std::to_string(to.y) +
           "],\"frames\":" + std::to_string(frameCount) + "}\n");
    finishScript();
}

void LevelFixture::withoutLoadingScreen() {
    auto table = game::buildTable();
    // Only this local copy loses entry 1; the world uses it once it is handed over below.
    table[1].clear();
    world().setBuildTable(table);
}

bool LevelFixture::enabled(const std::string& button) {
    engine::GameObject& o = obj(button);
    if (auto* b = o.get<engine::Button>()) return b->enabled;
    if (auto* u = o.get<engine::UiButton>()) return u->interactable;
    ADD_FAILURE() << "\"" << button << "\" is no button";
    return false;
}

bool LevelFixture::sound(const std::string& object) { return engine::soundPlaying(world(), object); }

bool LevelFixture::emitting(const std::string& object) {
    auto* e = obj(object).get<engine::ParticleEmitter>();
    if (!e) ADD_FAILURE() << "\"" << object << "\" has no particle emitter";
    // A missing emitter has already failed the test, and the null check makes the answer false
    // instead of a crash.
    return e && e->isPlaying();
}

bool LevelFixture::hasComponent(const std::string& object, const std::string& type) {
    for (auto& n : obj(object).componentNames())
        if (n == type) return true;
    return false;
}

}  // namespace testing_support

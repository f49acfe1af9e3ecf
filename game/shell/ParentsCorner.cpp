/*
 * Shows a panel of three switches over the menu and turns taps on them into stored settings. Open
 * passes the gate a callback that runs show; show and Close change open_, the panel and the menu's
 * check flag together. The toggles go through flip, which stores the new value and has
 * showSwitches redraw the whole card from the settings, so the component keeps no copy of them.
 */
#include "game/shell/ParentsCorner.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Caption.h"
#include "engine/media/SoundSwitches.h"
#include "engine/media/UiImage.h"
#include "game/kit/ParentalGate.h"
#include "game/kit/SceneHelpers.h"
#include "game/shell/MainMenu.h"

namespace game {

namespace {

constexpr const char* kPanel = "ParentsPanel";
constexpr const char* kMenu = "Menu";
constexpr float kOffAlpha = 0.45f;  // a switch that is off looks faded

// Ties a scene object to its setting and caption. A further switch needs a row below, and also a
// toggle method with its entry in PARENTSCORNER_STEPS.
struct Switch {
    const char* object;
    const char* setting;
    const char* label;
};
constexpr Switch kSwitches[] = {
    {"musicToggle", ParentsCorner::kMusicSetting, "Music"},
    {"soundToggle", ParentsCorner::kSoundSetting, "Sounds"},
    {"hintsToggle", ParentsCorner::kIdleHintsSetting, "Idle hints"},
};

// A setting never stored reads as 1, so it counts as on, as does any other non-zero value.
bool on(engine::World& world, const char* setting) { return world.settings().getInt(setting, 1) != 0; }

}  // namespace

LP_STEP_TABLE(ParentsCorner, PARENTSCORNER_STEPS)

void installSoundSwitches(engine::World& world) {
    world.own(std::make_unique<engine::SoundSwitches>(
        engine::SoundSwitches{ParentsCorner::kMusicSetting, ParentsCorner::kSoundSetting, {ParentsCorner::kMusicSource}}));
}

void ParentsCorner::start() {
    if (auto* p = named(world(), kPanel)) p->setActive(false);
    ParentalGate::expectInScene(world(), "ParentsCorner");
}

void ParentsCorner::update() {
    // A gate asked from inside the corner is in front of it and has the back key first.
    if (open_ && !ParentalGate::isUp(world()) && engine::Input::of(world()).takeBack()) Close();
}

// The corner changes what the family hears: only a grown-up gets there.
void ParentsCorner::Open() {
    if (open_) return;
    engine::World& w = world();
    // The callback may run after this call has returned, so it keeps a reference to the object and
    // resolves it then; if the object or its corner is gone, nothing happens.
    const engine::ObjectRef self = object().ref();
    ParentalGate::ask(w, "ParentsCorner", [&w, self] {
        if (auto* o = w.resolve(self))
            if (auto* corner = o->getComponent<ParentsCorner>()) corner->show();
    });
}

void ParentsCorner::show() {
    open_ = true;
    if (auto* p = named(world(), kPanel)) p->setActive(true);
    setMenuBackKey(false);
    showSwitches();
    world().trace("parents", {{"do", "open"}});
}

void ParentsCorner::Close() {
    // Without this test, closing a shut corner would write an old saved value over the menu's
    // check flag and trace a close that did not take place.
    if (!open_) return;
    open_ = false;
    if (auto* p = named(world(), kPanel)) p->setActive(false);
    setMenuBackKey(true);
    world().trace("parents", {{"do", "close"}});
}

void ParentsCorner::ToggleMusic() {
    // The flip comes first so that the lines below read the new value: from 1 it becomes 0 and the
    // music stops, from 0 it becomes 1 and the music starts unless it is already playing.
    flip(kMusicSetting);
    if (!on(world(), kMusicSetting)) engine::stopSound(world(), kMusicSource);
    else if (!engine::soundPlaying(world(), kMusicSource)) engine::playSound(world(), kMusicSource);
}

void ParentsCorner::ToggleSound() { flip(kSoundSetting); }
void ParentsCorner::ToggleHints() { flip(kIdleHintsSetting); }

void ParentsCorner::flip(const char* setting) {
    if (!open_) return;  // a switch under a closed corner is no switch
    // With nothing stored the first flip writes 0 and the second writes 1.
    const int value = on(world(), setting) ? 0 : 1;
    world().settings().storeInt(setting, value);
    world().trace("parents", {{"do", "set"}, {"setting", setting}, {"value", value}});
    showSwitches();
}

void ParentsCorner::showSwitches() {
    for (const Switch& s : kSwitches) {
        engine::GameObject* o = named(world(), s.object);
        if (!o) continue;
        const bool isOn = on(world(), s.setting);
        // For the music setting at 0 the caption becomes "Music: off" and the picture's alpha
        // 0.45. An object may have either part without the other.
        if (auto* c = o->get<engine::Caption>()) c->text = std::string(s.label) + (isOn ? ": on" : ": off");
        if (auto* image = o->get<engine::UiImage>()) image->color.a = isOn ? 1.f : kOffAlpha;
    }
}

// The back key belongs to the corner while it is up; the menu has it back as it was.
void ParentsCorner::setMenuBackKey(bool on) {
    engine::GameObject* m = named(world(), kMenu);
    auto* menu = m ? m->getComponent<MainMenu>() : nullptr;
    if (!menu) return;
    if (!on) {
        // The flag is saved, not assumed true: after a dismissed exit prompt it is already false
        // and must be false again on closing. Each save needs its restore before the next one, or
        // false would replace the saved value.
        menuBackKeyWas_ = menu->check;
        menu->check = false;
    } else {
        menu->check = menuBackKeyWas_;
    }
}

}  // namespace game

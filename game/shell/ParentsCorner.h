#pragma once
// The parents' corner on the menu: behind the grown-ups' gate, a card of switches for music,
// sounds and idle hints, with the privacy text, each switch kept as a stored setting (1 on, the
// default; 0 off) so that the next launch remembers it. The small button "parentsButton" calls
// Open, which asks the gate; once solved, "ParentsPanel" shows (its shade takes every touch meant
// for the menu) with the toggles "musicToggle", "soundToggle", "hintsToggle" (UI buttons with a
// caption and a UI image: ToggleMusic, ToggleSound, ToggleHints) and "ParentsClose" (Close). The
// back key closes it as well. While it is up, the menu's back key does not bring the exit prompt.
//
// Music off stops the music at once and keeps it quiet; sounds off keeps every other sound quiet
// (engine/media/SoundSwitches.h). The idle hints' setting is only kept here; the hints read it.
// The trace shows the corner as "parents" events: "open", "close", and "set" with the setting
// and its new value.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/StepTable.h"
#include "game/kit/IdleHints.h"

namespace engine {
class World;
}

namespace game {

#define PARENTSCORNER_STEPS(X) X(Open) X(ToggleMusic) X(ToggleSound) X(ToggleHints) X(Close)

class ParentsCorner : public engine::Component {
public:
    static constexpr const char* kTypeName = "ParentsCorner";
    static constexpr const char* kMusicSetting = "lawnpatch.music";
    static constexpr const char* kSoundSetting = "lawnpatch.sounds";
    static constexpr const char* kIdleHintsSetting = IdleHints::kSettingKey;
    // The music's audio source, which the music switch alone governs.
    static constexpr const char* kMusicSource = "bgS";

    bool isOpen() const { return open_; }

    void start() override;
    void update() override;
    LP_STEPS(PARENTSCORNER_STEPS)

private:
    void show();
    void flip(const char* setting);
    void showSwitches();
    void setMenuBackKey(bool on);

    bool open_ = false;
    bool menuBackKeyWas_ = true;
};

// The switches of engine/media/SoundSwitches.h as the game sets them: the music is "bgS".
void installSoundSwitches(engine::World& world);

}  // namespace game

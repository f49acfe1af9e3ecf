#pragma once
// Play-once and stop for an audio source named by text. Inst() gives the one unattached
// controller, made on first use. A scene control can be bound to the steps "SoundPlaying" and
// "SoundStop" of a SoundController in the scene; they act on the source its SName field names.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace game {

class SoundController : public engine::Component {
public:
    static constexpr const char* kTypeName = "SoundController";
    ~SoundController() override;

    static inline SoundController* inst = nullptr;
    static SoundController& Inst();
    static void resetForNewProcess();

    // Plays the source of the object named SName from the start unless it is already playing.
    void SoundPlaying(engine::World& world, const std::string& SName);
    // Stops the source of the object named SName if it is playing.
    void SoundStop(engine::World& world, const std::string& SName);

    // For controls in a scene: the source the steps act on.
    std::string SName;
    const engine::StepTable* steps() const override;

private:
    // The steps; only an attached controller has a world to act in.
    void SoundPlaying() { SoundPlaying(world(), SName); }
    void SoundStop() { SoundStop(world(), SName); }
};

}  // namespace game

#pragma once
// Hides its own object 0.95 s of game time after each time the object is shown. Only the latest
// showing counts: an object shown, hidden by something else and shown again is hidden 0.95 s
// after the second showing, not earlier.
#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"

namespace game {

class DisableAdUi : public engine::Component {
public:
    static constexpr const char* kTypeName = "DisableAdUi";
    static constexpr double kShownFor = 0.95;

    void start() override { arm(); }  // start runs once the object is active
    void onEnable() override { arm(); }

private:
    void arm();
    engine::TimerHandle hide_;  // the pending hide of the latest showing; a new showing ends it
};

}  // namespace game

#pragma once
// Hides its own object 0.95 s of game time after each time the object is shown. Only the latest
// showing counts: an object shown, hidden by something else and shown again is hidden 0.95 s
// after the second showing, not earlier.
#include <memory>

#include "engine/core/Component.h"

namespace game {

class DisableAdUi : public engine::Component {
public:
    static constexpr const char* kTypeName = "DisableAdUi";
    static constexpr double kShownFor = 0.95;

    void start() override { arm(); }  // start runs once the object is active
    void onEnable() override { arm(); }

private:
    void arm();
    // Bumped by every showing; a pending hide that sees a newer value does nothing. Held by
    // shared_ptr so that a hide still pending after the component is removed sees it gone.
    std::shared_ptr<unsigned> showing_ = std::make_shared<unsigned>(0);
};

}  // namespace game

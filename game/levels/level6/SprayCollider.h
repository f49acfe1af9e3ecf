#pragma once
// The spray zone in front of the bottle's nozzle (the object "SprayCollider", a child of the
// bottle, so it moves with it). Each pest (tag "insect") that comes into it is counted once:
// it shrinks away while the spray sound plays, and loses its tag and its volume. The tenth pest
// ends the spraying at once, held or not: the bottle is taken out of the child's hand, stops
// spraying, every arrow from "Arrow1" to "Arrow11" goes, and Scene6 sends the bottle away.
//
// The count lives in GameManager: PestNum is the pest being handled, LeftCount the pests
// sprayed so far, back to 0 when the tenth is reached.
#include "engine/core/Component.h"

namespace game {

class SprayCollider : public engine::Component {
public:
    static constexpr const char* kTypeName = "SprayCollider";

    void triggerEnter(engine::GameObject& other) override;

private:
    void endSpraying();
};

}  // namespace game

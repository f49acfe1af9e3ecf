#include "game/levels/level5/Scene5Tools.h"

#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"
#include "game/shell/GameManager.h"

namespace game {

struct Scene5Tool::Particulars {
    const char* accepts;  // the one object name that gets the extras and the release handling
    bool pausesWhileHeld;
};

namespace {

// Above the bed and all that grows on it, below the heap a dig throws up (101).
constexpr int kToolHeldOrder = 100;
constexpr float kHintAboveSpot = 0.5f;

const Scene5Tool::Particulars kShovel{"spon", false};
const Scene5Tool::Particulars kPacket{"packet", true};
const Scene5Tool::Particulars kTank{"waterTank", true};

}  // namespace

SponDiging::SponDiging() : Scene5Tool(kShovel) {}
PacketDrag::PacketDrag() : Scene5Tool(kPacket) {}
WaterDrag::WaterDrag() : Scene5Tool(kTank) {}

bool Scene5Tool::acceptsPickUp() const { return nameIs(particulars_.accepts); }

void Scene5Tool::pickUpExtras() {
    if (particulars_.pausesWhileHeld) engine::pauseTweens(object());
    setOrder(object(), kToolHeldOrder);
    engine::playSound(world(), "click");
    setTint(world(), "Arrow1", kHidden);
    setTint(world(), "Arrow", kHidden);
    const std::string spot = "Mud" + std::to_string(GameManager::Instance().ColliderCount);
    if (engine::GameObject* s = named(world(), spot)) {
        const engine::Vec3 at = s->position();
        downArrow(at.x, at.y + kHintAboveSpot);
    }
}

void Scene5Tool::release() {
    engine::resumeTweens(object());
    restoreOrder();
    backToRest();
    setTint(world(), "Arrow", kHidden);
    setTint(world(), "Arrow1", kShown);
}

}  // namespace game

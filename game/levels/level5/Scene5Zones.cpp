#include "game/levels/level5/Scene5Zones.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Volumes.h"
#include "engine/tween/TweenEngine.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level5/Scene5Tools.h"
#include "game/shell/GameManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::TweenRequest;
using engine::Vec3;

// What a zone does to the bed and its tool on contact, in order.
struct Act {
    enum Kind {
        OrderOf,    // draw `prefix` + n at `order`
        TakeTool,   // the tool's drag component goes and its touch volume is disabled
        Punch,      // the tool shakes down into the earth and back
        JumpBeside, // the tool is placed at the spot's local place plus `by`
        FullSize,   // the tool's local scale becomes 1
        Show,       // `prefix` + n is shown
        Grow,       // `prefix` + n grows to full size
    } kind;
    const char* prefix = nullptr;
    Vec3 by{};
    int order = 0;
};

constexpr float kPunchDown = -0.8f;
constexpr float kPunchSeconds = 0.6f;
constexpr float kPlantGrowSeconds = 3;
constexpr float kPlantGrowDelay = 1;

template <class Tool>
void removeTool(GameObject& tool) {
    tool.removeComponent<Tool>();
}

}  // namespace

struct Scene5Zone::Particulars {
    const char* zone;     // the name of the object the zone must be on
    const char* logLine;
    const char* tool;
    void (*removeToolFrom)(GameObject&);
    std::vector<Act> acts;
    const char* step;     // called on "Scene5"
};

namespace {

const Scene5Zone::Particulars kDigZone{
    "SponCollider", " Showel  And Dig  Collision ", "spon", removeTool<SponDiging>,
    // The heap is drawn over the shovel from now on.
    {{Act::OrderOf, "mud", {}, 101}, {Act::TakeTool}, {Act::Punch}, {Act::Show, "mud"}},
    "ShowelRotate"};
const Scene5Zone::Particulars kSeedZone{
    "PacketCollider", " Packet Seed  And Dig  Collision ", "packet", removeTool<PacketDrag>,
    {{Act::OrderOf, "seed", {}, 13}, {Act::TakeTool}, {Act::JumpBeside, nullptr, {-0.5f, 0.65f, 0}},
     {Act::Show, "seed"}},
    "PacketRotate"};
const Scene5Zone::Particulars kWaterZone{
    "WaterCollider", " Water  And Dig  Collision ... Watering ", "waterTank", removeTool<WaterDrag>,
    {{Act::TakeTool}, {Act::JumpBeside, nullptr, {1.1f, 1.1f, 0}}, {Act::FullSize}, {Act::Grow, "P"}},
    "WaterRotate"};

void run(engine::World& world, const Scene5Zone::Particulars& zone, const Act& act, int spot) {
    GameObject* tool = named(world, zone.tool);
    switch (act.kind) {
        case Act::OrderOf: setOrder(world, numbered(act.prefix, spot), act.order); break;
        case Act::TakeTool:
            if (!tool) break;
            zone.removeToolFrom(*tool);
            enableVolume(world, zone.tool, false);
            break;
        case Act::Punch:
            if (tool) engine::tween(*tool, TweenRequest::punchPosition({0, kPunchDown, 0}).time(kPunchSeconds));
            break;
        case Act::JumpBeside:
            if (GameObject* s = named(world, numbered("Mud", spot)); s && tool) {
                const Vec3 at = s->localPosition();
                tool->setLocalPosition({at.x + act.by.x, at.y + act.by.y, 0});
            }
            break;
        case Act::FullSize:
            if (tool) tool->setLocalScale({1, 1, 1});
            break;
        case Act::Show: setTint(world, numbered(act.prefix, spot), kShown); break;
        case Act::Grow:
            if (GameObject* o = named(world, numbered(act.prefix, spot)))
                engine::tween(*o, TweenRequest::scaleTo(1, 1).time(kPlantGrowSeconds).delay(kPlantGrowDelay));
            break;
    }
}

}  // namespace

SponCollider::SponCollider() : Scene5Zone(kDigZone) {}
PacketColliders::PacketColliders() : Scene5Zone(kSeedZone) {}
WaterColliders::WaterColliders() : Scene5Zone(kWaterZone) {}

void Scene5Zone::triggerEnter(GameObject& other) {
    if (object().name() != particulars_.zone || other.tag() != "Mud") return;
    world().log().info(particulars_.logLine);
    if (auto* volume = other.get<engine::BoxVolume>()) volume->enabled = false;
    other.setTag("Untagged");
    const int spot = GameManager::Instance().ColliderCount;
    for (const Act& act : particulars_.acts) run(world(), particulars_, act, spot);
    if (GameObject* scene = named(world(), "Scene5")) (void)world().sendStep(*scene, particulars_.step);
    setTint(world(), "Arrow1", kHidden);
    setTint(world(), "Arrow", kHidden);
}

}  // namespace game

#include "game/levels/level5/Level5.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "game/levels/level5/Scene5.h"
#include "game/levels/level5/Scene5Tools.h"
#include "game/levels/level5/Scene5Zones.h"

namespace game {

namespace {

// "Mud1" to "Mud10", and the same for every other numbered set given.
std::vector<std::string> forEverySpot(std::initializer_list<const char*> prefixes) {
    // Grouped by prefix: "Mud" and "mud" give "Mud1" to "Mud10", then "mud1" to "mud10". Case
    // matters, as these are two different sets.
    std::vector<std::string> names;
    for (const char* prefix : prefixes)
        for (int n = 1; n <= Scene5::kSpots; ++n) names.push_back(prefix + std::to_string(n));
    return names;
}

}  // namespace

void registerLevel5(engine::ComponentRegistry& registry) {
    registry.add<Scene5>()
        .needs({"Scene5", "sun", "spon", "packet", "packetP", "waterTank", "Next", "Arrow", "Arrow1", "Mp",
                "Particle11", "Hit_03", "Hit_05", "watr", "fairyDust", "task", "task2", "task3", "task4",
                "showerS"})
        .needs(forEverySpot({"Mud", "mud", "Smud", "seed", "P", "F"}))
        .attaches<SponDiging, PacketDrag, WaterDrag>();

    // Every tool points "Arrow" at the current spot when it is picked up.
    std::vector<std::string> toolNeeds = {"Arrow", "Arrow1", "click"};
    for (auto& spot : forEverySpot({"Mud"})) toolNeeds.push_back(spot);
    registry.add<SponDiging>().needs(toolNeeds);
    registry.add<PacketDrag>().needs(toolNeeds);
    registry.add<WaterDrag>().needs(toolNeeds);

    // Besides the spots, each zone lists the set its own phase works on: heaps for the shovel,
    // seeds for the packet, "P" objects for the tank.
    registry.add<SponCollider>().needs({"spon", "Scene5", "Arrow", "Arrow1"}).needs(forEverySpot({"Mud", "mud"}));
    registry.add<PacketColliders>().needs({"packet", "Scene5", "Arrow", "Arrow1"}).needs(forEverySpot({"Mud", "seed"}));
    registry.add<WaterColliders>().needs({"waterTank", "Scene5", "Arrow", "Arrow1"}).needs(forEverySpot({"Mud", "P"}));
}

// The shovel, the packet's top while it may be cut, the packet, the watering can, then Next.
const WaitingPoints& level5WaitingPoints() {
    static const WaitingPoints points = {
        {"spon", WaitingPoint::Tool, "SponDiging"},
        {"packetP", WaitingPoint::Button},
        {"packet", WaitingPoint::Tool, "PacketDrag"},
        {"waterTank", WaitingPoint::Tool, "WaterDrag"},
        {"Next", WaitingPoint::Button},
    };
    return points;
}

}  // namespace game

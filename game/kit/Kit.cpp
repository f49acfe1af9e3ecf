/*
 * Tells the scene loader which kit components exist, and which objects a scene with a parental
 * gate needs.
 */
#include "game/kit/Kit.h"

#include "game/kit/DragTool.h"
#include "game/kit/Effects.h"
#include "game/kit/ParentalGate.h"

namespace game {

void registerKit(engine::ComponentRegistry& registry) {
    registry.add<Drag>();
    registry.add<DragEcho>();
    registry.add<DownArrowEffect>();
    registry.add<LeftArrowEffect>();
    registry.add<ScaleBtnEffect>();
    registry.add<ButtonEffect>();
    // ParentalGate.cpp spells these names out again, GateKey0 to GateKey9 included, so change both
    // together.
    std::vector<std::string> gate{"GatePanel", "GateCard", "GateQuestion", "GateAnswer", "GateNote", "GateCancel",
                                  "GateClick", "GateWrong"};
    for (int d = 0; d < 10; ++d) gate.push_back("GateKey" + std::to_string(d));
    registry.add<ParentalGate>().needs(gate);
}

}  // namespace game

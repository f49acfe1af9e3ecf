#include "game/kit/Kit.h"

#include "game/kit/DragTool.h"
#include "game/kit/Effects.h"

namespace game {

void registerKit(engine::ComponentRegistry& registry) {
    registry.add<Drag>();
    registry.add<DragEcho>();
    registry.add<DownArrowEffect>();
    registry.add<LeftArrowEffect>();
    registry.add<ScaleBtnEffect>();
    registry.add<ButtonEffect>();
}

}  // namespace game

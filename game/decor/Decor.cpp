/*
 * Tells the scene loader about each decoration type: which fields a scene may set, which it must
 * set, and which parts or named objects have to be there.
 */
#include "game/decor/Decor.h"

#include "game/decor/Blinkers.h"
#include "game/decor/CollisionScript.h"
#include "game/decor/ReverseNormals.h"
#include "game/decor/RotateAxix.h"
#include "game/decor/Scrollers.h"
#include "game/decor/TweenDecorations.h"

namespace game {

using engine::PartKind;

void registerDecor(engine::ComponentRegistry& registry) {
    registry.add<ArrowEffect>();
    registry.add<LoopRotate>();
    registry.add<Rotation>();
    registry.add<BlinkEffect>().needsPart({PartKind::Sprite});
    registry.add<ReadyEffect>().field("red", &ReadyEffect::red).needsPart({PartKind::Sprite});
    // Either part will do, since a press can land on a volume or on a mesh collider.
    registry.add<RotateAxix>().needsPart({PartKind::Volume, PartKind::MeshCollider});
    registry.add<Done_BGScroller>()
        .field("scrollSpeed", &Done_BGScroller::scrollSpeed).required()
        .field("tileSizeZ", &Done_BGScroller::tileSizeZ).required();
    registry.add<ScrollScript>().field("speed", &ScrollScript::speed).field("direction", &ScrollScript::direction);
    registry.add<bgScrollling>()
        .field("speed", &bgScrollling::speed).required()
        .needsPart({PartKind::Sprite, PartKind::Mesh})
        .needs({"collision", "partical1"});
    registry.add<ReverseNormals>();
    // The list of names comes from the component's own crack table, so the scene check and the
    // emitters played at run time cannot drift apart.
    registry.add<CollisionScript>().needsPart({PartKind::Volume}).needs(CollisionScript::emitters());
}

}  // namespace game

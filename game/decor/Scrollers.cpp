/*
 * Scrolls objects and textures frame by frame. Done_BGScroller and bgScrollling work out their
 * offset afresh from game time through wrapInto, so no error builds up over frames, while
 * ScrollScript adds a step to the current position. The first two depend on start(): until it has
 * accepted the tile size or found a material, their update() does nothing.
 */
#include "game/decor/Scrollers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"

namespace game {

double wrapInto(double x, double length) {
    // Written as a negation so that a NaN length is turned away too.
    if (!(length > 0) || !std::isfinite(x)) return 0;
    // Floor rounds downwards, so negative x wraps upwards: x = -1 with length 4 gives -1 + 4 = 3.
    double r = x - std::floor(x / length) * length;
    // For example, x = -1e-20 with length 1 rounds to exactly 1, which lies outside the range.
    if (r >= length || r < 0) r = 0;  // rounding at the very edge of a turn
    return r;
}

void Done_BGScroller::start() {
    startPosition = object().position();
    valid_ = tileSizeZ > 0;
    if (!valid_)
        world().fault("Done_BGScroller on \"" + object().name() + "\": tileSizeZ must be above 0, not " +
                      std::to_string(tileSizeZ));
}

void Done_BGScroller::update() {
    if (!valid_) return;
    const double r = wrapInto(world().time() * static_cast<double>(scrollSpeed), tileSizeZ);
    object().setPosition(startPosition + engine::Vec3{-1, 0, 0} * static_cast<float>(r));
}

void ScrollScript::update() {
    const engine::Vec3 step{speed.x * direction.x, speed.y * direction.y, 0};
    // The rotation turns the step from the object's own axes into world axes; its scale plays no
    // part.
    const engine::Vec3 world = object().worldRotation() * (step * this->world().deltaTime());
    object().setPosition(object().position() + world);
}

namespace {
// The shortest decimal text that reads back as the same float, as the log shows numbers.
std::string shortest(float v) {
    char buf[32];
    // Nine significant digits are enough to restore any finite float, and 0.1f already stops at
    // one.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

void startEmitter(engine::World& world, const char* name) {
    engine::GameObject* o = world.require(name, "bgScrollling");
    if (!o) return;
    auto* e = o->get<engine::ParticleEmitter>();
    if (!e) {
        world.fault("object \"" + std::string(name) + "\" has no particle emitter");
        return;
    }
    e->order = 50;
    e->play();
}
}  // namespace

void bgScrollling::start() {
    // The sprite's material wins; the mesh is asked only when there is no sprite or it has no
    // material.
    if (auto* s = object().get<engine::Sprite>(); s && s->material) material_ = s->material;
    else if (auto* m = object().get<engine::MeshFilter>(); m && m->material) material_ = m->material;
    // Must be read before the first update() overwrites it, since onDisable() restores this value.
    if (material_) savedOffset = material_->offset;
    else world().fault("bgScrollling on \"" + object().name() + "\": its sprite or mesh names no material to scroll");
    startEmitter(world(), "collision");
    startEmitter(world(), "partical1");
}

void bgScrollling::update() {
    if (!material_) return;
    // Multiplied and wrapped in double, so a long game time does not coarsen the small offset.
    const float u = static_cast<float>(wrapInto(world().time() * static_cast<double>(speed), 1.0));
    world().log().info("X1 :" + shortest(u));
    material_->offset = {u, 0};
}

void bgScrollling::onDisable() {
    if (material_) material_->offset = savedOffset;
}

}  // namespace game

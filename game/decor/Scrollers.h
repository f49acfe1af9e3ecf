#pragma once
// Decorations that scroll.
//  Done_BGScroller: slides its object left from where it started, `scrollSpeed` units a second of
//      game time, and jumps back by one tile (`tileSizeZ`) each time it has gone that far: the
//      offset is (game time x scrollSpeed) wrapped into [0, tileSizeZ) by a floored remainder, so a
//      negative speed slides it right the same way. A band of two copies a tile apart scrolls
//      without a seam.
//  ScrollScript: moves its object every frame by speed x direction (per axis) x frame time, in
//      its own axes: with the defaults 3 units a second to its left.
//  bgScrollling: scrolls the texture of its object's shared material (its sprite's or its mesh's)
//      by `speed` texture widths a second of game time, logging "X1 :" and the offset every frame;
//      when it starts it sets the emitters "collision" and "partical1" to draw order 50 and plays
//      them. When it stops being live (disabled, its object deactivated or destroyed) it puts the
//      material's offset back as it found it; live again, it scrolls on from the current game time.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
struct Material;
}

namespace game {

class Done_BGScroller : public engine::Component {
public:
    static constexpr const char* kTypeName = "Done_BGScroller";
    float scrollSpeed = 0;  // units a second
    float tileSizeZ = 0;    // units
    engine::Vec3 startPosition{};
    void start() override;
    void update() override;

private:
    bool valid_ = false;
};

class ScrollScript : public engine::Component {
public:
    static constexpr const char* kTypeName = "ScrollScript";
    engine::Vec2 speed{3, 0};
    engine::Vec2 direction{-1, 0};
    void update() override;
};

class bgScrollling : public engine::Component {
public:
    static constexpr const char* kTypeName = "bgScrollling";
    float speed = 0;  // texture widths a second
    engine::Vec2 savedOffset{};
    void start() override;
    void update() override;
    void onDisable() override;

private:
    std::shared_ptr<engine::Material> material_;
};

// x wrapped into [0, length) by the remainder of a floored division (0 for a length that is not
// above 0).
double wrapInto(double x, double length);

}  // namespace game

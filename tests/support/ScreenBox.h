#pragma once
// What an object covers on screen and what the camera shows: the extent of every sprite of an
// object and of its children, as the scene sizes, scales and turns them, and the main camera's
// view (16:9), as boxes in world units.
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace testing_support {

struct ScreenBox {
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
    bool empty() const { return minX > maxX; }
    void add(const ScreenBox& b);
    bool inside(const ScreenBox& view) const {
        return minX >= view.minX && maxX <= view.maxX && minY >= view.minY && maxY <= view.maxY;
    }
    bool apartFrom(const ScreenBox& view) const {
        return minX >= view.maxX || maxX <= view.minX || minY >= view.maxY || maxY <= view.minY;
    }
    std::string str() const;
};

// The main camera's view where it stands now.
ScreenBox cameraView(engine::World& world);
// Where the object's sprites and its children's would be drawn with the object's centre at `at`.
ScreenBox extentAt(engine::GameObject& object, engine::Vec3 at);
inline ScreenBox extentOf(engine::GameObject& object) { return extentAt(object, object.position()); }

}  // namespace testing_support

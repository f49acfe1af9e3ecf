// The main camera: the first active object in scene order that has one, whenever its camera was
// added, and what draws through it.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

TEST(MainCamera, IsTheFirstActiveObjectInSceneOrderWithACamera) {
    World world;
    EXPECT_EQ(mainCameraPart(world), nullptr);
    EXPECT_EQ(mainCamera(world).position, (Vec3{0, 0, -10})) << "the default view";
    EXPECT_EQ(mainCamera(world).screen.width, 1280);

    GameObject& early = world.createObject("early");
    early.setPosition({1, 2, -10});
    GameObject& late = world.createObject("late");
    late.setPosition({5, 6, -10});
    late.add<Camera>().orthoSize = 3;
    EXPECT_EQ(mainCamera(world).position, (Vec3{5, 6, -10}));
    // The earlier object's camera comes later, yet it is first in the scene.
    Camera& first = early.add<Camera>();
    first.orthoSize = 7;
    first.background = {0.1f, 0.2f, 0.3f, 1};
    EXPECT_EQ(mainCameraPart(world), &first);
    EXPECT_EQ(mainCamera(world).orthoSize, 7);
    EXPECT_EQ(backgroundColour(world), (Color{0.1f, 0.2f, 0.3f, 1}));

    early.setActive(false);
    EXPECT_EQ(mainCamera(world).position, (Vec3{5, 6, -10}));
    early.setActive(true);
    early.remove<Camera>();
    EXPECT_EQ(mainCamera(world).orthoSize, 3);
    world.destroy(late);
    EXPECT_EQ(mainCameraPart(world), nullptr) << "destroyed, though not yet freed";
    EXPECT_EQ(backgroundColour(world), Camera{}.background);
}

}  // namespace

#pragma once
// Scene files as tests take them apart: the text of a scene in the assets folder, and the same
// scene without one of its objects (to show that a scene lacking what a level needs does not load);
// and the game's particle looks, for emitters a test makes without a scene.
#include <string>

#include "engine/media/ParticleLook.h"

namespace testing_support {

// The text of assets/scenes/NAME.json; fails the test when it cannot be read.
std::string sceneFileText(const std::string& scene);
// The scene text with every object of that exact name taken out.
std::string withoutObject(const std::string& sceneText, const std::string& name);
// The look of assets/particles/NAME.json; fails the test when it cannot be read.
engine::ParticleLook shippedLook(const std::string& effect);

}  // namespace testing_support

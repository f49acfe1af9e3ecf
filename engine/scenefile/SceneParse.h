#pragma once
// The first step of loading a scene: its file read into objects, each part through its entry in
// the part table and each component through the registry, every value checked against what its
// field takes. What needs the whole scene (names, references, the hierarchy) is SceneCheck's.
#include <memory>
#include <string>
#include <vector>

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneData.h"

namespace engine {

// The scene as its file gives it, with a fault line in `errors` for each value that is wrong; null
// when the text is not a scene at all (malformed JSON, no "objects" list, no objects).
std::shared_ptr<SceneData> readSceneFile(const std::string& text, const std::string& label,
                                         const ComponentRegistry& registry, std::vector<std::string>& errors);

}  // namespace engine

#pragma once
// The asset files a scene names beside its own: the shared materials of its sprites and meshes
// (assets/materials/NAME.json: {"art": "clouds", "color": [r, g, b, a], "offset": [u, v]}) and
// the particle looks of its emitters (assets/particles/NAME.json: {"shape": "star", "spawnWidth":
// 10, "endSize": 0.5, ...}, every key optional, with the names and defaults of ParticleLook's fields;
// a shape is "dot", "soft", "streak", "star", "ring" or "bolt"). Each is read when the first scene
// that names it loads; those the world holds already are not read again.
#include <optional>
#include <string>
#include <vector>

#include "engine/media/Material.h"
#include "engine/media/ParticleLook.h"
#include "engine/scenefile/SceneData.h"

namespace engine {

class World;

// A material file's values; null, with fault lines naming `label`, when it is not one.
std::optional<Material> readMaterial(const std::string& text, const std::string& name, const std::string& label,
                                     std::vector<std::string>& errors);
// A particle look file's values, the same way.
std::optional<ParticleLook> readParticleLook(const std::string& text, const std::string& label,
                                             std::vector<std::string>& errors);
// Reads what the scene names and the world does not hold from `assetsDir` into the scene. An
// emitter naming a look that has no file is a fault line naming the scene file and the object.
void readSceneAssets(SceneData& scene, const World& world, const std::string& assetsDir,
                     std::vector<std::string>& errors);

}  // namespace engine

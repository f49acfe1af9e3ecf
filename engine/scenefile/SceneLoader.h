#pragma once
// Scene files: one JSON file per scene under <assets>/scenes/NAME.json, listing its objects:
//
//   {"objects": [
//     {"name": "box", "tag": "hamer", "parent": "trolly", "active": true,
//      "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],      (local)
//      "sprite": {"art": "box", "size": [1, 1], "tint": [1, 1, 1, 1], "order": 3, "material": "clouds"},
//      "volume": {"size": [1, 1, 1], "center": [0, 0, 0], "trigger": false, "2d": false,
//                 "touch": true, "enabled": true},
//      "body": {"kinematic": true, "2d": false},
//      "button": {"enabled": true, "press": "clickNext", "release": "", "target": "Scene1"},
//      "uiImage": {"art": "bar", "size": [4, 0.5], "fill": 1, "enabled": true, "color": [1,1,1,1], "order": 100},
//      "uiButton": {"interactable": true, "click": "PrivacyPolicy", "target": "Menu"},
//      "audio": {"clip": "click", "loop": false, "length": 0.3, "volume": 1},
//      "particles": {"effect": "burst", "loop": false, "duration": 1, "order": 50, "playOnAwake": false, ...},
//      "path": [[x, y, z], ...],
//      "caption": {"text": "...", "size": 0.5, "color": [1,1,1,1], "order": 200},
//      "camera": {"size": 5, "background": [r, g, b, a]},
//      "mesh": {"shape": "sphere", "radius": 0.5, "segments": 24, "rings": 16,
//               "tint": [1, 1, 1, 1], "order": 5, "material": "ball"},
//      "mesh": {"shape": "quad", "size": [2, 1]},
//      "mesh": {"vertices": [[x, y, z], ...], "normals": [[x, y, z], ...], "uv": [[u, v], ...],
//               "subMeshes": [[0, 1, 2, ...], ...]},                          (uv may be left out)
//      "meshCollider": {"enabled": true, "touch": true},               (needs the object's "mesh")
//      "components": [{"type": "Scene1", "fields": {"check": false}, "enabled": true}]}
//   ]}
//
// A field holds a bool, a number, a text, an enum's name, an object's name, a list of names or
// texts, or a list of records of text fields ("_links": [{"name": "Farm", "ImageUrl": "..."}]).
//
// A material named by a sprite or a mesh is read from <assets>/materials/NAME.json,
// {"art": "clouds", "color": [r, g, b, a], "offset": [u, v]} (all optional), unless the world holds
// it already (materials are shared and outlive scenes: see engine/media/Material.h). So is the
// particle look an emitter's "effect" names, from <assets>/particles/NAME.json (SceneAssets.h).
// The parts and their keys are the table in PartTable.cpp.
//
// Everything is checked before the scene replaces the current one, and every fault is one line:
// "scenes/x.json:12:5: ..." for malformed JSON; the JSON path and the object's name for unknown
// keys, wrong types, unknown component types and references to missing objects; and
// "scenes/level1.json: object "P3" needed by Scene1 is missing" for a needed object. A malformed
// mesh (an index past the last vertex, a sub-mesh that is not whole triangles, normals that do not
// match the vertices) is one line naming the object, and the scene does not load. A scene
// also needs at least one object, a camera (of size 0.01 or more), a name for each object that no
// other object has, and a hierarchy of at most kMaxHierarchyDepth objects from a root down; a
// scene that the registry says must carry a component type (registry.scene("boot")) needs one.
// An emitter naming a particle look that has no file is one line with the file and the object.
// Checking takes time linear in the number of objects. Quoted input is escaped and cut
// (engine/core/Printable.h), so every fault stays one line.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/SceneSource.h"
#include "engine/scenefile/ComponentRegistry.h"

namespace engine {

class World;

struct SceneData;

// How many objects a chain from a root down to an object may hold, the object itself included.
constexpr std::size_t kMaxHierarchyDepth = 64;

// Reads and checks a scene from its text: the scene, or one line for each fault. `label` names the
// file in error lines. Objects already kept across loads in `world` (if given) count as present
// for references, needs and the camera. `sceneName`, when given, is the name the scene is loaded
// under, for what the registry says a scene of that name must carry.
Result<std::shared_ptr<const SceneData>> parseScene(const std::string& text, const std::string& label,
                                                    const ComponentRegistry& registry, const World* world = nullptr,
                                                    std::string_view sceneName = {});
// Builds a checked scene's objects into the world (the world's scene build must be open).
void instantiateScene(World& world, const SceneData& scene, const ComponentRegistry& registry);
// The names of the named steps a scene's buttons call, with the object that receives each
// (for the test that every step a scene names exists).
std::vector<std::pair<std::string, std::string>> buttonSteps(const SceneData& scene);

class SceneLoader : public SceneSource {
public:
    SceneLoader(const ComponentRegistry& registry, std::string assetsDir)
        : registry_(registry), assetsDir_(std::move(assetsDir)) {}
    Result<std::shared_ptr<const SceneBlueprint>> prepare(World& world, const std::string& name) override;
    void instantiate(World& world, const SceneBlueprint& blueprint) override;
    const std::string& assetsDir() const { return assetsDir_; }

private:
    const ComponentRegistry& registry_;
    std::string assetsDir_;
};

// The assets folder: $LP_ASSETS if set, else the source tree's assets/ this build was made from.
std::string defaultAssetsDir();
// A scene file and what it names are read only when they are plain files of at most this size: a
// FIFO would hold the game up, a huge file would fill its memory.
constexpr std::size_t kMaxAssetFileBytes = 8u << 20;
// Reads a plain file of at most `limit` bytes whole. Empty when it did; otherwise why not, as
// words to follow the file's name ("is a directory, not a file").
std::string readPlainFile(const std::string& path, std::string& out, std::size_t limit = kMaxAssetFileBytes);
[[nodiscard]] inline bool readTextFile(const std::string& path, std::string& out,
                                       std::size_t limit = kMaxAssetFileBytes) {
    return readPlainFile(path, out, limit).empty();
}

}  // namespace engine

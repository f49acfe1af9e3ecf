#pragma once
// What one frame shows, in the order it is drawn: every active sprite whose tint is not fully
// transparent, every enabled UI image, every particle emitter, every caption and every mesh,
// sorted by draw order. Equal orders draw the farther object (larger z, the camera looks along +z) first, then
// follow the scene order. Each item carries its object's placement through all its parents,
// reduced to what 2D drawing needs: a centre, an angle and a signed scale per axis (negative
// mirrors). A sprite or mesh of a material has the material's colour in its tint and carries its
// texture offset, wrapped into [0, 1). A mesh item is placed by the box round its mesh as it lies
// in the world (its centre, width and height; no angle): the backend shades the mesh itself
// (MeshShading.h). The same for every backend.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
struct Picture;
class World;
struct Mesh;

struct DrawItem {
    enum class Kind { Sprite, UiImage, Particles, Caption, Mesh };
    Kind kind = Kind::Sprite;
    const GameObject* object = nullptr;
    int order = 0;
    float z = 0;
    int sceneIndex = 0;      // place of the object in the scene
    Vec3 center{};           // world position
    float angle = 0;         // degrees, counter-clockwise
    float scaleX = 1;        // through the parents, signed
    float scaleY = 1;
    float width = 1;         // world units at scale 1 (the sprite's size, the caption's letter height)
    float height = 1;
    Color tint{};
    float fill = 1;          // UI images: the part shown, from the left
    const std::string* name = nullptr;  // the art (a mesh's: its material's, or null), or the caption's text
    const Picture* picture = nullptr;   // UI images: a picture made at run time, drawn instead of the art
    Vec2 offset{};           // the material's texture offset, in [0, 1)
    const Mesh* mesh = nullptr;
    std::size_t look = 0;    // a mesh's: its mesh, the mesh's revision and its turn in space, hashed
};

// A 2D placement: an object's world transform seen by an orthographic camera looking along +z.
struct Placement2D {
    Vec3 center{};
    float angle = 0;
    float scaleX = 1;
    float scaleY = 1;
};
Placement2D placementOf(const GameObject& object);

// What is hidden when the list is built (inactive, switched off, clear or empty) is left out, as
// a frame draws it; `Hidden::Included` keeps it, at the tint and fill it has, for readying the
// pictures of a scene about to start that shows some of its objects only later.
enum class Hidden { LeftOut, Included };
std::vector<DrawItem> buildDrawList(const World& world, Hidden hidden = Hidden::LeftOut);

// The order the list is drawn in: by draw order, then farther first, then scene order.
bool drawsBefore(const DrawItem& a, const DrawItem& b);

// The colour behind everything: the background of the first active camera (the default camera's
// without one).
Color backgroundColour(const World& world);

}  // namespace engine

#pragma once
// Meshes and texture offsets as triangles any backend can draw: corners with a colour and a
// texture coordinate, every three of them one triangle.
//
// shadeMesh places an object's mesh in the world as the orthographic camera (looking along +z)
// sees it: only the faces turned towards the camera (back faces are culled, see Mesh.h), lit by
// one light from the upper left in front of the scene, tinted, and sorted farthest first so that
// they cover each other as they should. A mesh turned inside out thus shows its far side from
// within, lit from the other side: its inside.
//
// wrapOffset shifts texture coordinates by a material's offset and cuts each triangle where the
// shifted coordinates cross a whole number, so that a texture that does not wrap by itself is
// drawn as if it did: what slides off one edge comes back at the other.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
struct Mesh;

struct TexturedVertex {
    Vec3 position;   // in whatever space the caller works (world units, output pixels)
    Color color;
    Vec2 uv;         // v upwards; pictures are drawn with (0, 0) at their bottom left
};

// The direction towards the light (unit length) and how much light every face gets regardless.
inline constexpr Vec3 kTowardsLight{-0.4f, 0.55f, -0.7331f};
inline constexpr float kAmbientLight = 0.35f;

std::vector<TexturedVertex> shadeMesh(const GameObject& object, const Mesh& mesh, Color tint);

std::vector<TexturedVertex> wrapOffset(const std::vector<TexturedVertex>& triangles, Vec2 offset);

}  // namespace engine

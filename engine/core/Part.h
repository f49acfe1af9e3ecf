#pragma once
// A part is a built-in piece of a scene object that the engine's systems read: a sprite, a box
// volume, a button, an audio source... Each object has at most one part of each kind.
#include <cstddef>

#include "engine/core/BlockPool.h"

namespace engine {

class GameObject;

enum class PartKind : std::size_t {
    Sprite,
    Volume,
    RigidBody,
    Button,
    UiImage,
    UiButton,
    Audio,
    Particles,
    Path,
    Caption,
    Camera,
    Mesh,
    MeshCollider,
    Count
};

class Part {
public:
    ENGINE_POOLED_ALLOCATION
    virtual ~Part() = default;
    GameObject& object() const { return *object_; }
    bool removed() const { return removed_; }

private:
    friend class GameObject;
    GameObject* object_ = nullptr;
    bool removed_ = false;
};

}  // namespace engine

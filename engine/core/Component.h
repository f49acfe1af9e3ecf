#pragma once
// A behaviour attached to a scene object. Override only the callbacks you need. Every concrete
// component names its type once: `static constexpr const char* kTypeName = "Scene2Drag";`.
//
// Lifecycle: awake() when it is attached (for a scene's objects, once the whole scene exists);
// start() on its first frame; update() every frame while its object is active; pointer callbacks
// while its object holds the pointer; triggerEnter() when a trigger pair begins to overlap.
// A removed component gets no callback from the moment it is removed and is freed at the end of
// the frame. The sequences, timed calls and value tweens it asked for as their owner end at once.
//
// A component can be disabled (setEnabled(false), or "enabled": false in a scene file): it then
// gets no start, per-frame, pointer or trigger callbacks until it is enabled again; one that has
// not started starts on the first frame it is enabled on an active object. It is *live* while it is
// started, enabled, not removed and its object active in the hierarchy. onDisable() is called each
// time it stops being live: disabled, its object deactivated, removed, or its object destroyed
// (a scene unload too). onEnable() each time it becomes live again after that.
#include <cstdint>
#include <string>

#include "engine/core/BlockPool.h"
#include "engine/core/ComponentRef.h"

namespace engine {

class GameObject;
class World;
class StepTable;

class Component {
public:
    ENGINE_POOLED_ALLOCATION
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& object() const { return *object_; }
    World& world() const { return *world_; }
    const std::string& typeName() const { return typeName_; }
    bool removed() const { return removed_; }
    bool started() const { return started_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool live() const;
    // The handle to keep where a reference to it outlives the callback (ComponentRef.h).
    ComponentRef ref() const;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void pointerDown() {}
    virtual void pointerDrag() {}
    virtual void pointerUp() {}
    virtual void triggerEnter(GameObject& /*other*/) {}
    // Each time the component becomes live again: its object active after having been inactive,
    // or the component enabled after having been disabled.
    virtual void onEnable() {}
    // Each time a live component stops being live (see above).
    virtual void onDisable() {}
    virtual const StepTable* steps() const { return nullptr; }

private:
    friend class GameObject;
    friend class World;
    static constexpr int kSerialBits = 27;
    GameObject* object_ = nullptr;
    World* world_ = nullptr;  // the object's, kept here: update() reaches it without the object
    std::string typeName_;
    // One byte of flags, so that a component's own members still fit in its 64 bytes.
    bool removed_ : 1 = false;
    bool started_ : 1 = false;
    bool awoken_ : 1 = false;
    bool enabled_ : 1 = true;
    // Whether its object is active in the hierarchy, kept by the object at every change of its
    // own or a parent's active flag or of its parent: the update pass then reads no object.
    bool objectActive_ : 1 = true;
    // Given by the world when attached (ref()). In the flags' word: a component's own first four
    // bytes of members still fit in the 64 (a wider serial would push them into a second block).
    std::uint32_t serial_ : kSerialBits = 0;
};

}  // namespace engine

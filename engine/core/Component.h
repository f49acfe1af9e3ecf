#pragma once
// A behaviour attached to a scene object. Override only the callbacks you need. Every concrete
// component names its type once: `static constexpr const char* kTypeName = "Scene2Drag";`.
//
// Lifecycle: awake() when it is attached (for a scene's objects, once the whole scene exists);
// start() on its first frame; update() every frame while its object is active; pointer callbacks
// while its object holds the pointer; triggerEnter() when a trigger pair begins to overlap.
// A removed component gets no callback from the moment it is removed and is freed at the end of
// the frame.
#include <string>

namespace engine {

class GameObject;
class World;
class StepTable;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& object() const { return *object_; }
    World& world() const { return *world_; }
    const std::string& typeName() const { return typeName_; }
    bool removed() const { return removed_; }
    bool started() const { return started_; }

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void pointerDown() {}
    virtual void pointerDrag() {}
    virtual void pointerUp() {}
    virtual void triggerEnter(GameObject& /*other*/) {}
    // Each time the object becomes active after having been inactive.
    virtual void onEnable() {}
    virtual const StepTable* steps() const { return nullptr; }

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    World* world_ = nullptr;  // the object's, kept here: update() reaches it without the object
    std::string typeName_;
    bool removed_ = false;
    bool started_ = false;
    bool awoken_ = false;
};

}  // namespace engine

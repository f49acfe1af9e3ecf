#pragma once
// A system that the frame loop runs at a fixed place (input, tweens, triggers); see World.h for
// the order of a frame.
namespace engine {

class Component;
class GameObject;

class FrameStage {
public:
    virtual ~FrameStage() = default;
    virtual void run(float dt) = 0;
    // The object is being destroyed: forget everything that belongs to it.
    virtual void objectDestroyed(GameObject& /*object*/) {}
    // The component is being removed from an object that lives on: forget what belongs to it.
    virtual void componentRemoved(Component& /*component*/) {}
};

enum class Stage { Input, Tweens, Triggers, Count };

}  // namespace engine

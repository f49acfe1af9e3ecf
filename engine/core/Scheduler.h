#pragma once
// Timed calls and sequences, the fourth stage of a frame. A timed call sends a named step to its
// target after a delay; a sequence runs waits (seconds, one frame, a condition) and actions in
// order. Each belongs to an object (the call's target, the sequence's owner) and ends with it,
// silently; asking for one on an object already destroyed is a warning line. One that a component
// asks for with itself as the owner also belongs to the component, and ends with it, silently:
// removing the component ends it (at once, even halfway through a sequence's run), and one asked
// for by a component already removed never runs. Using a handle after its call or sequence ended
// is harmless.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"

namespace engine {

class Component;
class GameObject;
class World;

struct TimerHandle {
    std::uint64_t id = 0;
};

class Sequence {
public:
    Sequence& wait(double seconds);
    Sequence& waitFrame();
    Sequence& waitUntil(std::function<bool()> condition);
    Sequence& then(std::function<void()> action);
    // For cancel() and pending(), like a timed call's.
    TimerHandle handle() const { return {id}; }

private:
    friend class Scheduler;
    struct Op {
        enum Kind { Wait, WaitFrame, WaitUntil, Do } kind;
        double seconds = 0;
        std::function<bool()> condition;
        std::function<void()> action;
    };
    std::uint64_t id = 0;
    ObjectRef owner;
    const Component* ownerComponent = nullptr;  // cancelled when it is removed, so never freed while here
    std::vector<Op> ops;
    std::size_t next = 0;
    double resumeAt = 0;
    std::int64_t resumeFrame = -1;
    bool cancelled = false;
};

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A step the target does not know is a fault at once, and nothing is scheduled.
    TimerHandle invoke(GameObject& target, std::string step, double delay);
    Sequence& startSequence(GameObject& owner);
    // The same belonging to a component: the call goes to the component's object.
    TimerHandle invoke(Component& owner, std::string step, double delay);
    Sequence& startSequence(Component& owner);
    void cancel(TimerHandle handle);
    // Ends every timed call to the object and every sequence it owns.
    void cancelAll(const GameObject& owner);
    // Ends every timed call and sequence the component owns (it is being removed).
    void cancelAll(const Component& owner);
    bool pending(TimerHandle handle) const;

    // For the frame loop: runs what is due (on the world's clock), in the order it was asked for.
    void run();
    // Ends the sequences whose owner is gone (when a scene is unloaded).
    void endOrphans();
    // Lets go of what has ended, at the end of the frame.
    void compact();

private:
    struct Timer {
        std::uint64_t id;
        ObjectRef target;
        const Component* owner;  // or null; as for a sequence's
        std::string step;
        double due;
        bool cancelled = false;
    };
    World& world_;
    std::uint64_t nextId_ = 1;
    std::vector<Timer> timers_;
    std::vector<std::unique_ptr<Sequence>> sequences_;
};

}  // namespace engine

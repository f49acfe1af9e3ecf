#pragma once
// The game's own help for a child who has not guessed what to do: after six seconds in a level
// with nothing touched while the level waits for the child, the level's arrow pulses over what to
// touch next (the next tool, target or button), again every six seconds, and is gone at the first
// touch. Each level gives its waiting points as a table, in the order it asks for them; the
// first one that is ready (in view, and its tool can be picked up or its button pressed) is the
// one shown.
//
// It is a layer over the levels, not part of them: it calls no step, sound or log line, changes
// nothing the levels read, and makes its arrow ("IdleHint", over everything, touching nothing)
// only when it first shows it. Each showing is a trace event {"ev":"hint","scene":...,"target":...}.
// The stored setting `lawnpatch.idleHints` (the parents' corner switches it) turns it off at 0.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ObjectRef.h"

namespace engine {
class GameObject;
class World;
}

namespace game {

struct WaitingPoint {
    enum Kind {
        Tool,    // the target may be picked up while it carries `component` (its drag tool)
        Button,  // the target's button is active and enabled (and carries `component`, if one is named)
    };
    WaitingPoint(std::string target, Kind kind, std::string component = {})
        : target(std::move(target)), kind(kind), component(std::move(component)) {}
    std::string target;
    Kind kind = Tool;
    std::string component;
};
using WaitingPoints = std::vector<WaitingPoint>;

class IdleHints {
public:
    static constexpr const char* kSettingKey = "lawnpatch.idleHints";
    static constexpr double kIdleSeconds = 6;    // before the first hint, and between hints
    static constexpr double kShownSeconds = 2.5;  // how long one hint pulses
    static constexpr const char* kHintObject = "IdleHint";

    // Puts the hints into the world, for the scenes named in `levels`. Once per world.
    static void install(engine::World& world, std::map<std::string, WaitingPoints> levels);

    IdleHints(engine::World& world, std::map<std::string, WaitingPoints> levels);
    ~IdleHints();
    IdleHints(const IdleHints&) = delete;
    IdleHints& operator=(const IdleHints&) = delete;

    // The waiting point that would be hinted now in this scene: the first ready one, or null.
    const WaitingPoint* ready() const;

private:
    void frame();
    void restart(double now);
    void show(const WaitingPoint& point);
    void hide();
    bool on() const;
    const engine::GameObject* ownArrowOver(const engine::GameObject& target) const;

    engine::World& world_;
    std::map<std::string, WaitingPoints> levels_;
    int hook_ = -1;
    int seenLoads_ = -1;
    const WaitingPoint* waitingFor_ = nullptr;
    double nextHint_ = 0;
    double shownUntil_ = -1;
    engine::ObjectRef arrow_;
    bool followsOwnArrow_ = false;
};

}  // namespace game

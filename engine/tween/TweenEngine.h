#pragma once
// Runs TweenRequests on scene objects, grouped by object so that stop, pause and resume of one
// object's tweens are cheap.
//
// Rules the game relies on:
// - A new request of the same kind on an object ends a running (or paused) tween of that kind that
//   differs from it in any argument; an identical request is dropped, so re-issuing a paused ride
//   and resuming it continues from where it stopped, at the same speed.
// - A rotate target is an absolute angle per axis; where it lies more than 180 degrees from the
//   current angle it is first moved once by 360 degrees towards it (1080 from 0 turns 720).
// - Start values are taken when the delay has passed. Loop restarts from the start values,
//   ping-pong goes back and forth; leftover time is carried across turns.
// - A tween first advances on the frame after the one that started it, so a 1 s tween started at
//   time t completes on the frame at time t + 1. Tweens follow the world's clock (World::time),
//   which the frame loop moves on before it runs this stage.
// - Completion steps are called by name on the request's receiver; a step may stop, start or
//   pause tweens, remove components or destroy objects, its own included.
// - A path tween runs a smooth curve from the object's position through the nodes of the path
//   (world positions, or local ones with the local flag) and ends on the last node. A punch
//   swings away by the amount and back, dying down, and ends exactly where it began; an
//   axis whose amount is 0 or not given is left alone.
// - Stopping leaves the object where it is and calls no step. Destroying an object ends its
//   tweens; a step whose receiver was destroyed is not sent (a warning line says so).
// - A request with a missing path, or a negative or non-finite time, speed, delay or target, is
//   an error line and starts nothing (the handle is empty).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FrameStage.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRequest.h"

namespace engine {

class World;

struct TweenHandle {
    std::uint64_t id = 0;
};

class TweenEngine : public FrameStage {
public:
    static constexpr const char* kServiceName = "TweenEngine";
    explicit TweenEngine(World& world);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Starts the request on the object. Returns the handle of the tween that runs it (the existing
    // one when an identical request is dropped).
    TweenHandle start(GameObject& object, const TweenRequest& request);
    // A small float tween for UI fill amounts and the like, owned by `owner`: calls `apply` with
    // each value, then `done` (if set) after the last one.
    TweenHandle value(GameObject& owner, float from, float to, float seconds, EaseCurve curve,
                      std::function<void(float)> apply, std::function<void()> done = {});
    // The same owned by a component: it also ends, silently, when the component is removed (nor is
    // `done` called when `apply` removed it). A component already removed starts nothing.
    TweenHandle value(Component& owner, float from, float to, float seconds, EaseCurve curve,
                      std::function<void(float)> apply, std::function<void()> done = {});

    void stopAll(GameObject& object);
    void pauseAll(GameObject& object);
    void resumeAll(GameObject& object);
    void stop(TweenHandle handle);
    bool running(TweenHandle handle) const;   // started and not finished or stopped
    bool paused(TweenHandle handle) const;
    int count(const GameObject& object) const;  // live tweens on the object, paused ones included
    int totalCount() const;

    void run(float dt) override;
    void objectDestroyed(GameObject& object) override;
    void componentRemoved(Component& component) override;

    // The world's tween engine (a missing one is a fault line: World::require).
    static TweenEngine& of(World& world);

private:
    struct Impl;
    Impl* impl_;
};

// Shorthands for game code.
inline TweenHandle tween(GameObject& object, const TweenRequest& request) {
    return TweenEngine::of(object.world()).start(object, request);
}
inline void stopTweens(GameObject& object) { TweenEngine::of(object.world()).stopAll(object); }
inline void pauseTweens(GameObject& object) { TweenEngine::of(object.world()).pauseAll(object); }
inline void resumeTweens(GameObject& object) { TweenEngine::of(object.world()).resumeAll(object); }

}  // namespace engine

#pragma once
// The pointer and the back key. One pointer at a time: the first finger down owns it, and other
// fingers are ignored until it lifts. Events queued by the backend (or the simulator's script)
// are applied in the input stage of the next frame:
//  - pointer-down goes to the topmost enabled touch volume under the pointer; the pressed
//    object's components get pointerDown(), its button its press step;
//  - every following frame while the pointer is held (moved or not) they get pointerDrag();
//  - pointer-up reaches them wherever the pointer is released (a button's release step; a UI
//    button's click only when released over it).
// An object that loses its touch volume, or is destroyed, while held gets nothing further.
// Positions are screen pixels, origin at the bottom left.
#include <string>
#include <vector>

#include "engine/core/FrameStage.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace engine {

class World;

class Input : public FrameStage {
public:
    static constexpr const char* kServiceName = "Input";
    explicit Input(World& world) : world_(world) {}

    void pointerDown(float x, float y, int finger = 0) { queue_.push_back({Event::Down, x, y, finger}); }
    void pointerMove(float x, float y, int finger = 0) { queue_.push_back({Event::Move, x, y, finger}); }
    void pointerUp(float x, float y, int finger = 0) { queue_.push_back({Event::Up, x, y, finger}); }
    void backKey() { queue_.push_back({Event::Back, 0, 0, 0}); }

    Vec3 pointerScreen() const { return pointer_; }
    bool pointerHeld() const { return finger_ >= 0; }
    GameObject* pressed() const { return pressed_; }
    // The back key was released in this frame.
    bool backReleased() const { return backReleased_; }
    // The back key released in this frame, for the one thing that answers it: true for the first
    // caller only, so a panel that closes on it leaves nothing for what lay under it.
    bool takeBack() {
        if (!backReleased_ || backTaken_) return false;
        backTaken_ = true;
        return true;
    }
    // The pointer that was held went up in this frame, wherever it was and whatever it held.
    bool pointerReleased() const { return pointerReleased_; }

    void run(float dt) override;
    void objectDestroyed(GameObject& object) override;

    // The world's input (a missing one is a fault line: World::require).
    static Input& of(World& world);

private:
    struct Event {
        enum Kind { Down, Move, Up, Back } kind;
        float x, y;
        int finger;
    };
    bool stillTouchable() const;
    // A button's step goes to its target, or to the button itself when it has none.
    void sendButtonStep(GameObject& button, ObjectRef target, const char* kind, const std::string& step);
    void deliverDown();
    void deliverDrag();
    void deliverUp();

    World& world_;
    std::vector<Event> queue_;
    Vec3 pointer_{};
    int finger_ = -1;
    GameObject* pressed_ = nullptr;
    bool backReleased_ = false;
    bool backTaken_ = false;
    bool pointerReleased_ = false;
};

// The pointer's world point at depth 0 through the main camera; only x and y are meaningful.
Vec3 pointerWorldPoint(World& world);

}  // namespace engine

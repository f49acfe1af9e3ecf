#pragma once
// The pointer and the back key. There is one pointer (which mouse button or finger it is, the
// platform's PointerRouter decides): a down while it is held only moves it, and a move or an up
// while nothing is held only moves its place. Events queued by the backend (or the simulator's
// script) are applied in the input stage of the next frame:
//  - pointer-down goes to the topmost enabled touch volume under the pointer; the pressed
//    object's components get pointerDown(), its button its press step;
//  - every following frame while the pointer is held (moved or not) they get pointerDrag();
//  - pointer-up reaches them wherever the pointer is released (a button's release step; a UI
//    button's click only when released over it).
// An object that loses its touch volume, or is destroyed, while held gets nothing further.
// Positions are screen pixels, origin at the bottom left. The pointer's world point is worked out
// here, through the main camera, at each down and up and once a frame after the frame's events
// (the camera may move under a finger that holds still); what follows the pointer reads it.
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

    void pointerDown(float x, float y) { queue_.push_back({Event::Down, x, y}); }
    void pointerMove(float x, float y) { queue_.push_back({Event::Move, x, y}); }
    void pointerUp(float x, float y) { queue_.push_back({Event::Up, x, y}); }
    void backKey() { queue_.push_back({Event::Back, 0, 0}); }

    Vec3 pointerScreen() const { return pointer_; }
    // The pointer's world point at depth 0 (only x and y are meaningful), as this frame's input
    // stage worked it out.
    Vec3 pointerWorld() const { return pointerWorld_; }
    bool pointerHeld() const { return held_; }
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

    // Hears what the input stage applied, with the pointer's world point: each down and up, the
    // place of a held pointer once a frame when it moved, and the back key (the script recorder).
    class Watcher {
    public:
        virtual ~Watcher() = default;
        virtual void down(Vec3 world) = 0;
        virtual void move(Vec3 world) = 0;
        virtual void up(Vec3 world) = 0;
        virtual void back() = 0;
        // A full-screen advert the player closed (its close control or the back key): it never
        // reached the game, but a recording keeps it, so that a replay gets past the advert.
        virtual void closedAd() {}
    };
    // One at a time; null stops.
    void setWatcher(Watcher* watcher) { watcher_ = watcher; }
    // Told by whoever closed a full-screen advert for the player, for the watcher.
    void adClosed() {
        if (watcher_) watcher_->closedAd();
    }

    void run(float dt) override;
    void objectDestroyed(GameObject& object) override;

    // The world's input (a missing one is a fault line: World::require).
    static Input& of(World& world);

private:
    struct Event {
        enum Kind { Down, Move, Up, Back } kind;
        float x, y;
    };
    // The pointer is at the screen point: its world point with it.
    void place(const Event& e);
    bool stillTouchable() const;
    // A button's step goes to its target, or to the button itself when it has none.
    void sendButtonStep(GameObject& button, ObjectRef target, const char* kind, const std::string& step);
    void deliverDown();
    void deliverDrag();
    void deliverUp();

    World& world_;
    std::vector<Event> queue_;
    Watcher* watcher_ = nullptr;
    Vec3 pointer_{};
    Vec3 pointerWorld_{};
    bool held_ = false;
    GameObject* pressed_ = nullptr;
    bool backReleased_ = false;
    bool backTaken_ = false;
    bool pointerReleased_ = false;
};

}  // namespace engine

/*
 * Turns mouse and finger events into one gesture at a time, and settles at the press whether the
 * ad overlay or the game gets the rest of it. The public handlers drop events from a pointer that
 * does not hold the gesture, then pass on to down, move and up, which go by owner_ until the
 * release clears it.
 */
#include "engine/runtime/PointerRouter.h"

#include "engine/ads/AdOverlay.h"
#include "engine/input/Input.h"

namespace engine {

void PointerRouter::mouseDown(Vec3 p) {
    if (held()) return;
    mouseHeld_ = true;
    down(p);
}

void PointerRouter::mouseMove(Vec3 p) {
    if (mouseHeld_) move(p);
    else if (!finger_) input_.pointerMove(p.x, p.y);  // hovering: the pointer's place only
}

void PointerRouter::mouseUp(Vec3 p) {
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    up(p);
}

void PointerRouter::fingerDown(std::int64_t finger, Vec3 p) {
    if (held()) return;  // the first finger owns the pointer
    finger_ = finger;
    down(p);
}

void PointerRouter::fingerMove(std::int64_t finger, Vec3 p) {
    if (finger_ && *finger_ == finger) move(p);
}

void PointerRouter::fingerUp(std::int64_t finger, Vec3 p) {
    if (!finger_ || *finger_ != finger) return;
    finger_.reset();
    up(p);
}

void PointerRouter::back() {
    if (ads_.fullScreenShown()) {
        // Input hears of a close only when the overlay reports one; either way the key stops here.
        if (ads_.back()) input_.adClosed();
        return;
    }
    input_.backKey();
}

void PointerRouter::down(Vec3 p) {
    if (ads_.pointerDown(p)) {
        owner_ = Owner::Ad;
        return;
    }
    owner_ = Owner::Game;
    input_.pointerDown(p.x, p.y);
}

void PointerRouter::move(Vec3 p) {
    // A drag that began on an ad is dropped, so the game gets no moves without their press.
    if (owner_ != Owner::Game) return;
    input_.pointerMove(p.x, p.y);
}

void PointerRouter::up(Vec3 p) {
    if (owner_ == Owner::Ad) {
        // A replay has no overlay to press: the recording keeps the close itself.
        if (ads_.pointerUp(p)) input_.adClosed();
    } else if (owner_ == Owner::Game) {
        input_.pointerUp(p.x, p.y);
    }
    owner_ = Owner::None;
}

}  // namespace engine

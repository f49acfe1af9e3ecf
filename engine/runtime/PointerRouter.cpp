#include "engine/runtime/PointerRouter.h"

#include "engine/ads/AdOverlay.h"
#include "engine/input/Input.h"
#include "engine/runtime/ScriptRecorder.h"

namespace engine {

void PointerRouter::mouseDown(Vec3 p, double t) {
    if (held()) return;
    mouseHeld_ = true;
    down(p, t);
}

void PointerRouter::mouseMove(Vec3 p, double t) {
    if (mouseHeld_) move(p, t);
    else if (!finger_) input_.pointerMove(p.x, p.y);  // hovering: the pointer's place only
}

void PointerRouter::mouseUp(Vec3 p, double t) {
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    up(p, t);
}

void PointerRouter::fingerDown(std::int64_t finger, Vec3 p, double t) {
    if (held()) return;  // the first finger owns the pointer
    finger_ = finger;
    down(p, t);
}

void PointerRouter::fingerMove(std::int64_t finger, Vec3 p, double t) {
    if (finger_ && *finger_ == finger) move(p, t);
}

void PointerRouter::fingerUp(std::int64_t finger, Vec3 p, double t) {
    if (!finger_ || *finger_ != finger) return;
    finger_.reset();
    up(p, t);
}

void PointerRouter::back(double t) {
    if (ads_.fullScreenShown()) {
        if (ads_.back() && recorder_) recorder_->closeAd(t);
        return;
    }
    input_.backKey();
    if (recorder_) recorder_->back(t);
}

void PointerRouter::down(Vec3 p, double t) {
    if (ads_.pointerDown(p)) {
        owner_ = Owner::Ad;
        return;
    }
    owner_ = Owner::Game;
    input_.pointerDown(p.x, p.y);
    if (recorder_) recorder_->down(t, p);
}

void PointerRouter::move(Vec3 p, double t) {
    if (owner_ != Owner::Game) return;
    input_.pointerMove(p.x, p.y);
    if (recorder_) recorder_->move(t, p);
}

void PointerRouter::up(Vec3 p, double t) {
    if (owner_ == Owner::Ad) {
        // A replay has no overlay to press: the recording keeps the close itself.
        if (ads_.pointerUp(p) && recorder_) recorder_->closeAd(t);
    } else if (owner_ == Owner::Game) {
        input_.pointerUp(p.x, p.y);
        if (recorder_) recorder_->up(t, p);
    }
    owner_ = Owner::None;
}

}  // namespace engine

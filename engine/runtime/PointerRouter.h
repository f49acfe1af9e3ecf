#pragma once
// The one pointer of the game, fed from a platform's mouse and touch events (the desktop's and the
// browser's alike), with the letterbox already taken off (game screen points, origin at the bottom
// left):
//  - the mouse's left button and the first finger down own the pointer; other fingers, and the
//    mouse while a finger holds it (or the other way round), are ignored until it is released;
//  - a gesture that begins on an ad panel belongs to the ad overlay and never reaches the game,
//    nor does the back key while a full-screen ad is up (engine/ads/AdOverlay.h);
//  - the mouse moving with no button held only moves the pointer's place (hovering).
// This is the one place that decides which finger is the pointer: the engine's Input has one.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class AdOverlay;
class Input;

class PointerRouter {
public:
    PointerRouter(Input& input, AdOverlay& ads) : input_(input), ads_(ads) {}
    void mouseDown(Vec3 screen);
    void mouseMove(Vec3 screen);
    void mouseUp(Vec3 screen);
    void fingerDown(std::int64_t finger, Vec3 screen);
    void fingerMove(std::int64_t finger, Vec3 screen);
    // A finger lifted, or its touch cancelled by the platform: the gesture ends where it was.
    void fingerUp(std::int64_t finger, Vec3 screen);
    void back();

    bool held() const { return mouseHeld_ || finger_.has_value(); }

private:
    enum class Owner { None, Game, Ad };
    void down(Vec3 screen);
    void move(Vec3 screen);
    void up(Vec3 screen);

    Input& input_;
    AdOverlay& ads_;
    Owner owner_ = Owner::None;
    bool mouseHeld_ = false;
    std::optional<std::int64_t> finger_;
};

}  // namespace engine

#pragma once
// Level 6 on simulated time, brought to the phase a test needs (the picking phase by the
// simulated child's own spraying), with the gestures the tests share: hold the bottle, put its
// spray zone on a pest, let go; carry a vegetable into the bucket, exactly onto a point if need be.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "game/levels/level6/Pests.h"
#include "game/shell/GameManager.h"
#include "tests/support/LevelFixture.h"

namespace level6_test {

inline constexpr engine::Vec3 kBottleRests{3.21f, 0.28f, 0};
inline constexpr engine::Vec3 kBucketStands{3.02f, -2.34f, 0};
inline constexpr engine::Vec3 kInTheBucket{3.05f, -1.95f, 0};  // well inside the bucket's rectangle
// Holding the bottle here puts its spray zone over bare grass, away from every pest.
inline constexpr engine::Vec3 kOverTheGrass{3.6f, -0.9f, 0};
inline const std::vector<std::string> kProduce = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};

inline constexpr engine::Color kShown{1, 1, 1, 1};
inline constexpr engine::Color kHidden{1, 1, 1, 0};
inline constexpr engine::Color kClear{0, 0, 0, 0};

// Picks the object up near its middle and carries it in one drag update so that it lands on
// `target` to the last bit. The object follows the pointer plus its grab offset, and both go
// through the camera's float arithmetic, which cannot reach every value from every grab; so the
// press and the move are searched a few float steps (and the press a few hundredths) around the
// obvious points. False, and nothing pressed, when no such pair is near.
inline bool carryExactly(testing_support::GameFixture& f, const std::string& object, engine::Vec3 target) {
    const engine::CameraView camera = engine::mainCamera(f.world());
    const engine::Vec3 rest = f.obj(object).position();
    auto ulps = [](float v, int n) {
        for (int k = 0; k < std::abs(n); ++k) v = std::nextafter(v, n < 0 ? -1e9f : 1e9f);
        return v;
    };
    auto around = [](int i) { return i % 2 ? (i + 1) / 2 : -i / 2; };  // 0, 1, -1, 2, -2...
    engine::Vec3 down{}, move{};
    for (int axis = 0; axis < 2; ++axis) {
        bool found = false;
        for (int k = 0; k <= 20 && !found; ++k) {
            engine::Vec3 grab = rest;
            grab[axis] += 0.01f * static_cast<float>(around(k));
            const engine::Vec3 down0 = camera.worldToScreen(grab);
            const engine::Vec3 move0 = camera.worldToScreen(target - (rest - grab));
            for (int i = 0; i <= 60 && !found; ++i) {
                engine::Vec3 d{down0.x, down0.y, 0};
                d[axis] = ulps(down0[axis], around(i));
                const float offset = rest[axis] - camera.screenToWorld(d)[axis];
                for (int j = 0; j <= 60 && !found; ++j) {
                    engine::Vec3 m{move0.x, move0.y, 0};
                    m[axis] = ulps(move0[axis], around(j));
                    if (camera.screenToWorld(m)[axis] + offset == target[axis]) {
                        down[axis] = d[axis];
                        move[axis] = m[axis];
                        found = true;
                    }
                }
            }
        }
        if (!found) return false;
    }
    f.engine().input().pointerDown(down.x, down.y);
    f.frames(1);
    f.engine().input().pointerMove(move.x, move.y);
    f.frames(1);
    return true;
}

class Level6 : public testing_support::LevelFixture {
public:
    enum class Phase { Start, BottleStands, Picking };

    explicit Level6(Phase phase = Phase::BottleStands) : LevelFixture("level6", "Scene6") {
        if (!loaded || phase == Phase::Start) return;
        if (phase == Phase::BottleStands) runUntil("AddDrag1", 3);
        else playUntil("AddDrag2");  // the child has sprayed every pest, the vegetables pulse
    }

    game::GameManager& state() { return game::GameManager::Instance(); }

    // ---- gestures, each in the one frame it runs
    void downAt(engine::Vec3 p) { down(p.x, p.y); frames(1); }
    void moveTo(engine::Vec3 p) { move(p.x, p.y); frames(1); }
    void upAt(engine::Vec3 p) { up(p.x, p.y); frames(1); }

    // Where the finger holding the bottle by its middle puts the spray zone right on pest n.
    engine::Vec3 overPest(int n) {
        const engine::Vec3 zone = at("SprayCollider") - at("spray");
        return at(game::pestName(n)) - zone;
    }
    void pickUpBottle() { downAt(kBottleRests); }
    // With the bottle held: the zone jumps onto the pest in one frame (so it meets no other on
    // the way) and back over the grass.
    void sprayHeld(int n) {
        moveTo(overPest(n));
        moveTo(kOverTheGrass);
    }
    void spray(std::initializer_list<int> pests) {
        pickUpBottle();
        for (int n : pests) sprayHeld(n);
        upAt(kOverTheGrass);
    }
    // Waits until the shrinking pests are gone.
    void letThemShrink() { runFor(1.05); }

    // Picks the vegetable up at its middle, carries it into the bucket in one update, lets go.
    void take(const std::string& item) {
        press(item);
        moveTo(kInTheBucket);
        upAt(kInTheBucket);
    }
    bool inTheBucket(const std::string& item) { return obj(item).parent() == &obj("bucket"); }

    // ---- the trace
    int plays(const std::string& sound, testing_support::TraceMark from = 0) { return read().soundCount(sound, "play", from); }
    int stops(const std::string& sound, testing_support::TraceMark from = 0) { return read().soundCount(sound, "stop", from); }
    int emitted(const std::string& particles, const std::string& what, testing_support::TraceMark from = 0) {
        return read().count("particles", {{"name", particles}, {"do", what}}, from);
    }

    // The pest arrows shown, by pest number.
    std::vector<int> pestArrowsShown() {
        std::vector<int> out;
        for (int n = 1; n <= game::kPests; ++n)
            if (tint(game::pestArrowName(n)).a > 0) out.push_back(n);
        return out;
    }
};

}  // namespace level6_test

#pragma once
// Level 6 on simulated time, brought to the phase a test needs, with the child's gestures the
// tests share: hold the bottle, put its spray zone on a pest, let go; carry a vegetable into the
// bucket. Gestures take effect on the frame they are given.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/media/Sprite.h"
#include "game/levels/level6/Pests.h"
#include "game/shell/GameManager.h"
#include "tests/support/GameFixture.h"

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

class Level6World {
public:
    enum class Phase { Start, BottleStands, Picking };

    explicit Level6World(Phase phase = Phase::BottleStands) {
        loaded = f.load("level6");
        if (!loaded || phase == Phase::Start) return;
        f.runFor(2.05);  // the bottle drops in after a second and stands a second later
        if (phase == Phase::Picking) {
            sprayAll();
            f.runFor(2.05);  // the bottle flies out, the bucket pops up, the vegetables pulse
        }
    }

    testing_support::GameFixture f;
    bool loaded = false;

    engine::GameObject& obj(const std::string& name) { return f.obj(name); }
    engine::Vec3 at(const std::string& name) { return obj(name).position(); }
    engine::Color tint(const std::string& name) { return obj(name).get<engine::Sprite>()->tint; }
    int order(const std::string& name) { return obj(name).get<engine::Sprite>()->order; }
    game::GameManager& state() { return game::GameManager::Instance(); }

    // ---- gestures
    void down(engine::Vec3 p) { f.down(p.x, p.y); f.frames(1); }
    void move(engine::Vec3 p) { f.move(p.x, p.y); f.frames(1); }
    void up(engine::Vec3 p) { f.up(p.x, p.y); f.frames(1); }

    // Where the finger holding the bottle by its middle puts the spray zone right on pest n.
    engine::Vec3 overPest(int n) {
        const engine::Vec3 zone = at("SprayCollider") - at("spray");
        return at(game::pestName(n)) - zone;
    }
    void pickUpBottle() { down(kBottleRests); }
    // With the bottle held: the zone jumps onto the pest in one frame (so it meets no other on
    // the way) and back over the grass.
    void sprayHeld(int n) {
        move(overPest(n));
        move(kOverTheGrass);
    }
    void spray(std::initializer_list<int> pests) {
        pickUpBottle();
        for (int n : pests) sprayHeld(n);
        up(kOverTheGrass);
    }
    void sprayAll() {
        pickUpBottle();
        for (int n = 1; n <= game::kPests; ++n) sprayHeld(n);
        up(kOverTheGrass);
    }
    // Waits until the shrinking pests are gone.
    void letThemShrink() { f.runFor(1.05); }

    // Picks the vegetable up at its middle, carries it into the bucket in one update, lets go.
    void take(const std::string& item) {
        down(at(item));
        move(kInTheBucket);
        up(kInTheBucket);
    }
    bool inTheBucket(const std::string& item) { return obj(item).parent() == &obj("bucket"); }

    // ---- the trace
    std::size_t mark() { return f.trace().events.size(); }
    int count(const std::string& ev, const std::string& name, const std::string& what, std::size_t from = 0) {
        int n = 0;
        const auto& events = f.trace().events;
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i].ev == ev && events[i].text("name") == name && events[i].text("do") == what) ++n;
        return n;
    }
    int plays(const std::string& sound, std::size_t from = 0) { return count("sound", sound, "play", from); }
    int stops(const std::string& sound, std::size_t from = 0) { return count("sound", sound, "stop", from); }
    int timesCalled(const std::string& step) {
        const auto all = f.steps();
        return static_cast<int>(std::count(all.begin(), all.end(), "Scene6." + step));
    }
    // Sounds, bursts and log lines from trace event `from` on, as "sound:task2", "particles:Hit_05",
    // "log:in req".
    std::vector<std::string> effectsSince(std::size_t from) {
        std::vector<std::string> out;
        const auto& events = f.trace().events;
        for (std::size_t i = from; i < events.size(); ++i) {
            const auto& e = events[i];
            if ((e.ev == "sound" || e.ev == "particles") && e.text("do") == "play") out.push_back(e.ev + ":" + e.text("name"));
            else if (e.ev == "log") out.push_back("log:" + e.text("text"));
        }
        return out;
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

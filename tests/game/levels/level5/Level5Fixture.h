#pragma once
// Level 5 on simulated time: the three tools with their zones and steps, the spots by number, and
// the moves the tests need: pick a tool up, carry it in small steps (stopping at the first
// contact) and let go wherever the finger is. The simulated child's play brings the level to the
// offer a test is about; the test makes its own gestures from there.
#include <cmath>
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Volumes.h"
#include "game/levels/level5/Scene5.h"
#include "game/shell/GameManager.h"
#include "tests/support/LevelFixture.h"

namespace level5_test {

using engine::Vec3;

// A tool of the level with its drag component, its zone, the step that offers it and the one its
// zone calls on contact, the zone's log line and where it rests while offered.
struct Tool {
    const char* object;
    const char* drag;
    const char* zone;
    const char* offered;
    const char* contact;
    const char* logLine;
    Vec3 rest;
};
inline const Tool kShovel{"spon", "SponDiging", "SponCollider", "AddDrag1", "ShowelRotate",
                          " Showel  And Dig  Collision ", {3.21f, 0.28f, 0}};
inline const Tool kPacket{"packet", "PacketDrag", "PacketCollider", "PacketDrag", "PacketRotate",
                          " Packet Seed  And Dig  Collision ", {3.43f, 0.48f, 0}};
inline const Tool kTank{"waterTank", "WaterDrag", "WaterCollider", "WaterDrag", "WaterRotate",
                        " Water  And Dig  Collision ... Watering ", {3.18f, 0.17f, 0}};
inline const Tool* const kTools[] = {&kShovel, &kPacket, &kTank};

inline std::string spot(int n) { return "Mud" + std::to_string(n); }
inline float planeDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class Level5 : public testing_support::LevelFixture {
public:
    Level5() : LevelFixture("level5", "Scene5") {}

    // The child plays until the step has been called `times` times in all.
    bool playUntilCall(const std::string& step, int times, double seconds = 200) {
        return playUntil([this, step, times] { return timesCalled(step) >= times; }, seconds,
                         step + " called " + std::to_string(times) + " times");
    }
    // The same without the child.
    bool runUntilCall(const std::string& step, int times, double seconds) {
        return runUntil([this, step, times] { return timesCalled(step) >= times; }, seconds,
                        step + " called " + std::to_string(times) + " times");
    }
    // The child plays until the tool is offered at spot n; its drag component has started.
    bool offeredAt(const Tool& tool, int n) {
        if (!playUntilCall(tool.offered, n)) return false;
        frames(1);
        return true;
    }
    // The game time of the k-th call of the controller's step (-1: none).
    double nthStepTime(const std::string& step, int k) const {
        int seen = 0;
        for (auto* e : read().of("step", {{"object", "Scene5"}, {"step", step}}))
            if (++seen == k) return e->t;
        return -1;
    }
    int logCount(const std::string& text) const { return read().count("log", {{"text", text}}); }

    int cc() const { return game::GameManager::Instance().ColliderCount; }
    game::Scene5& scene() { return *component<game::Scene5>("Scene5"); }
    bool armed(const std::string& name) { return obj(name).get<engine::BoxVolume>()->enabled; }
    int armedSpots() {
        int n = 0;
        for (int i = 1; i <= game::Scene5::kSpots; ++i) n += armed(spot(i));
        return n;
    }
    bool has(const Tool& tool) { return hasComponent(tool.object, tool.drag); }
    Vec3 scaleOf(const std::string& name) { return obj(name).localScale(); }

    // Where the finger must hold the tool (pressed at its middle) for its zone to lie on the spot.
    Vec3 onto(const Tool& tool, const std::string& spotName) {
        return at(spotName) - (at(tool.zone) - at(tool.object));
    }

    void pickUp(const Tool& tool) { press(tool.object); }
    // While held, the finger moves to `to` in small steps, one a frame; it stops at the first
    // frame in which the tool's zone reports a contact. True when it did.
    bool carryTo(const Tool& tool, Vec3 to, int steps = 30) {
        const Vec3 from = engine::Input::of(world()).pointerWorld();
        const int before = logCount(tool.logLine);
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            move(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
            frames(1);
            if (logCount(tool.logLine) > before) return true;
        }
        return false;
    }
    // The finger lifts where it is.
    void letGo() {
        const Vec3 p = engine::Input::of(world()).pointerWorld();
        up(p.x, p.y);
        frames(1);
    }
};

}  // namespace level5_test

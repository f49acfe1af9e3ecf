#pragma once
// Level 5 in a whole game on simulated time. The simulated child's own play brings the level to
// the moment a test needs (it is stopped there, between two of its moves); the tests then make
// their own gestures with the tools and read the scene and the trace.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Buttons.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Volumes.h"
#include "game/autoplay/Autoplay.h"
#include "game/levels/level5/Scene5.h"
#include "game/shell/GameManager.h"
#include "tests/support/GameFixture.h"

namespace level5_test {

using engine::Vec3;

// A tool of the level with its drag component, its zone and the steps that offer it and that
// take over on contact.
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

class Level5 : public testing_support::GameFixture {
public:
    Level5() {
        loaded = load("level5");
        child = std::make_unique<game::Autoplayer>(world(), player());
    }
    bool loaded = false;
    std::unique_ptr<game::Autoplayer> child;
    bool childPlays = true;

    // One frame, with the child's next move while it plays.
    void frame() {
        if (childPlays) child->beforeFrame();
        frames(1);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) frame();
    }

    int timesCalled(const std::string& step) const {
        const auto all = steps();
        return static_cast<int>(std::count(all.begin(), all.end(), "Scene5." + step));
    }
    // Runs until the step has been called `times` times in all; false if that takes longer than
    // `seconds`.
    bool runUntil(const std::string& step, int times = 1, double seconds = 200) {
        for (int i = 0; i < static_cast<int>(seconds / kStep) && timesCalled(step) < times; ++i) frame();
        return timesCalled(step) >= times;
    }
    // Lets the child play until the tool is offered at spot n, then takes over.
    bool offeredAt(const Tool& tool, int n) {
        const bool ok = runUntil(tool.offered, n);
        frames(1);  // the tool's drag component starts
        childPlays = false;
        return ok;
    }
    // The game time of the k-th call of the step (-1: none).
    double stepTime(const std::string& step, int k = 1) {
        for (auto* e : trace().of("step"))
            if (e->text("object") == "Scene5" && e->text("step") == step && --k == 0) return e->t;
        return -1;
    }
    int logged(const std::string& text) {
        int n = 0;
        for (auto* e : trace().of("log")) n += e->text("text") == text;
        return n;
    }
    int played(const std::string& name, const char* what = "play") {
        int n = 0;
        for (auto& e : trace().events)
            if ((e.ev == "sound" || e.ev == "particles") && e.text("name") == name && e.text("do") == what) ++n;
        return n;
    }

    int cc() const { return game::GameManager::Instance().ColliderCount; }
    game::Scene5& scene() { return *obj("Scene5").getComponent<game::Scene5>(); }
    bool armed(const std::string& name) { return obj(name).get<engine::BoxVolume>()->enabled; }
    int armedSpots() {
        int n = 0;
        for (int i = 1; i <= game::Scene5::kSpots; ++i) n += armed(spot(i));
        return n;
    }
    int order(const std::string& name) { return obj(name).get<engine::Sprite>()->order; }
    float alpha(const std::string& name) { return obj(name).get<engine::Sprite>()->tint.a; }
    bool buttonOn(const std::string& name) { return obj(name).get<engine::Button>()->enabled; }
    bool has(const Tool& tool) { return game::hasComponent(world(), tool.object, tool.drag); }
    Vec3 at(const std::string& name) { return obj(name).position(); }

    // Where the finger must hold the tool (pressed at its middle) for its zone to lie on the spot.
    Vec3 onto(const Tool& tool, const std::string& spotName) {
        return at(spotName) - (at(tool.zone) - at(tool.object));
    }

    // The finger goes down on the tool's middle.
    void pickUp(const Tool& tool) {
        const Vec3 p = at(tool.object);
        down(p.x, p.y);
        frames(1);
    }
    // While held, the finger moves to `to` in small steps, one a frame; stops early at the first
    // frame the zone logs a contact. True when it did.
    bool carryTo(const Tool& tool, Vec3 to, int steps = 30) {
        const engine::Vec3 from = engine::pointerWorldPoint(world());
        const int before = logged(tool.logLine);
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            move(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
            frames(1);
            if (logged(tool.logLine) > before) return true;
        }
        return false;
    }
    void letGo() {
        const Vec3 p = engine::pointerWorldPoint(world());
        up(p.x, p.y);
        frames(1);
    }
};

}  // namespace level5_test

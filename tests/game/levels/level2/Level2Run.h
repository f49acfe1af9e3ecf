#pragma once
// Drives the mower level in tests as a child would (pointer input only) and reads what happened:
// the Scene2 steps called so far, the times at which they ran, and the pose of objects on each frame.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/media/Sprite.h"
#include "game/levels/level2/Scene2Drag.h"
#include "tests/support/GameFixture.h"

namespace level2_test {

using engine::Vec3;
using testing_support::GameFixture;

// The steps of the level, in the order a whole pass calls them.
inline const std::vector<std::string> kLevelSteps = {
    "AddDrag1", "WelderCome", "clickWelder", "AddDrag2", "WelderMove", "WelderOut", "ShowerOn", "clickShower",
    "AddDrag3", "pipeOut", "ClothOn", "clickTowel", "AddDrag4", "TowelOut", "tireCome", "AddDrag5", "WrenchCome",
    "AddDragWrench", "Rotate1", "WrenchStop", "OilCome", "LidOn", "clickLid", "AddDrag6", "PourOil", "OilStart",
    "StopOil", "OilOut", "NextCome", "clickNext"};

// Where each item does its job (its place on the mower, or the middle of the patch it works on).
inline const std::map<std::string, Vec3> kWorkPoint = {
    {"part", {0.9f, -2.07f}},  {"welder", {1.725f, -2.128f}}, {"shower", {-0.4f, -1.6f}}, {"Towel", {-0.3f, -1.8f}},
    {"tire", {1.711f, -2.56f}}, {"Wrench", {1.827f, -2.586f}}, {"Oil", {0.3f, -1.4f}}};

inline std::vector<std::string> scene2Steps(const GameFixture& f) {
    std::vector<std::string> out;
    for (auto& s : f.steps())
        if (s.rfind("Scene2.", 0) == 0) out.push_back(s.substr(7));
    return out;
}

inline bool called(const GameFixture& f, const std::string& step) {
    for (auto& s : scene2Steps(f))
        if (s == step) return true;
    return false;
}

inline int timesCalled(const GameFixture& f, const std::string& step) {
    int n = 0;
    for (auto& s : scene2Steps(f)) n += s == step;
    return n;
}

// The game time at which the step ran (-1: not yet).
inline double stepTime(GameFixture& f, const std::string& step) {
    for (auto* e : f.trace().of("step"))
        if (e->text("object") == "Scene2" && e->text("step") == step) return e->t;
    return -1;
}

inline game::Scene2Drag* tool(GameFixture& f, const std::string& item) {
    return f.obj(item).getComponent<game::Scene2Drag>();
}

inline float alpha(GameFixture& f, const std::string& name) { return f.obj(name).get<engine::Sprite>()->tint.a; }
inline engine::Color tint(GameFixture& f, const std::string& name) { return f.obj(name).get<engine::Sprite>()->tint; }
inline int order(GameFixture& f, const std::string& name) { return f.obj(name).get<engine::Sprite>()->order; }

// The sounds and particles that the step started and stopped, in order, up to the next step:
// "task" for a start, "-task" for a stop.
inline std::vector<std::string> effectsOf(GameFixture& f, const std::string& step) {
    std::vector<std::string> out;
    bool inside = false;
    for (auto& e : f.trace().events) {
        if (e.ev == "step") {
            if (inside) break;
            inside = e.text("object") == "Scene2" && e.text("step") == step;
        } else if (inside && (e.ev == "sound" || e.ev == "particles")) {
            out.push_back((e.text("do") == "stop" ? "-" : "") + e.text("name"));
        }
    }
    return out;
}

// Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
inline bool runUntil(GameFixture& f, const std::function<bool()>& done, double seconds = 20) {
    const int limit = static_cast<int>(seconds / GameFixture::kStep);
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        f.frames(1);
    }
    return done();
}

inline void finishScript(GameFixture& f) {
    f.frames(1);
    runUntil(f, [&f] { return f.player().idle(); }, 5);
}

inline void tap(GameFixture& f, const std::string& object) {
    f.script("{\"t\":0,\"tap\":\"" + object + "\"}\n");
    finishScript(f);
}

inline void dragTo(GameFixture& f, const std::string& item, Vec3 to, int frames = 10) {
    f.script("{\"t\":0,\"drag\":\"" + item + "\",\"to\":[" + std::to_string(to.x) + "," + std::to_string(to.y) +
             "],\"frames\":" + std::to_string(frames) + "}\n");
    finishScript(f);
}

// Presses the item where it stands, takes it to `to` and holds it there until its job is done.
inline void workWith(GameFixture& f, const std::string& item, Vec3 to) {
    const Vec3 at = f.obj(item).position();
    f.down(at.x, at.y);
    f.frames(1);
    f.move(to.x, to.y);
    runUntil(f, [&f, item] { return tool(f, item) == nullptr; }, 5);
    f.up(to.x, to.y);
    f.frames(1);
}

// Plays the level from its start until `step` has run (the child's next move waits for it).
inline bool playUntil(GameFixture& f, const std::string& step) {
    struct Move {
        const char* after;
        std::function<void()> act;
    };
    const std::vector<Move> moves = {
        {"AddDrag1", [&f] { dragTo(f, "part", kWorkPoint.at("part")); }},
        {"WelderCome", [&f] { tap(f, "btn1"); }},
        {"AddDrag2", [&f] { dragTo(f, "welder", kWorkPoint.at("welder")); }},
        {"ShowerOn", [&f] { tap(f, "btn2"); }},
        {"AddDrag3", [&f] { workWith(f, "shower", kWorkPoint.at("shower")); }},
        {"ClothOn", [&f] { tap(f, "btn3"); }},
        {"AddDrag4", [&f] { workWith(f, "Towel", kWorkPoint.at("Towel")); }},
        {"AddDrag5", [&f] { dragTo(f, "tire", kWorkPoint.at("tire")); }},
        {"AddDragWrench", [&f] { dragTo(f, "Wrench", kWorkPoint.at("Wrench")); }},
        {"LidOn", [&f] { tap(f, "lid"); }},
        {"AddDrag6", [&f] { dragTo(f, "Oil", kWorkPoint.at("Oil")); }},
        {"NextCome", [] {}},
    };
    for (const Move& m : moves) {
        const std::string after = m.after;
        runUntil(f, [&] { return called(f, step) || called(f, after); });
        if (called(f, step)) return true;
        if (!called(f, after)) return false;
        f.frames(1);  // a newly attached tool starts on the next frame
        m.act();
    }
    return runUntil(f, [&] { return called(f, step); });
}

// Moves the pointer to `at` and puts the held item exactly there on the next drag update, by
// choosing the small grab offset that the drag pattern adds to the pointer's world point there.
inline void holdItemAt(GameFixture& f, const std::string& item, Vec3 at) {
    const engine::CameraView camera = engine::mainCamera(f.world());
    Vec3 screen = camera.worldToScreen({at.x, at.y, 0});
    screen.z = 0;
    const Vec3 p = camera.screenToWorld(screen);
    Vec3 offset = at - p;
    auto exact = [](float pointer, float& off, float target) {
        for (int i = 0; i < 64 && pointer + off != target; ++i)
            off = std::nextafter(off, pointer + off < target ? INFINITY : -INFINITY);
    };
    exact(p.x, offset.x, at.x);
    exact(p.y, offset.y, at.y);
    tool(f, item)->offset = offset;
    f.move(at.x, at.y);
    f.frames(1);
}

}  // namespace level2_test

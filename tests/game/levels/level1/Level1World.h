#pragma once
// Level 1 loaded in a whole game on simulated time, with the trolley already standing and the
// five parts draggable, and the few gestures and trace readings the level's tests share.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/media/Sprite.h"
#include "tests/support/GameFixture.h"

namespace level1_test {

inline constexpr engine::Vec3 kTrolleyStands{-1.76f, -2.539f, 0};
inline constexpr engine::Vec3 kOnTheBed{-1.55f, -1.82f, 0};  // well inside the trolley's rectangle
inline const std::vector<std::string> kParts = {"P1", "P2", "P3", "P4", "P5"};

class Level1World {
public:
    explicit Level1World(bool waitForTrolley = true) {
        loaded = f.load("level1");
        if (loaded && waitForTrolley) f.runFor(1.1);  // the trolley stands and the parts have started pulsing
    }

    testing_support::GameFixture f;
    bool loaded = false;

    engine::GameObject& obj(const std::string& name) { return f.obj(name); }
    engine::Vec3 at(const std::string& name) { return obj(name).position(); }
    bool aboard(const std::string& part) { return obj(part).parent() == &obj("trolly"); }
    int order(const std::string& name) { return obj(name).get<engine::Sprite>()->order; }
    engine::Color tint(const std::string& name) { return obj(name).get<engine::Sprite>()->tint; }

    // Picks the part up at its centre, carries it onto the bed in one drag update and lets go.
    void land(const std::string& part) {
        const engine::Vec3 p = at(part);
        f.down(p.x, p.y);
        f.frames(1);
        f.move(kOnTheBed.x, kOnTheBed.y);
        f.frames(1);
        f.up(kOnTheBed.x, kOnTheBed.y);
        f.frames(1);
    }

    // Sounds, bursts and log lines from trace event `from` on, as "sound:task2",
    // "particles:Hit_05", "log:in req".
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
    std::size_t mark() { return f.trace().events.size(); }
    int plays(const std::string& sound) {
        int n = 0;
        for (auto* e : f.trace().of("sound"))
            if (e->text("name") == sound && e->text("do") == "play") ++n;
        return n;
    }
};

}  // namespace level1_test

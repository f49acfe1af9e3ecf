// Every level scene against its own camera: the places its level sends things to, as each
// level's tests/game/levels/<scene>/ScreenPlaces.json lists them. What the child must see (a
// target, a hint point, a resting place, the Next button where it comes in) lies on screen; what
// leaves (a trolley driving off, a finished tool, a vehicle at the end of its ride, a button put
// away) leaves the screen whole, with what it carries; and the object the child uses next is drawn
// in front of what the child has finished with. Every level scene in the build table that exists
// must have its table.
//
// A table (see level1's for a full one):
//   {"shown": [{"what": "...", "object": "Next", "at": [3.76, -2.18]},   the whole object there
//              {"what": "...", "object": "truck", "at": [-5.76, -1.65], "whole": false},   its centre
//              {"what": "...", "object": "P1"}],                          where the scene puts it
//    "gone":  [{"what": "...", "object": "trolly", "at": [6.4, -2.14],
//               "carrying": ["P1", "P2"], "carriedAt": [0.03, 0.21]}],  with what sits on it
//    "inFront": [{"front": "truck2", "behind": "truck"}]}
// An entry of a level that moves its camera says where the camera stands then ("camera": [x, y]).
// An object's extent is every sprite of it and of its children, as the scene sizes, scales and
// turns them; the screen is 16:9.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "game/Game.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenBox.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFirstLevelIndex = 2;

using Box = testing_support::ScreenBox;
using testing_support::extentAt;

std::string str(const Box& b) { return b.str(); }

Box viewOf(engine::World& world, const json& entry) {
    Box v = testing_support::cameraView(world);
    if (entry.contains("camera")) {
        const float dx = entry["camera"].at(0).get<float>() - (v.minX + v.maxX) / 2;
        const float dy = entry["camera"].at(1).get<float>() - (v.minY + v.maxY) / 2;
        v = {v.minX + dx, v.maxX + dx, v.minY + dy, v.maxY + dy};
    }
    return v;
}

void subtree(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
    out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) subtree(*o.child(i), out);
}

// The draw orders of everything the object and its children draw.
std::vector<int> ordersOf(engine::GameObject& object) {
    std::vector<engine::GameObject*> all;
    subtree(object, all);
    std::vector<int> out;
    for (engine::GameObject* o : all) {
        if (const auto* s = o->get<engine::Sprite>()) out.push_back(s->order);
        if (const auto* p = o->get<engine::ParticleEmitter>()) out.push_back(p->order);
    }
    return out;
}

fs::path tableOf(const std::string& scene) { return fs::path(__FILE__).parent_path() / scene / "ScreenPlaces.json"; }

engine::Vec3 point(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), 0}; }

class LevelScreenPlaces : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelScreenPlaces, ShowWhatTheChildUsesAndLetWhatLeavesLeave) {
    const std::string scene = GetParam();
    std::ifstream in(tableOf(scene));
    ASSERT_TRUE(in) << scene << " has no table of its screen places: write " << tableOf(scene).string();
    json table;
    ASSERT_NO_THROW(table = json::parse(in)) << tableOf(scene).string();

    testing_support::GameFixture f;
    ASSERT_TRUE(f.load(scene));
    auto find = [&](const json& entry, const char* key) -> engine::GameObject* {
        const std::string name = entry.at(key).get<std::string>();
        engine::GameObject* o = f.world().find(name);
        EXPECT_NE(o, nullptr) << scene << ": the table names \"" << name << "\", which the scene does not have";
        return o;
    };

    for (const json& e : table.value("shown", json::array())) {
        const std::string what = e.at("what").get<std::string>();
        engine::GameObject* o = find(e, "object");
        if (!o) continue;
        const Box view = viewOf(f.world(), e);
        const engine::Vec3 at = e.contains("at") ? point(e["at"]) : o->position();
        if (e.value("whole", true)) {
            const Box b = extentAt(*o, at);
            EXPECT_TRUE(b.inside(view)) << scene << ": " << what << ": \"" << o->name() << "\" covers " << str(b)
                                        << ", the screen only " << str(view);
        } else {
            EXPECT_TRUE((Box{at.x, at.x, at.y, at.y}.inside(view)))
                << scene << ": " << what << ": (" << at.x << ", " << at.y << ") is off the screen, " << str(view);
        }
    }

    for (const json& e : table.value("gone", json::array())) {
        const std::string what = e.at("what").get<std::string>();
        engine::GameObject* o = find(e, "object");
        if (!o) continue;
        const Box view = viewOf(f.world(), e);
        const engine::Vec3 at = e.contains("at") ? point(e["at"]) : o->position();
        Box b = extentAt(*o, at);
        for (const json& name : e.value("carrying", json::array())) {
            engine::GameObject* load = f.world().find(name.get<std::string>());
            ASSERT_NE(load, nullptr) << scene << ": " << what << ": no \"" << name.get<std::string>() << "\"";
            b.add(extentAt(*load, at + point(e.at("carriedAt"))));
        }
        EXPECT_TRUE(b.apartFrom(view)) << scene << ": " << what << ": \"" << o->name() << "\" still covers " << str(b)
                                       << ", which reaches into the screen, " << str(view);
    }

    for (const json& e : table.value("inFront", json::array())) {
        engine::GameObject* front = find(e, "front");
        engine::GameObject* behind = find(e, "behind");
        if (!front || !behind) continue;
        const auto f1 = ordersOf(*front), b1 = ordersOf(*behind);
        ASSERT_FALSE(f1.empty() || b1.empty()) << scene << ": " << e.dump();
        EXPECT_GT(*std::min_element(f1.begin(), f1.end()), *std::max_element(b1.begin(), b1.end()))
            << scene << ": \"" << front->name() << "\" must be drawn in front of all of \"" << behind->name() << "\"";
    }
}

// The level scenes of the build table that have a scene file.
std::vector<std::string> levelScenes() {
    std::vector<std::string> out;
    const std::vector<std::string> table = game::buildTable();
    for (std::size_t i = kFirstLevelIndex; i < table.size(); ++i)
        if (fs::exists(fs::path(LP_ASSETS_DIR) / "scenes" / (table[i] + ".json"))) out.push_back(table[i]);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScreenPlaces, ::testing::ValuesIn(levelScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace

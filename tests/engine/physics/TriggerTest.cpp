// Trigger entries: reported once to both sides when two enabled volumes begin to overlap, and
// delivered after the pass so a handler may disable volumes or destroy objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

struct Zone : Component {
    static constexpr const char* kTypeName = "Zone";
    std::vector<std::string>* log = nullptr;
    bool destroyOther = false;
    void triggerEnter(GameObject& other) override {
        log->push_back(object().name() + "<" + other.name());
        if (destroyOther) world().destroy(other);
    }
};

struct TriggerTest : ::testing::Test {
    ComponentRegistry registry;
    Engine engine{registry};
    World& world = engine.world();
    std::vector<std::string> log;
    GameObject& box(const std::string& name, Vec3 at, bool trigger) {
        auto& o = world.createObject(name);
        o.setPosition(at);
        auto& v = o.add<BoxVolume>();
        v.isTrigger = trigger;
        o.addComponent<Zone>().log = &log;
        return o;
    }
    void frame() { world.frame(1.0 / 60); }
};

TEST_F(TriggerTest, EntryIsReportedOnceToBothSides) {
    box("zone", {0, 0, 0}, true);
    auto& tool = box("tool", {3, 0, 0}, false);
    frame();
    tool.setPosition({0.5f, 0, 0});
    frame();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"zone<tool", "tool<zone"}));
    tool.setPosition({3, 0, 0});  // leaving and coming back is a new entry
    frame();
    tool.setPosition({0, 0, 0});
    frame();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, ADisabledComponentHearsNoEntry) {
    auto& zone = box("zone", {0, 0, 0}, true);
    auto& tool = box("tool", {3, 0, 0}, false);
    frame();
    zone.getComponent<Zone>()->setEnabled(false);
    tool.setPosition({0.5f, 0, 0});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"tool<zone"}));
}

TEST_F(TriggerTest, DisabledVolumesTouchingEdgesAndTwoSolidVolumesGiveNoEntry) {
    auto& zone = box("zone", {0, 0, 0}, true);
    zone.get<BoxVolume>()->enabled = false;
    box("a", {0.2f, 0, 0}, false);
    box("b", {0.4f, 0, 0}, false);  // a and b overlap, but neither is a trigger
    frame();
    EXPECT_TRUE(log.empty());
    zone.get<BoxVolume>()->enabled = true;
    zone.setPosition({-0.8f, 0, 0});  // its right edge touches a's left edge exactly
    box("c", {-1.0f, 0, 5}, false);  // overlaps in x and y, far in z
    frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, AHandlerThatDestroysTheOtherObjectIsSafe) {
    auto& zone = box("zone", {0, 0, 0}, true);
    zone.getComponent<Zone>()->destroyOther = true;
    box("seed", {0.1f, 0, 0}, false);
    box("seed2", {-0.1f, 0, 0}, false);
    frame();
    frame();
    EXPECT_EQ(world.find("seed"), nullptr);
    EXPECT_EQ(world.find("seed2"), nullptr);
    // seed's own handler is not called after the zone destroyed it
    EXPECT_EQ(std::count(log.begin(), log.end(), "seed<zone"), 0);
}

}  // namespace

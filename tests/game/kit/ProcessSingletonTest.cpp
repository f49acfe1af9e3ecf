// One copy for the process: the first stays across loads, later ones go, and a world that goes
// takes only its own copy with it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Engine.h"
#include "game/kit/ProcessSingleton.h"

namespace {

struct OnlyOne : game::ProcessSingleton<OnlyOne> {
    static constexpr const char* kTypeName = "OnlyOne";
};

struct OneGame {
    engine::ComponentRegistry registry;
    engine::Engine engine{registry};
    engine::World& world = engine.world();
    OnlyOne& copy(const char* name) { return world.createObject(name).addComponent<OnlyOne>(); }
};

TEST(ProcessSingleton, TheFirstCopyIsKeptAcrossLoadsAndALaterOneDestroysItsObject) {
    {
        OneGame g;
        OnlyOne& first = g.copy("first");
        EXPECT_EQ(OnlyOne::instance, &first);
        EXPECT_TRUE(first.object().persistent());
        OnlyOne& second = g.copy("second");
        EXPECT_TRUE(second.object().destroyed());
        EXPECT_FALSE(second.object().persistent());
        g.world.frame(1.0 / 60);  // the second is freed; the first is not forgotten
        EXPECT_EQ(OnlyOne::instance, &first);
        EXPECT_EQ(g.world.find("second"), nullptr);
    }
    EXPECT_EQ(OnlyOne::instance, nullptr) << "a gone world leaves no copy behind";
}

// A new game in the same process forgets the copy; the old world, gone later, must not take the
// new game's copy with it.
TEST(ProcessSingleton, AnOldWorldGoneAfterANewGameBeganLeavesTheNewCopyAlone) {
    auto old = std::make_unique<OneGame>();
    old->copy("old");
    OnlyOne::instance = nullptr;
    OneGame now;
    OnlyOne& kept = now.copy("new");
    ASSERT_EQ(OnlyOne::instance, &kept);
    old.reset();
    EXPECT_EQ(OnlyOne::instance, &kept);
}

}  // namespace

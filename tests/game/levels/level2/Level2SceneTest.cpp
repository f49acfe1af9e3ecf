// The mower level's scene: what it holds when it starts, where the placed items end up, and a
// scene that lacks an object the level needs.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/media/Buttons.h"
#include "engine/media/Camera.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/Game.h"
#include "tests/support/SceneFiles.h"
#include "tests/game/levels/level2/Level2Fixture.h"

namespace level2_test {
namespace {

// Checks the mower scene before any play. The first two tests load it through the Level2 fixture
// and read alphas, sprite edges, button states and placing offsets; the last parses the scene's
// text directly, first whole and then with one object taken out at a time. The fixture tests stop
// at once when loading failed, because everything after that reads objects by name.
std::string sceneText() { return testing_support::sceneFileText("level2"); }

using testing_support::withoutObject;

TEST(Level2Scene, StartsWithTheDirtOnTheItemsOffScreenAndOnlyNextEnabled) {
    Level2 f;
    ASSERT_TRUE(f.loaded);
    f.frames(1);
    for (const char* dirt : {"mud", "spot", "spot2", "dust"}) EXPECT_EQ(f.alpha(dirt), 1.f) << dirt;
    EXPECT_EQ(f.alpha("buble"), 0.f);
    EXPECT_EQ(f.alpha("Arrow"), 0.f);
    EXPECT_EQ(f.alpha("Arrow1"), 0.f);
    const float right = engine::mainCamera(f.world()).halfWidth();
    for (const char* item : {"welder", "shower", "Towel", "tire", "Wrench", "Oil", "Next"}) {
        const auto& s = *f.obj(item).get<engine::Sprite>();
        // The left edge is the position less half the sprite's width, so not even a part of the
        // item may show. The comparison with halfWidth alone takes the camera to be centred on x =
        // 0.
        EXPECT_GT(f.obj(item).position().x - s.size.x / 2, right) << item << " should wait off screen";
    }
    for (const char* button : {"btn1", "btn2", "btn3", "lid"})
        EXPECT_FALSE(f.obj(button).get<engine::Button>()->enabled) << button;
    EXPECT_TRUE(f.obj("Next").get<engine::Button>()->enabled);
}

TEST(Level2Scene, PlacedItemsSitOnTheMower) {
    Level2 f;
    ASSERT_TRUE(f.loaded);
    engine::GameObject& mower = f.obj("mower");
    const Vec3 m = mower.position();
    const Vec3 size = mower.get<engine::Sprite>()->size;
    struct Place {
        const char* item;
        Vec3 local;
    };
    for (const Place& p : {Place{"part", {0.9f, -2.07f}}, Place{"welder", {1.725f, -2.128f}}, Place{"tire", {1.711f, -2.56f}},
                           Place{"Wrench", {1.827f, -2.586f}}, Place{"Oil", {-1.06f, -0.96f}}}) {
        engine::GameObject* parent = f.obj(p.item).parent();
        ASSERT_NE(parent, nullptr) << p.item;
        // The offset is added as it stands, so the sum is the item's world place only under a
        // parent that is neither turned nor scaled.
        const Vec3 w = parent->position() + p.local;
        EXPECT_LT(std::abs(w.x - m.x), size.x / 2) << p.item;
        EXPECT_LT(std::abs(w.y - m.y), size.y / 2) << p.item;
    }
}

TEST(Level2Scene, LacksNoObjectTheLevelNeedsAndRefusesAnyMissingOne) {
    engine::ComponentRegistry registry;
    game::registerGameComponents(registry);
    const std::string text = sceneText();
    const auto scene = engine::parseScene(text, "scenes/level2.json", registry);
    EXPECT_TRUE(scene) << scene.errors().front();

    for (const char* name : {"pathW", "buble", "scrubS", "Arrow1", "Hit_03", "lid"}) {
        // The removal starts from the whole text each time, so the names do not add up from one
        // round to the next.
        const auto without = engine::parseScene(withoutObject(text, name), "scenes/level2.json", registry);
        EXPECT_FALSE(without) << name;
        const auto& missing = without.errors();
        // This stops the test before front() below could read an empty list.
        ASSERT_FALSE(missing.empty()) << name;
        const std::string line = std::string("scenes/level2.json: object \"") + name + "\" needed by Scene2 is missing";
        // The line may stand anywhere in the list, so other errors caused by the same removal do
        // no harm.
        EXPECT_NE(std::find(missing.begin(), missing.end(), line), missing.end()) << missing.front();
    }
}

}  // namespace
}  // namespace level2_test

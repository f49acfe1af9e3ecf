// The scrollers: Done_BGScroller's wrapped slide, ScrollScript in its own axes and bgScrollling
// on a shared material.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/Material.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "game/decor/Scrollers.h"
#include "tests/game/decor/DecorFixture.h"

using decor_test::DecorScene;

namespace {

TEST(Done_BGScroller, SlidesLeftByTheFlooredRemainderOfTimeTimesSpeedInOneTile) {
    struct Case {
        float speed, tile;
        double at;
        float x;  // where it is, having started at x = 2
    };
    const Case cases[] = {
        {1, 4, 1, 1},         {1, 4, 3.5, -1.5},   {1, 4, 4.25, 1.75}, {1, 4, 5, 1},
        {2.5f, 10, 3, -5.5f}, {0.5f, 3, 7, 1.5f},
        // A negative speed: the floored remainder stays in [0, tile), so it slides right... from
        // one tile to the left of where it started, never past it.
        {-1, 4, 1, -1},       {-1, 4, 3, -3 + 4},
    };
    for (const Case& c : cases) {
        DecorScene s(R"({"name": "band", "position": [2, 1, 3], "components": [{"type": "Done_BGScroller",
                          "fields": {"scrollSpeed": )" + std::to_string(c.speed) + R"(, "tileSizeZ": )" +
                     std::to_string(c.tile) + "}}]}");
        s.frames(1);
        EXPECT_EQ(s.obj("band").getComponent<game::Done_BGScroller>()->startPosition, (engine::Vec3{2, 1, 3}));
        s.runTo(c.at);
        const auto p = s.obj("band").position();
        EXPECT_NEAR(p.x, c.x, 1e-3) << "speed " << c.speed << ", tile " << c.tile << ", at " << c.at;
        EXPECT_FLOAT_EQ(p.y, 1);
        EXPECT_FLOAT_EQ(p.z, 3);
    }
}

TEST(Done_BGScroller, JumpsBackByExactlyOneTile) {
    DecorScene s(R"({"name": "band", "components": [{"type": "Done_BGScroller", "fields": {"scrollSpeed": 6, "tileSizeZ": 1.5}}]})");
    s.frames(1);
    float lowest = 0, before = 0;
    int jumps = 0;
    for (int i = 0; i < 590; ++i) {
        before = s.obj("band").position().x;
        s.frames(1);
        const float now = s.obj("band").position().x;
        lowest = std::min(lowest, now);
        if (now > before) {
            ++jumps;
            // One frame at 6 units a second goes 0.1 left; the jump brings it 1.5 back.
            EXPECT_NEAR(now - before, 1.5f - 0.1f, 1e-3);
        }
    }
    EXPECT_EQ(jumps, 39);  // 9.83 s of 6 units a second, in tiles of 1.5
    EXPECT_GE(lowest, -1.5f);
}

TEST(Done_BGScroller, ATileThatIsNotAboveZeroIsAFaultAndNothingMoves) {
    DecorScene s(R"({"name": "band", "position": [2, 0, 0], "components": [{"type": "Done_BGScroller", "fields": {"scrollSpeed": 1, "tileSizeZ": 0}}]})");
    s.frames(30);
    EXPECT_EQ(s.world().faultCount(), 1);
    EXPECT_EQ(s.obj("band").position(), (engine::Vec3{2, 0, 0}));
}

TEST(ScrollScript, MovesBySpeedTimesDirectionInItsOwnAxes) {
    struct Case {
        std::string fields;
        float angle;
        engine::Vec3 afterOneSecond;
    };
    const Case cases[] = {
        {"{}", 0, {-3, 0}},                                             // the defaults: 3 a second left
        {"{}", 90, {0, -3}},                                            // its left is down
        {R"({"speed": [2, 1], "direction": [1, -1]})", 0, {2, -1}},
        {R"({"speed": [2, 1], "direction": [1, -1]})", 180, {-2, 1}},
    };
    for (const Case& c : cases) {
        DecorScene s(R"({"name": "cloud", "position": [1, 1, 4], "rotation": [0, 0, )" + std::to_string(c.angle) +
                     R"(], "components": [{"type": "ScrollScript", "fields": )" + c.fields + "}]}");
        s.frames(1);  // the first frame moves it by its frame time too
        s.runTo(1 - 1.0 / 60);
        const auto p = s.obj("cloud").position();
        EXPECT_NEAR(p.x, 1 + c.afterOneSecond.x, 1e-3) << c.fields << " at " << c.angle;
        EXPECT_NEAR(p.y, 1 + c.afterOneSecond.y, 1e-3) << c.fields << " at " << c.angle;
        EXPECT_FLOAT_EQ(p.z, 4);
    }
}

// A backdrop sharing the material "testClouds" with a second sprite, and the two emitters.
const char* kBackdrop = R"(
  {"name": "sky", "sprite": {"art": "sky", "material": "testClouds"},
   "components": [{"type": "bgScrollling", "fields": {"speed": 0.25}}]},
  {"name": "sky2", "sprite": {"art": "sky", "material": "testClouds"}},
  {"name": "collision", "particles": {"order": 3, "loop": true}},
  {"name": "partical1", "particles": {"order": 7, "loop": true}})";

TEST(bgScrollling, ScrollsTheSharedMaterialByGameTimeAndStartsItsTwoEmittersAtOrder50) {
    DecorScene s(kBackdrop);
    auto material = s.obj("sky").get<engine::Sprite>()->material;
    ASSERT_TRUE(material);
    EXPECT_EQ(material, s.obj("sky2").get<engine::Sprite>()->material);
    material->offset = {0.3f, 0.1f};
    s.frames(1);
    for (const char* name : {"collision", "partical1"}) {
        auto* e = s.obj(name).get<engine::ParticleEmitter>();
        EXPECT_EQ(e->order, 50) << name;
        EXPECT_TRUE(e->isPlaying()) << name;
    }
    EXPECT_EQ(s.read().effects(0), (std::vector<std::string>{"particles:collision", "particles:partical1"}));
    EXPECT_EQ(s.obj("sky").getComponent<game::bgScrollling>()->savedOffset, (engine::Vec2{0.3f, 0.1f}));
    const auto mark = s.read().mark();
    s.runTo(5.5);  // 5.5 s at a quarter of a width a second: 1.375, so 0.375
    EXPECT_NEAR(material->offset.x, 0.375f, 1e-4);
    EXPECT_EQ(material->offset.y, 0);
    const auto lines = s.read().logSince(mark);
    EXPECT_EQ(lines.size(), 330u);  // one a frame
    EXPECT_EQ(lines.back(), "X1 :0.375");
}

TEST(bgScrollling, LeavesTheMaterialAsItFoundItWhenItStopsAndResumesFromGameTime) {
    struct Case {
        const char* how;
        std::function<void(DecorScene&, bool)> set;  // false: stop it, true: let it go again
    };
    const Case cases[] = {
        {"disabled", [](DecorScene& s, bool on) { s.obj("sky").getComponent<game::bgScrollling>()->setEnabled(on); }},
        {"object deactivated", [](DecorScene& s, bool on) { s.obj("sky").setActive(on); }},
    };
    for (const Case& c : cases) {
        DecorScene s(kBackdrop);
        auto material = s.obj("sky").get<engine::Sprite>()->material;
        material->offset = {0.3f, 0.1f};
        s.frames(1);
        s.runTo(2);
        EXPECT_NEAR(material->offset.x, 0.5f, 1e-4) << c.how;
        c.set(s, false);
        EXPECT_EQ(material->offset, (engine::Vec2{0.3f, 0.1f})) << c.how;
        s.runTo(3);
        EXPECT_EQ(material->offset, (engine::Vec2{0.3f, 0.1f})) << c.how;
        c.set(s, true);
        s.frames(1);
        EXPECT_NEAR(material->offset.x, engine::wrapUnit(static_cast<float>(s.world().time()) * 0.25f), 1e-4) << c.how;
    }
    // Destroyed (as when its scene ends), it puts the offset back too.
    DecorScene s(kBackdrop);
    auto material = s.obj("sky").get<engine::Sprite>()->material;
    s.runTo(1);
    EXPECT_NE(material->offset.x, 0);
    s.world().destroy(s.obj("sky"));
    EXPECT_EQ(material->offset, (engine::Vec2{0, 0}));
}

TEST(bgScrollling, ASpriteWithoutAMaterialIsAFaultAndTheEmittersStillStart) {
    DecorScene s(R"({"name": "sky", "sprite": {"art": "sky"}, "components": [{"type": "bgScrollling", "fields": {"speed": 1}}]},
                    {"name": "collision", "particles": {}}, {"name": "partical1", "particles": {}})");
    s.frames(10);
    EXPECT_EQ(s.world().faultCount(), 1);
    EXPECT_TRUE(s.world().log().contains("bgScrollling on \"sky\": its sprite or mesh names no material to scroll"));
    EXPECT_TRUE(s.obj("collision").get<engine::ParticleEmitter>()->isPlaying() ||
                s.read().count("particles", {{"name", "collision"}}) == 1);
}

}  // namespace

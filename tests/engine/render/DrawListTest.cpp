// Which things a frame draws, in which order, and where: the renderer's list built from the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/Caption.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "engine/media/UiImage.h"
#include "engine/render/DrawList.h"

using engine::DrawItem;
using engine::GameObject;
using engine::Vec3;

namespace {

// Each test fills its own fresh world, asks engine::buildDrawList for the list and compares what
// comes back, so scene order here is the order in which the test created its objects. Sprites
// share one name between object and art, which lets the order tests read the list as names and the
// placement tests pick out single entries. The list is built anew at each request, so the world
// must be fully set up first.
struct DrawListTest : ::testing::Test {
    engine::World world;
    GameObject& sprite(const std::string& name, int order, Vec3 pos = {}, engine::Color tint = {1, 1, 1, 1}) {
        GameObject& o = world.createObject(name);
        o.setLocalPosition(pos);
        auto& s = o.add<engine::Sprite>();
        s.art = name;
        s.order = order;
        s.tint = tint;
        return o;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (auto& d : engine::buildDrawList(world)) out.push_back(d.object->name());
        return out;
    }
    const DrawItem& item(const std::string& name) {
        // Static, so that the returned reference outlives the call. The next call replaces the
        // contents, so a test that needs two items copies the first.
        static std::vector<DrawItem> keep;
        keep = engine::buildDrawList(world);
        for (auto& d : keep)
            if (d.object->name() == name) return d;
        throw std::runtime_error("not drawn: " + name);
    }
};

TEST_F(DrawListTest, OrderThenFartherFirstThenSceneOrder) {
    // Order wins over depth: "bottom" has the nearest z, -5, yet comes first with order -2. Among
    // the four of order 5, z 3 precedes 0 and 0 precedes -1; "first" and "second" tie on both, so
    // creation order decides.
    sprite("top", 10);
    sprite("near", 5, {0, 0, -1});
    sprite("far", 5, {0, 0, 3});
    sprite("first", 5, {0, 0, 0});
    sprite("second", 5, {0, 0, 0});
    sprite("bottom", -2, {0, 0, -5});
    EXPECT_EQ(names(), (std::vector<std::string>{"bottom", "far", "first", "second", "near", "top"}));
}

TEST_F(DrawListTest, HiddenThingsAreNotDrawn) {
    sprite("shown", 0);
    sprite("clear", 0, {}, {1, 1, 1, 0});
    sprite("black clear", 0, {}, {0, 0, 0, 0});
    GameObject& parent = world.createObject("parent");
    // Its own active flag stays on; the parent's alone must hide it.
    sprite("child of inactive", 0).setParent(&parent);
    parent.setActive(false);
    sprite("inactive", 0).setActive(false);
    auto& img = world.createObject("image off").add<engine::UiImage>();
    img.art = "image off";
    img.enabled = false;
    auto& empty = world.createObject("empty bar").add<engine::UiImage>();
    empty.art = "empty bar";
    empty.fill = 0;
    world.createObject("no parts");
    auto& waiting = world.createObject("waits for its picture").add<engine::UiImage>();
    waiting.enabled = false;  // no art: a picture made at run time comes later
    EXPECT_EQ(names(), (std::vector<std::string>{"shown"}));
    // Readying a scene's pictures ahead takes what shows only later as well, if it has a picture.
    std::vector<std::string> ahead;
    // "parent" and "no parts" are absent even here, since they carry nothing to draw.
    for (auto& d : engine::buildDrawList(world, engine::Hidden::Included)) ahead.push_back(d.object->name());
    EXPECT_EQ(ahead, (std::vector<std::string>{"shown", "clear", "black clear", "child of inactive", "inactive",
                                                "image off", "empty bar"}));
}

TEST_F(DrawListTest, PlacementGoesThroughEveryParent) {
    GameObject& root = world.createObject("root");
    root.setLocalPosition({2, 1, 0});
    root.setLocalEulerAngles({0, 0, 90});
    root.setLocalScale({2, 2, 1});
    GameObject& mid = world.createObject("mid");
    mid.setParent(&root, false);
    mid.setLocalPosition({1, 0, 0});
    mid.setLocalEulerAngles({0, 0, 30});
    mid.setLocalScale({1, 0.5f, 1});
    GameObject& leaf = sprite("leaf", 0);
    // The leaf's own turn is not set after this, so the 120 degrees expected below need it to stay
    // zero under its new parent.
    leaf.setParent(&mid, false);
    leaf.setLocalPosition({0, 0, 0});
    leaf.setLocalScale({3, 1, 1});

    const DrawItem& d = item("leaf");
    EXPECT_NEAR(d.center.x, 2.f, 1e-4);  // (1, 0) turned by 90 and doubled lands at (0, 2) from the root
    EXPECT_NEAR(d.center.y, 3.f, 1e-4);
    EXPECT_NEAR(d.angle, 120.f, 1e-3);
    // Scales multiply down the chain: 2 * 1 * 3 across and 2 * 0.5 * 1 up. The root scales x and y
    // alike, so the turn of 30 below it brings no shear.
    EXPECT_NEAR(d.scaleX, 6.f, 1e-4);
    EXPECT_NEAR(d.scaleY, 1.f, 1e-4);
}

TEST_F(DrawListTest, HalfTurnAboutYAndFlipXMirror) {
    GameObject& turned = sprite("turned", 0);
    turned.setLocalEulerAngles({0, 180, 0});
    auto& flipped = sprite("flipped", 0);
    flipped.get<engine::Sprite>()->flipX = true;

    const DrawItem t = item("turned");
    // Drawn turned by 180 and upside down, which is the same picture as mirrored left to right.
    const float c = std::cos(t.angle * engine::kDegToRad);
    // With the angle at 180 the cosine is -1, so scales of 1 and -1 give -1 across and 1 up. An
    // angle of 0 with scaleX -1 would pass as well.
    EXPECT_NEAR(c * t.scaleX, -1.f, 1e-4);
    EXPECT_NEAR(c * t.scaleY, 1.f, 1e-4);
    const DrawItem f = item("flipped");
    EXPECT_FLOAT_EQ(f.scaleX, -1.f);
    EXPECT_FLOAT_EQ(f.scaleY, 1.f);
}

TEST_F(DrawListTest, EveryKindOfPartWithItsOwnOrder) {
    GameObject& bar = world.createObject("bar");
    auto& img = bar.add<engine::UiImage>();
    img.art = "loading_bar";
    img.fill = 0.25f;
    img.size = {4, 0.5f, 0};
    img.order = 100;
    GameObject& sparks = world.createObject("sparks");
    sparks.add<engine::ParticleEmitter>().order = 50;
    GameObject& label = world.createObject("label");
    auto& cap = label.add<engine::Caption>();
    cap.text = "Hello";
    cap.size = 0.7f;
    cap.order = 200;
    sprite("back", 0);

    auto list = engine::buildDrawList(world);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(list[1].kind, DrawItem::Kind::Particles);
    EXPECT_EQ(list[2].kind, DrawItem::Kind::UiImage);
    EXPECT_FLOAT_EQ(list[2].fill, 0.25f);
    // The fill travels beside the width and does not shorten it: 4 stays 4, not 1.
    EXPECT_FLOAT_EQ(list[2].width, 4.f);
    EXPECT_EQ(list[3].kind, DrawItem::Kind::Caption);
    EXPECT_EQ(*list[3].name, "Hello");
    EXPECT_FLOAT_EQ(list[3].height, 0.7f);
}

}  // namespace

// Where the 16:9 view goes on outputs of every shape, beside what must stay clear of it, and what
// is drawn around it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenLayout.h"

namespace {

using engine::OutputRect;

float area(const OutputRect& r) { return r.w * r.h; }

TEST(ScreenLayout, TheViewStaysWholeAndCentredAndTheBarsTakeTheRest) {
    struct Case {
        float w, h;
        float scale;      // of the view
        float pageW, pageH;
    } cases[] = {
        {1280, 720, 1, 1280, 720},
        {1024, 768, 0.8f, 1280, 960},          // 4:3: more of the scene above and below
        {1280, 800, 1, 1280, 800},              // 16:10
        {1920, 1080, 1.5f, 1280, 720},
        {2340, 1080, 1.5f, 1560, 720},          // 19.5:9: more at the sides
        {2520, 1080, 1.5f, 1680, 720},          // 21:9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        const engine::ScreenLayout l = engine::layOutScreen(c.w, c.h);
        EXPECT_FLOAT_EQ(l.view.scale, c.scale);
        EXPECT_FLOAT_EQ(l.view.width / l.view.height, 16.f / 9.f);
        EXPECT_FLOAT_EQ(l.view.x * 2 + l.view.width, c.w);
        EXPECT_FLOAT_EQ(l.view.y * 2 + l.view.height, c.h);
        EXPECT_FLOAT_EQ(l.page().width, c.pageW);
        EXPECT_FLOAT_EQ(l.page().height, c.pageH);
        float bars = 0;
        const auto around = engine::barsAround(l.view, c.w, c.h);
        for (const OutputRect& b : around) {
            bars += area(b);
            EXPECT_FALSE(b.overlaps({l.view.x, l.view.y, l.view.width, l.view.height}));
        }
        EXPECT_NEAR(bars + std::round(l.view.width) * std::round(l.view.height), c.w * c.h, 1);
        if (c.w * 9 == c.h * 16) {
            EXPECT_TRUE(around.empty());
        }
    }
}

TEST(ScreenLayout, TheViewGoesBesideWhatIsInItsWayAtTheLargestScaleThatFits) {
    struct Case {
        const char* name;
        float w, h;
        std::vector<OutputRect> blocked;
        engine::SafeInsets safe;
        float scale;
    } cases[] = {
        // A bottom banner on 16:9 leaves 639 pixels above it: the view shrinks to that height.
        {"16:9, banner at the bottom", 1280, 720, {{400, 639, 480, 75}}, {}, 639.f / 720.f},
        // On 4:3 the view had room above and below: the banner costs it nothing.
        {"4:3, banner at the bottom", 1024, 768, {{320, 703, 384, 60}}, {}, 0.8f},
        // The medium rectangle at the bottom left: the view goes to its right, full height there.
        {"16:9, medium rectangle bottom left", 1280, 720, {{6, 339, 450, 375}}, {}, 824.f / 1280.f},
        // Insets of a notch and rounded corners keep the view inside the safe area.
        {"19.5:9 phone with a notch", 2340, 1080, {}, {132, 0, 132, 63}, 1017.f / 720.f},
        {"the banner and the insets together", 2340, 1080, {{810, 960, 720, 112}}, {132, 0, 132, 0}, 960.f / 720.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::ScreenLayout l = engine::layOutBeside(engine::layOutScreen(c.w, c.h, c.safe), c.blocked, c.safe);
        const OutputRect view{l.view.x, l.view.y, l.view.width, l.view.height};
        EXPECT_NEAR(l.view.scale, c.scale, 1e-4);
        for (const OutputRect& b : c.blocked) EXPECT_FALSE(view.overlaps(b));
        EXPECT_GE(view.x, c.safe.left - 1e-3);
        EXPECT_GE(view.y, c.safe.top - 1e-3);
        EXPECT_LE(view.x + view.w, c.w - c.safe.right + 1e-3);
        EXPECT_LE(view.y + view.h, c.h - c.safe.bottom + 1e-3);
    }
}

TEST(ScreenLayout, AroundTheViewOnlyTheBackdropRunsOnToTheEdges) {
    engine::World world;
    auto& sky = world.createObject("sky");
    sky.setTag(engine::kBackdropTag);
    auto& soil = world.createObject("soil");
    soil.setTag(engine::kBleedTag);
    soil.setPosition({0, -4.5f, 0});
    auto& truck = world.createObject("truck");  // waiting out of sight, at x 8
    truck.setPosition({8, 0, 0});
    std::vector<engine::DrawItem> list;
    for (engine::GameObject* o : {&sky, &soil, &truck}) {
        engine::DrawItem d;
        d.object = o;
        d.center = o->position();
        d.width = 10.8f;
        d.height = 3;
        list.push_back(d);
    }
    const engine::ScreenLayout l = engine::layOutScreen(2520, 1080);  // 21:9: 14 units wide
    const engine::PixelMapping m{engine::CameraView{{0, 0, -10}, 3, {}}, l.view};
    const auto in = engine::inView(list);
    ASSERT_EQ(in.size(), 2u);
    EXPECT_EQ(in[0].object, &sky);
    EXPECT_EQ(in[1].object, &truck);
    const auto around = engine::aroundView(list, m, 2520);
    float left = 1e9f, right = -1e9f;
    int skies = 0, soils = 0;
    for (const auto& d : around) {
        EXPECT_NE(d.object, &truck);
        if (d.object == &sky) ++skies;
        if (d.object == &soil) ++soils;
        left = std::min(left, m.toOutput({d.center.x - d.width / 2, 0, 0}).x);
        right = std::max(right, m.toOutput({d.center.x + d.width / 2, 0, 0}).x);
    }
    EXPECT_EQ(skies, 3) << "one on each side of the view's own";
    EXPECT_EQ(soils, 3);
    EXPECT_LE(left, 0);
    EXPECT_GE(right, 2520);
}

}  // namespace

// What the desktop draws: every scene shows something, every picture it names has a file, and
// tints, draw order, fill and placement reach the pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/media/Camera.h"
#include "engine/media/Caption.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/ParticleLook.h"
#include "engine/media/Path.h"
#include "engine/media/Sprite.h"
#include "engine/media/Picture.h"
#include "engine/media/UiImage.h"
#include "engine/scenefile/SceneLoader.h"
#include "tests/engine/backend/sdl/SdlGame.h"
#include "tests/support/SceneFiles.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> sceneNames() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(engine::defaultAssetsDir() + "/scenes"))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Render, EverySceneDrawsAFrameWithEveryPictureItNames) {
    const auto scenes = sceneNames();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        sdltest::SdlGame g;
        ASSERT_TRUE(g.backend);
        ASSERT_TRUE(g.game.load(scene));
        g.frames(30);
        const sdltest::Frame f = g.draw();
        ASSERT_EQ(f.width, 1280);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < f.height; y += 8)
            for (int x = 0; x < f.width; x += 8) colours.insert(f.rgb(x, y));
        EXPECT_GT(colours.size(), 20u) << "the frame is nearly blank";
        EXPECT_GT(g.backend->renderView().itemsDrawn(), 1u);
        for (engine::GameObject* o : g.world().objects()) {
            std::string art;
            if (auto* s = o->get<engine::Sprite>()) art = s->art;
            else if (auto* i = o->get<engine::UiImage>()) art = i->art;
            else if (auto* m = o->get<engine::MeshFilter>(); m && m->material) art = m->material->art;
            if (!art.empty()) {
                EXPECT_TRUE(g.backend->art().hasFile(art)) << "object " << o->name() << ": art " << art;
            }
        }
    }
}

TEST(Render, TheBackdropChangesNoPixel) {
    // Levels played by the simulated child: trucks drive, wheels turn, mud and smoke fly while the
    // sky and the field hold still; the storm's grass and sky fade while rain and lightning fall.
    // And the decorations: clouds scroll on their material, hills slide, the knob turns beside two
    // still balls. Each frame is drawn as usual, then drawn again in full.
    for (auto [scene, frames] : {std::pair{"level3", 900}, {"level4", 900}, {"decorations", 240}}) {
        SCOPED_TRACE(scene);
        sdltest::SdlGame g;
        ASSERT_TRUE(g.backend);
        ASSERT_TRUE(g.game.load(scene));
        if (std::string(scene) == "decorations") {
            // Blinking in the middle of the still things keeps the backdrop from settling; without
            // it the balls go into the backdrop.
            for (engine::GameObject* o : g.world().objects())
                for (auto& c : o->components())
                    if (c->typeName() == "BlinkEffect" || c->typeName() == "ReadyEffect") o->removeComponent(*c);
        }
        g.autoplay();
        std::size_t fromBackdrop = 0;
        for (int frame = 1; frame <= frames; ++frame) {
            g.frames(1);
            if (frame % 30 != 0 && frame > 3) {
                g.backend->draw();  // keep the backdrop's own rhythm of frames
                continue;
            }
            const sdltest::Frame usual = g.draw();
            fromBackdrop += g.backend->renderView().itemsFromBackdrop();
            g.backend->frameRenderer().setBackdrop(false);
            const sdltest::Frame full = g.draw();
            g.backend->frameRenderer().setBackdrop(true);
            std::size_t differ = 0;
            for (std::size_t i = 0; i < usual.argb.size(); ++i) differ += (usual.argb[i] & 0xffffffu) != (full.argb[i] & 0xffffffu);
            ASSERT_EQ(differ, 0u) << "frame " << frame << " (" << g.world().sceneName() << ")";
        }
        EXPECT_GT(fromBackdrop, static_cast<std::size_t>(frames / 15)) << "the backdrop was hardly used";
    }
}

// A tiny world of flat-coloured squares, drawn from a folder of our own.
struct Squares : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("lp_render_" + std::to_string(::getpid()));
    std::unique_ptr<sdltest::SdlGame> g;

    void SetUp() override {
        fs::create_directories(dir / "art");
        std::ofstream(dir / "art" / "glass.svg")  // half see-through white
            << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10' width='10' height='10' preserveAspectRatio='none'>"
            << "<rect width='10' height='10' fill='#ffffff' fill-opacity='0.5'/></svg>";
        for (auto [name, colour] : {std::pair{"red", "#ff0000"}, {"blue", "#0000ff"}, {"white", "#ffffff"}}) {
            std::ofstream(dir / "art" / (std::string(name) + ".svg"))
                << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10' width='10' height='10' preserveAspectRatio='none'>"
                << "<rect width='10' height='10' fill='" << colour << "'/></svg>";
        }
        // Red on the left and blue on the right; red on top and blue below.
        std::ofstream(dir / "art" / "halves.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10' width='10' height='10' preserveAspectRatio='none'>"
            << "<rect width='5' height='10' fill='#ff0000'/><rect x='5' width='5' height='10' fill='#0000ff'/></svg>";
        std::ofstream(dir / "art" / "bands.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10' width='10' height='10' preserveAspectRatio='none'>"
            << "<rect width='10' height='5' fill='#ff0000'/><rect y='5' width='10' height='5' fill='#0000ff'/></svg>";
        auto o = sdltest::SdlGame::defaults();
        o.assetsDir = dir.string();
        g = std::make_unique<sdltest::SdlGame>(o);
        auto& cam = g->world().createObject("Main Camera");
        cam.setLocalPosition({0, 0, -10});
        cam.add<engine::Camera>().background = {0, 0, 0, 1};
    }
    void TearDown() override {
        g.reset();
        fs::remove_all(dir);
    }
    engine::GameObject& square(const std::string& name, const std::string& art, int order, engine::Vec3 pos = {}) {
        auto& o = g->world().createObject(name);
        o.setLocalPosition(pos);
        auto& s = o.add<engine::Sprite>();
        s.art = art;
        s.size = {2, 2, 0};
        s.order = order;
        return o;
    }
    // The pixel at a world point.
    std::uint32_t at(const sdltest::Frame& f, float x, float y) {
        const engine::Vec3 s = engine::mainCamera(g->world()).worldToScreen({x, y, 0});
        return f.rgb(static_cast<int>(s.x), static_cast<int>(720 - s.y));
    }
};

TEST_F(Squares, DrawOrderDecidesWhatCoversWhat) {
    auto& red = square("red", "red", 1);
    auto& blue = square("blue", "blue", 2, {0, 0, 5});  // farther, but a higher order
    g->frames(1);
    EXPECT_EQ(at(g->draw(), 0, 0), 0x0000ffu);
    red.get<engine::Sprite>()->order = 3;
    EXPECT_EQ(at(g->draw(), 0, 0), 0xff0000u);
    // Same order: the nearer one covers the farther one, whatever the scene order.
    red.get<engine::Sprite>()->order = 2;
    EXPECT_EQ(at(g->draw(), 0, 0), 0xff0000u);
    blue.setLocalPosition({0, 0, -1});
    EXPECT_EQ(at(g->draw(), 0, 0), 0x0000ffu);
}

TEST_F(Squares, TintColoursAndAlphaZeroHides) {
    auto& red = square("red", "red", 1);
    auto& white = square("white", "white", 2);
    g->frames(1);
    EXPECT_EQ(at(g->draw(), 0, 0), 0xffffffu);
    white.get<engine::Sprite>()->tint = {0, 1, 0, 1};
    EXPECT_EQ(at(g->draw(), 0, 0), 0x00ff00u);
    white.get<engine::Sprite>()->tint = {1, 1, 1, 0};
    EXPECT_EQ(at(g->draw(), 0, 0), 0xff0000u);
    white.get<engine::Sprite>()->tint = {1, 1, 1, 0.5f};
    const std::uint32_t half = at(g->draw(), 0, 0);
    EXPECT_NEAR(static_cast<int>(half >> 16 & 0xff), 255, 2);
    EXPECT_NEAR(static_cast<int>(half >> 8 & 0xff), 128, 3);
    red.get<engine::Sprite>()->tint = {0, 0, 0, 0};
    white.get<engine::Sprite>()->tint = {1, 1, 1, 0};
    EXPECT_EQ(at(g->draw(), 0, 0), 0x000000u);
}

// Large and small pictures take a tint the same way, whether or not they let anything through
// (large ones are drawn from copies with the tint in their pixels).
TEST_F(Squares, LargeAndSmallPicturesTakeTheirTintAlike) {
    auto& big = square("big", "glass", 1, {-3, 0, 0});
    auto& small = square("small", "glass", 1, {3, 0, 0});
    small.get<engine::Sprite>()->size = {0.5f, 0.5f, 0};  // too small to be worth a copy
    auto& bigSolid = square("bigSolid", "white", 1, {-3, 3, 0});
    auto& smallSolid = square("smallSolid", "white", 1, {3, 3, 0});
    smallSolid.get<engine::Sprite>()->size = {0.5f, 0.5f, 0};
    g->frames(1);
    for (engine::Color tint : {engine::Color{1, 1, 1, 0.5f}, engine::Color{0, 1, 0, 1}, engine::Color{0.8f, 0.5f, 0.3f, 0.6f},
                               engine::Color{1, 1, 1, 1.4f}}) {
        for (auto* o : {&big, &small, &bigSolid, &smallSolid}) o->get<engine::Sprite>()->tint = tint;
        const sdltest::Frame f = g->draw();
        for (auto [a, b] : {std::pair{at(f, -3, 0), at(f, 3, 0)}, std::pair{at(f, -3, 3), at(f, 3, 3)}})
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(static_cast<int>(a >> shift & 0xff), static_cast<int>(b >> shift & 0xff), 2)
                    << std::hex << a << " vs " << b << " at tint " << tint.r << "," << tint.g << "," << tint.b << "," << tint.a;
    }
    // Half see-through white at half alpha over black: a quarter grey.
    big.get<engine::Sprite>()->tint = {1, 1, 1, 0.5f};
    EXPECT_NEAR(static_cast<int>(at(g->draw(), -3, 0) & 0xff), 64, 3);
}

// Something that moves about off the screen leaves the backdrop as it is.
TEST_F(Squares, WhatMovesOffScreenLeavesTheBackdropAlone) {
    for (int i = 0; i < 6; ++i) square("still" + std::to_string(i), "red", 1, {-4.f + 1.5f * static_cast<float>(i), 0, 0});
    auto& away = square("away", "blue", 2, {20, 0, 0});
    for (int i = 0; i < 5; ++i) {
        g->frames(1);
        g->draw();
    }
    EXPECT_EQ(g->backend->renderView().itemsFromBackdrop(), 6u);
    for (int i = 0; i < 5; ++i) {
        away.setLocalPosition({20.f + static_cast<float>(i), 0, 0});
        g->frames(1);
        g->draw();
        EXPECT_EQ(g->backend->renderView().itemsFromBackdrop(), 6u) << i;
    }
}

TEST_F(Squares, PlacementScaleAndTurnThroughParents) {
    auto& parent = g->world().createObject("parent");
    parent.setLocalPosition({-4, 2, 0});
    parent.setLocalScale({2, 2, 1});
    auto& red = square("red", "red", 1);
    red.setParent(&parent, false);
    red.setLocalPosition({1, 0, 0});  // at (-2, 2) in the world, 4 units wide
    g->frames(1);
    sdltest::Frame f = g->draw();
    EXPECT_EQ(at(f, -2, 2), 0xff0000u);
    EXPECT_EQ(at(f, -3.8f, 2), 0xff0000u);
    EXPECT_EQ(at(f, -0.2f, 3.8f), 0xff0000u);
    EXPECT_EQ(at(f, -4.3f, 2), 0x000000u);
    // A 45 degree turn: the corners are cut off and the tips reach farther.
    red.setLocalEulerAngles({0, 0, 45});
    f = g->draw();
    EXPECT_EQ(at(f, -2 + 1.8f, 2 + 1.8f), 0x000000u);
    EXPECT_EQ(at(f, -2 + 2.6f, 2), 0xff0000u);
}

TEST_F(Squares, UiImageIsFilledFromTheLeftAndCaptionsShow) {
    auto& bar = g->world().createObject("bar");
    auto& img = bar.add<engine::UiImage>();
    img.art = "red";
    img.size = {4, 1, 0};
    img.fill = 0.25f;
    auto& label = g->world().createObject("label");
    label.setLocalPosition({0, -3, 0});
    auto& cap = label.add<engine::Caption>();
    cap.text = "WWW";
    cap.size = 1;
    cap.color = {0, 1, 0, 1};
    g->frames(1);
    const sdltest::Frame f = g->draw();
    EXPECT_EQ(at(f, -1.8f, 0), 0xff0000u);
    EXPECT_EQ(at(f, -1.2f, 0), 0xff0000u);
    EXPECT_EQ(at(f, -0.8f, 0), 0x000000u);
    EXPECT_EQ(at(f, 1.5f, 0), 0x000000u);
    int green = 0;
    for (int x = 400; x < 880; ++x)
        for (int y = 520; y < 600; ++y) green += (f.rgb(x, y) & 0x00ff00u) > 0x008000u;
    EXPECT_GT(green, 500) << "the caption is not drawn";
}

TEST_F(Squares, AUiImageShowsAPictureGivenAtRunTimeInPlaceOfItsArt) {
    square("under", "red", 1);
    auto& tile = g->world().createObject("tile");
    auto& img = tile.add<engine::UiImage>();
    img.art = "red";
    img.size = {4, 2, 0};
    auto picture = [](std::vector<std::uint8_t> rgba, int w) {
        auto p = std::make_shared<engine::Picture>();
        p->width = w;
        p->height = 1;
        p->rgba = std::move(rgba);
        return p;
    };
    // Four pixels wide: blue on the left, green on the right, scaled up to the image's size.
    img.picture = picture({0, 0, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255, 0, 255, 0, 255}, 4);
    for (int i = 0; i < 3; ++i) {  // long enough for the still picture to go into the backdrop
        g->frames(1);
        const sdltest::Frame f = g->draw();
        EXPECT_EQ(at(f, -1.5f, 0), 0x0000ffu);
        EXPECT_EQ(at(f, 1.5f, 0), 0x00ff00u);
    }
    // A new picture shows at once; a see-through one lets what is under it show.
    img.picture = picture({255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 0}, 4);
    g->frames(1);
    const sdltest::Frame f = g->draw();
    EXPECT_EQ(at(f, -1.5f, 0), 0xffffffu);
    EXPECT_EQ(at(f, 0.5f, 0), 0xff0000u);
}

TEST_F(Squares, MissingArtDrawsAPlaceholderAndWarnsOnce) {
    square("a", "no_such_picture", 1);
    square("b", "no_such_picture", 1, {3, 0, 0});
    g->frames(1);
    const sdltest::Frame f = g->draw();
    EXPECT_NE(at(f, 0, 0.7f), 0x000000u);
    EXPECT_NE(at(f, 3, 0.7f), 0x000000u);
    int warnings = 0;
    for (auto& l : g->world().log().lines()) warnings += l.text.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Squares, ParticlesAreDrawn) {
    auto& fx = g->world().createObject("fx");
    auto& e = fx.add<engine::ParticleEmitter>();
    e.effect = "burst";
    e.rate = 40;
    e.speed = 3;
    e.color = "#00ff00";
    e.size = 0.3f;
    g->frames(1);
    e.play();
    g->frames(10);
    const sdltest::Frame f = g->draw();
    int lit = 0;
    for (std::uint32_t p : f.argb) lit += (p & 0xffffffu) != 0;
    EXPECT_GT(lit, 400);
}

TEST_F(Squares, AMaterialsOffsetShiftsThePictureOfEverySpriteOfItWrappingRound) {
    engine::Material m;
    m.name = "shift";
    auto material = engine::Materials::of(g->world()).add(m);
    auto& a = square("a", "halves", 1, {-3, 0, 0});
    auto& b = square("b", "bands", 1, {3, 0, 0});
    a.get<engine::Sprite>()->material = material;
    b.get<engine::Sprite>()->material = material;
    g->frames(1);
    constexpr std::uint32_t red = 0xff0000u, blue = 0x0000ffu;
    // What the pictures show at (u, v) across them, v upwards.
    auto halves = [&](float u, float) { return u < 0.5f ? red : blue; };
    auto bands = [&](float, float v) { return v >= 0.5f ? red : blue; };
    struct Case {
        engine::Vec2 offset;
        float angle;
    };
    const Case cases[] = {{{0, 0}, 0},       {{0.5f, 0}, 0},   {{0, 0.5f}, 0},  {{0.25f, 0.5f}, 0},
                          {{1.5f, -0.25f}, 0}, {{0.7f, 0.1f}, 0}, {{0.5f, 0}, 180}, {{0.25f, 0.75f}, 90}};
    for (const Case& c : cases) {
        material->offset = c.offset;
        a.setLocalEulerAngles({0, 0, c.angle});
        b.setLocalEulerAngles({0, 0, c.angle});
        const sdltest::Frame f = g->draw();
        const float turn = c.angle * engine::kDegToRad;
        for (float s = 0.05f; s < 1; s += 0.1f)
            for (float t = 0.05f; t < 1; t += 0.3f) {
                // Where (s, t) of each sprite lies once turned, and what its shifted picture shows there.
                const float dx = (s - 0.5f) * 2, dy = (t - 0.5f) * 2;
                const float x = dx * std::cos(turn) - dy * std::sin(turn), y = dx * std::sin(turn) + dy * std::cos(turn);
                const float u = engine::wrapUnit(s + c.offset.x), v = engine::wrapUnit(t + c.offset.y);
                // Away from the picture's own edges and the cuts, where a pixel may go either way.
                auto clear = [](float w) { return std::fabs(w - 0.5f) > 0.04f && w > 0.04f && w < 0.96f; };
                if (!clear(u) || !clear(v)) continue;
                const std::string what = "offset " + std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y) +
                                         " turned " + std::to_string(c.angle) + " at " + std::to_string(s) + ", " +
                                         std::to_string(t);
                EXPECT_EQ(at(f, -3 + x, y), halves(u, v)) << what;
                EXPECT_EQ(at(f, 3 + x, y), bands(u, v)) << what;
            }
        EXPECT_EQ(at(f, -3, 1.2f), 0x000000u);  // nothing drawn outside the sprite
    }
    a.setLocalEulerAngles({});
    // The material's colour tints every sprite of it.
    material->offset = {};
    material->color = {0, 0, 1, 1};
    const sdltest::Frame f = g->draw();
    EXPECT_EQ(at(f, -3 - 0.4f, 0), 0x000000u);  // red through blue
    EXPECT_EQ(at(f, -3 + 0.4f, 0), blue);
}

// One sphere of radius 1.5 at (x, 0), white, without a picture.
engine::GameObject& sphere(engine::World& world, const std::string& name, float x, bool insideOut) {
    auto& o = world.createObject(name);
    o.setLocalPosition({x, 0, 0});
    auto mesh = std::make_shared<engine::Mesh>(engine::makeSphere(1.5f, 32, 24));
    if (insideOut) {
        for (auto& n : mesh->normals) n = n * -1.f;
        for (auto& list : mesh->subMeshes)
            for (std::size_t i = 0; i + 2 < list.size(); i += 3) std::swap(list[i], list[i + 1]);
    }
    o.add<engine::MeshFilter>().sharedMesh = mesh;
    return o;
}

int brightness(std::uint32_t rgb) { return static_cast<int>((rgb >> 16 & 0xff) + (rgb >> 8 & 0xff) + (rgb & 0xff)); }

TEST_F(Squares, MeshesShowOnlyTheFacesTurnedToTheCameraSoAnInsideOutSphereShowsItsInside) {
    sphere(g->world(), "ball", -3.5f, false);
    sphere(g->world(), "bowl", 3.5f, true);
    g->frames(1);
    const sdltest::Frame f = g->draw();
    for (const auto& [name, x] : {std::pair{"ball", -3.5f}, {"bowl", 3.5f}}) {
        const int upperLeft = brightness(at(f, x - 0.7f, 0.7f)), lowerRight = brightness(at(f, x + 0.7f, -0.7f));
        const int middle = brightness(at(f, x, 0));
        EXPECT_GT(middle, 200) << name;                            // lit: drawn
        EXPECT_EQ(at(f, x + 1.3f, 1.3f), 0x000000u) << name;        // outside its outline: nothing
        if (std::string(name) == "ball") {
            // The light comes from the upper left in front: the outside is lit there.
            EXPECT_GT(upperLeft, lowerRight + 150) << name;
        } else {
            // Only the far half's inside is drawn, and the upper left light falls into the
            // lower right of the hollow.
            EXPECT_GT(lowerRight, upperLeft + 150) << name;
        }
    }
}

TEST_F(Squares, AQuadTurnedAwayOrMirroredIsCulledAsItsFacesSay) {
    auto& card = g->world().createObject("card");
    auto& filter = card.add<engine::MeshFilter>();
    filter.sharedMesh = std::make_shared<engine::Mesh>(engine::makeQuad(2, 2));
    filter.tint = {1, 0, 0, 1};
    g->frames(1);
    EXPECT_GT(brightness(at(g->draw(), 0, 0)), 0);
    card.setLocalEulerAngles({0, 180, 0});  // its back to the camera
    EXPECT_EQ(at(g->draw(), 0, 0), 0x000000u);
    card.setLocalEulerAngles({0, 0, 0});
    card.setLocalScale({-1, 1, 1});  // a mirror image still faces the camera
    EXPECT_GT(brightness(at(g->draw(), 0, 0)), 0);
    filter.tint = {1, 0, 0, 0};  // hidden by its tint
    EXPECT_EQ(at(g->draw(), 0, 0), 0x000000u);
}

// Lightning strikes down from where it appears, twice its size long (sizes vary by 30%), and
// nowhere above.
TEST_F(Squares, LightningStrikesDownFromItsCloud) {
    auto& fx = g->world().createObject("fx");
    fx.setLocalPosition({0, 2, 0});
    auto& e = fx.add<engine::ParticleEmitter>();
    e.effect = "lightning";
    engine::ParticleLooks::of(g->world()).add("lightning", testing_support::shippedLook("lightning"));
    e.loop = true;
    e.rate = 60;
    e.speed = 0;
    e.gravity = 0;
    e.lifetime = 2;
    e.size = 1;
    e.color = "#ffffff";
    g->frames(1);
    e.play();
    g->frames(20);
    const sdltest::Frame f = g->draw();
    int below = 0, above = 0, under = 0;
    for (float y = -1.5f; y < 4.5f; y += 0.05f)
        for (float x = -5; x < 5; x += 0.05f) {
            if (at(f, x, y) == 0) continue;
            if (y > 0.2f && y < 1.6f) ++below;
            else if (y > 3.0f) ++above;
            else if (y < -0.8f) ++under;  // the longest bolt (1.3 times the size) ends at -0.6
        }
    EXPECT_GT(below, 100) << "no bolts under the cloud";
    EXPECT_EQ(above, 0);
    EXPECT_EQ(under, 0);
}

TEST_F(Squares, WindowOfAnyShapeLetterboxesTheSameWorld) {
    square("red", "red", 1, {8.88f - 1, 0, 0});  // touching the right edge of the world
    SDL_SetWindowSize(g->backend->window(), 1600, 720);
    g->frames(1);
    const sdltest::Frame f = g->draw();
    if (f.width != 1600) GTEST_SKIP() << "this video driver does not resize windows";
    EXPECT_EQ(f.rgb(1600 - 160 - 5, 360), 0xff0000u);  // inside the game's right edge
    EXPECT_EQ(f.rgb(1600 - 80, 360), 0x000000u);       // on the bar
    EXPECT_EQ(f.rgb(80, 360), 0x000000u);
}

}  // namespace

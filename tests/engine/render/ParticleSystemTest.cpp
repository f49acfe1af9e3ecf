// The desktop's particles: how many each effect throws, how they move, age and go, and that the
// same run throws the same particles. The effects are the game's own looks, read from its files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleLook.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/SceneFiles.h"

using engine::ParticleEmitter;
using engine::ParticleSystem;
using testing_support::shippedLook;

namespace {

// Sixty steps make one second, so frame counts in these tests read as sixtieths of a second.
constexpr float kStep = 1.f / 60.f;

struct ParticleTest : ::testing::Test {
    engine::World world;
    ParticleSystem particles;
    ParticleEmitter& emitter(const std::string& effect, bool loop = false) {
        auto& o = world.createObject("fx_" + effect);
        o.setLocalPosition({1, 2, 0});
        auto& e = o.add<ParticleEmitter>();
        e.effect = effect;
        e.loop = loop;
        engine::ParticleLooks::of(world).add(effect, shippedLook(effect));
        return e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(kStep);
            particles.update(world, kStep);
        }
    }
    std::size_t count(const ParticleEmitter& e) {
        auto* ps = particles.particlesOf(e.object().id());
        return ps ? ps->size() : 0;
    }
};

// For a burst the rate is the number thrown by one play, not a number per second: 30 are there
// after a single frame. After 1 + 10 + 30 frames about 0.68 seconds have gone by, more than the
// lifetime of 0.5.
TEST_F(ParticleTest, BurstThrowsEverythingAtOnceAndItAllFades) {
    auto& e = emitter("burst");
    e.rate = 30;
    e.lifetime = 0.5f;
    frames(1);
    e.play();
    frames(1);
    EXPECT_EQ(count(e), 30u);
    frames(10);
    EXPECT_EQ(count(e), 30u);  // nothing more while it plays
    frames(30);                // longer than any particle lives
    EXPECT_EQ(count(e), 0u);
    e.play();  // a second play is a second burst
    frames(1);
    EXPECT_EQ(count(e), 30u);
}

// Here the rate is per second: half a second gives about 30. After 70 frames the duration of 1
// second is over, so the count rests at 60 and not 70. The lifetime of 3 seconds keeps any
// particle from dying meanwhile, and the tolerance of 2 allows for rounding at the frame edges.
TEST_F(ParticleTest, EffectsThatPourSpreadTheirParticlesOverTheDuration) {
    auto& e = emitter("spray");
    e.rate = 60;
    e.duration = 1;
    e.lifetime = 3;
    frames(1);
    e.play();
    frames(30);
    EXPECT_NEAR(static_cast<double>(count(e)), 30.0, 2.0);
    frames(40);
    EXPECT_NEAR(static_cast<double>(count(e)), 60.0, 2.0);
}

// With a lifetime of 10 seconds nothing dies during the test, so the count equals what was poured.
// Stopping ends the pouring only: particles already in the air stay.
TEST_F(ParticleTest, LoopingEmitterPoursItsRateUntilStopped) {
    auto& e = emitter("rain", true);
    e.rate = 120;
    e.lifetime = 10;
    frames(1);
    e.play();
    frames(60);
    EXPECT_NEAR(static_cast<double>(count(e)), 120.0, 2.0);
    e.stop();
    const auto before = count(e);
    frames(30);
    EXPECT_EQ(count(e), before);
}

TEST_F(ParticleTest, ParticlesFallWithTheEmittersGravityAndLeaveFromItsPlace) {
    auto& e = emitter("burst");
    e.rate = 20;
    e.speed = 0;
    e.gravity = -10;
    e.lifetime = 2;
    frames(1);
    e.play();
    frames(1);
    for (auto& p : *particles.particlesOf(e.object().id())) {
        // Particles may start a little off the emitter's place at (1, 2); the margin covers that
        // scatter and the first frame's movement.
        EXPECT_NEAR(p.x, 1.f, 0.11f);
        EXPECT_NEAR(p.y, 2.f, 0.11f);
    }
    frames(30);
    for (auto& p : *particles.particlesOf(e.object().id())) {
        // Half a second at -10 gives a speed near -5 and a fall of about 10 x 0.5 x 0.5 / 2 =
        // 1.25. The limits of -3 and 1 leave room for scatter and for how the steps are summed.
        EXPECT_LT(p.vy, -3.f);
        EXPECT_LT(p.y, 2.f - 1.f);
    }
}

// Fairy dust is meant to cover a screen, where dust puffs from one spot.
TEST_F(ParticleTest, FairyDustAppearsAcrossAScreenDustInOneSpot) {
    // Speed is 0, so the particles are not thrown apart and the width between the leftmost and the
    // rightmost tells where they were born. The bounds start far outside any real position so that
    // the first particle sets both.
    auto spreadOf = [&](const std::string& effect) {
        auto& e = emitter(effect, true);
        e.rate = 60;
        e.speed = 0;
        frames(1);
        e.play();
        frames(60);
        float lo = 1e9f, hi = -1e9f;
        for (auto& p : *particles.particlesOf(e.object().id())) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
        return hi - lo;
    };
    EXPECT_GT(spreadOf("fairy"), 7.f);
    EXPECT_LT(spreadOf("dust"), 1.f);
}

TEST_F(ParticleTest, SizeAndAlphaFollowTheLook) {
    const engine::ParticleLook smoke = shippedLook("smoke");
    engine::Particle p;
    p.size = 0.2f;
    p.life = 1;
    p.age = 0;
    EXPECT_FLOAT_EQ(p.currentSize(smoke), 0.2f);
    EXPECT_FLOAT_EQ(p.currentAlpha(smoke), 0.f);  // smoke fades in
    p.age = 1;
    EXPECT_FLOAT_EQ(p.currentSize(smoke), 0.2f * smoke.endSize);
    EXPECT_FLOAT_EQ(p.currentAlpha(smoke), 0.f);  // and out
    p.age = 0.2f;
    EXPECT_GT(p.currentAlpha(smoke), 0.3f);
    EXPECT_EQ(shippedLook("lightning").shape, engine::ParticleShape::Bolt);
}

// An emitter made at run time may name an effect the world holds no look for: it pours plain dots.
TEST_F(ParticleTest, AnEffectWithoutALookMovesWithTheDefaults) {
    auto& stars = emitter("stars");
    auto& o = world.createObject("fx_fog");
    auto& fog = o.add<ParticleEmitter>();
    fog.effect = "fog";
    fog.rate = 60;
    frames(1);
    stars.play();
    fog.play();
    frames(30);
    EXPECT_EQ(particles.lookOf(o.id()).shape, engine::ParticleShape::Dot);
    EXPECT_FALSE(particles.lookOf(o.id()).allAtOnce);
    EXPECT_NEAR(static_cast<double>(count(fog)), 30.0, 2.0);  // poured over its second, not thrown at once
    EXPECT_EQ(particles.lookOf(stars.object().id()).shape, engine::ParticleShape::Star);
}

// The picture each particle is drawn with: its effect's shape at about its size; a star turned in
// steps; a bolt, drawn as a line, is given the soft glow at its top, larger than the bolt is wide.
TEST(ParticleSprite, ShapeSizeAndTurnFollowTheLook) {
    using engine::ParticleShape;
    struct Case {
        const char* effect;
        float pixels, angle;
        ParticleShape shape;
        float minPx, maxPx;
        int turn;
    };
    const Case cases[] = {
        {"burst", 10, 0, ParticleShape::Dot, 10, 10, 0},
        {"spray", 40, 30, ParticleShape::Soft, 40, 44, 0},
        {"stars", 12, 18, ParticleShape::Star, 12, 12, 2},
        {"stars", 12, 72 + 18, ParticleShape::Star, 12, 12, 2},  // a fifth of a turn on: the same star
        {"lightning", 20, 0, ParticleShape::Soft, 28, 28 * 1.09f, 0},
        {"lightning", 3, 40, ParticleShape::Soft, 5, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + " at " + std::to_string(c.pixels));
        engine::Particle p;
        p.angle = c.angle;
        const engine::ParticleSprite s = engine::particleSprite(shippedLook(c.effect), p, c.pixels);
        EXPECT_EQ(s.shape, c.shape);
        EXPECT_GE(static_cast<float>(s.px), c.minPx);
        EXPECT_LE(static_cast<float>(s.px), c.maxPx);
        EXPECT_EQ(s.turn, c.turn);
    }
}

TEST_F(ParticleTest, SameRunSameParticlesAndGoneEmittersAreForgotten) {
    auto run = [](ParticleSystem& ps, engine::World& w) {
        auto& o = w.createObject("fx");
        auto& e = o.add<ParticleEmitter>();
        e.effect = "stars";
        e.rate = 25;
        engine::ParticleLooks::of(w).add("stars", shippedLook("stars"));
        w.frame(kStep);
        e.play();
        for (int i = 0; i < 20; ++i) {
            w.frame(kStep);
            ps.update(w, kStep);
        }
        return o.id();
    };
    engine::World w2;
    ParticleSystem p2;
    const auto a = run(particles, world);
    const auto b = run(p2, w2);
    const auto& pa = *particles.particlesOf(a);
    const auto& pb = *p2.particlesOf(b);
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i].x, pb[i].x);
        EXPECT_EQ(pa[i].y, pb[i].y);
        EXPECT_EQ(pa[i].size, pb[i].size);
    }
    world.destroy(*world.find("fx"));
    frames(1);
    EXPECT_EQ(particles.liveCount(), 0u);
}

// Three, six and eight digits are read, the last two of eight being alpha: 80 is 128 of 255.
// Without alpha the colour is opaque. A missing #, a wrong number of digits, a digit that is not
// hex, or an empty text gives opaque white.
TEST(ParticleColour, ReadsHexColours) {
    struct Case {
        std::string text;
        engine::Color c;
    };
    const Case cases[] = {
        {"#ff0000", {1, 0, 0, 1}},     {"#00ff0080", {0, 1, 0, 128 / 255.f}},
        {"#fff", {1, 1, 1, 1}},        {"#4fc3f7", {0x4f / 255.f, 0xc3 / 255.f, 0xf7 / 255.f, 1}},
        {"red", {1, 1, 1, 1}},         {"#12345", {1, 1, 1, 1}},
        {"#gg0000", {1, 1, 1, 1}},     {"", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const engine::Color got = engine::parseHexColor(c.text);
        EXPECT_FLOAT_EQ(got.r, c.c.r) << c.text;
        EXPECT_FLOAT_EQ(got.g, c.c.g) << c.text;
        EXPECT_FLOAT_EQ(got.b, c.c.b) << c.text;
        EXPECT_FLOAT_EQ(got.a, c.c.a) << c.text;
    }
}

}  // namespace

// The crack game: whatever enters the 2D trigger is destroyed; a crack sets off its row of
// emitters, each unless it is playing, with its log lines in their places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/ParticleEmitter.h"
#include "game/decor/CollisionScript.h"
#include "tests/game/decor/DecorFixture.h"

using decor_test::DecorScene;

namespace {

// The hole with its 2D trigger at the origin, the twenty emitters, and one stone far off to the
// right with the given name.
std::string crackScene(const std::string& stone) {
    std::string objects = R"({"name": "hole", "volume": {"size": [1, 1], "trigger": true, "2d": true},
                              "components": [{"type": "CollisionScript"}]})";
    for (int i = 1; i <= 20; ++i)
        objects += R"(, {"name": "crackParticle)" + std::to_string(i) + R"(", "particles": {"duration": 2}})";
    objects += R"(, {"name": ")" + stone + R"(", "position": [5, 0, 0], "volume": {"size": [0.5, 0.5], "2d": true}})";
    return objects;
}

// Slides the stone into the hole; the entry comes in the frame it overlaps.
void drop(DecorScene& s, const std::string& stone) {
    s.frames(1);
    s.obj(stone).setPosition({0.2f, 0, 0});
    s.frames(1);
}

TEST(CollisionScript, EachCrackPlaysItsRowOfEmittersInOrderWithItsLogLines) {
    struct Case {
        const char* crack;
        std::vector<std::string> effects;  // after the two "Trigger" lines
    };
    const Case cases[] = {
        {"crack1", {"log:crack1*******", "particles:crackParticle1", "particles:crackParticle2"}},
        {"crack2", {"particles:crackParticle3", "log:crack2", "particles:crackParticle4", "particles:crackParticle5"}},
        {"crack3", {"particles:crackParticle6"}},
        {"crack4", {"particles:crackParticle7", "particles:crackParticle8"}},
        {"crack5", {"particles:crackParticle9"}},
        {"crack6", {"particles:crackParticle10", "particles:crackParticle11", "particles:crackParticle12"}},
        {"crack7", {"particles:crackParticle13", "particles:crackParticle14"}},
        {"crack8", {"particles:crackParticle15"}},
        {"crack9", {"particles:crackParticle16"}},
        {"crack10", {"particles:crackParticle17", "particles:crackParticle18"}},
        {"crack11", {"particles:crackParticle19", "particles:crackParticle20"}},
        {"pebble", {}},   // not a crack: destroyed all the same, and nothing more
        {"Crack1", {}},   // names are exact
        {"crack12", {}},
    };
    for (const Case& c : cases) {
        DecorScene s(crackScene(c.crack));
        s.frames(1);
        const auto mark = s.read().mark();
        drop(s, c.crack);
        std::vector<std::string> expected{"log:Trigger hole", "log:Trigger " + std::string(c.crack)};
        expected.insert(expected.end(), c.effects.begin(), c.effects.end());
        EXPECT_EQ(s.read().effects(mark, testing_support::kTraceEnd, true), expected) << c.crack;
        EXPECT_FALSE(s.world().find(c.crack)) << c.crack;
        EXPECT_TRUE(s.world().find("hole"));
    }
}

TEST(CollisionScript, AnEmitterAlreadyPlayingIsNotStartedAgain) {
    DecorScene s(crackScene("crack6"));
    s.frames(1);
    auto* eleven = s.obj("crackParticle11").get<engine::ParticleEmitter>();
    eleven->play();
    s.frames(30);
    const double started = eleven->startedAt();
    const auto mark = s.read().mark();
    drop(s, "crack6");
    EXPECT_EQ(s.read().effects(mark), (std::vector<std::string>{"particles:crackParticle10", "particles:crackParticle12"}));
    EXPECT_EQ(eleven->startedAt(), started);
}

TEST(CollisionScript, AStoneEnteringA3DVolumeOrTheWrongWayIsNotItsBusiness) {
    // Its own volume 3D: 2D stones never meet it, 3D ones do but are not its kind of entry.
    DecorScene s(R"({"name": "hole", "volume": {"size": [1, 1, 1], "trigger": true},
                     "components": [{"type": "CollisionScript"}]},
                    {"name": "crack1", "position": [5, 0, 0], "volume": {"size": [0.5, 0.5, 0.5]}})" +
                 [] {
                     std::string e;
                     for (int i = 1; i <= 20; ++i) e += R"(, {"name": "crackParticle)" + std::to_string(i) + R"(", "particles": {}})";
                     return e;
                 }());
    drop(s, "crack1");
    EXPECT_TRUE(s.world().find("crack1"));
    EXPECT_TRUE(s.read().effects(0, testing_support::kTraceEnd, true).empty());
}

}  // namespace

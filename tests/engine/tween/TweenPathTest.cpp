// Moves along a named path: through every node, onto the last, at an even pace.
#include <cmath>

#include "engine/media/Path.h"
#include "engine/tween/SplinePath.h"
#include "tests/engine/tween/TweenFixture.h"

using engine::TweenRequest;
using engine::Vec3;

namespace {

class TweenPath : public tweentest::TweenWorld {
protected:
    // Paths are looked up by object name, so the nodes go on a component of an object with that
    // name.
    engine::GameObject& path(const std::string& name, std::vector<Vec3> nodes) {
        auto& o = object(name);
        o.add<engine::Path>().nodes = std::move(nodes);
        return o;
    }
};

TEST_F(TweenPath, PassesThroughEveryNodeAndEndsOnTheLast) {
    const std::vector<Vec3> nodes = {{1, 1, 0}, {2, -0.5f, 0}, {3.5f, 1, 0}, {4, 0, 0}};
    path("pathW", nodes);
    auto& welder = object("welder", {0, 0, 0});
    probe(welder);
    const auto h = tweens.start(welder, TweenRequest::moveAlong("pathW").time(4).then(welder, "Done"));
    // Starts far away, so the first measured distance replaces it.
    std::vector<float> closest(nodes.size(), 1e9f);
    float longestStep = 0;
    Vec3 last = welder.position();
    const int n = framesUntil([&] {
        const Vec3 p = welder.position();
        // Measured from the welder's starting place on, so the first frame's step counts too.
        longestStep = std::max(longestStep, engine::distance(p, last));
        last = p;
        for (std::size_t i = 0; i < nodes.size(); ++i) closest[i] = std::min(closest[i], engine::distance(p, nodes[i]));
        return !tweens.running(h);
    });
    EXPECT_EQ(n, 240);
    // Positions are seen once a frame. A node passed between two frames lies at most about half a
    // step from the nearer one: with a longest step of 0.06 the limit is 0.0301.
    for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_LE(closest[i], longestStep / 2 + 1e-4f) << "node " << i;
    EXPECT_EQ(welder.position(), Vec3(4, 0, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"welder.Done"}));
}

TEST_F(TweenPath, KeepsAnEvenPaceWhateverTheSpacingOfTheNodes) {
    // The object starts at 0, so the stretches are 1 and 2 units long. At an even pace x equals
    // the seconds passed; equal time for each stretch would reach x = 1 only after 1.5 s.
    path("line", {{1, 0, 0}, {3, 0, 0}});
    auto& o = object("o");
    tweens.start(o, TweenRequest::moveAlong("line").time(3));
    for (int second = 1; second <= 3; ++second) {
        frames(60);
        EXPECT_NEAR(o.position().x, static_cast<float>(second), 0.01f);
        EXPECT_NEAR(o.position().y, 0.f, 1e-5f);
    }
}

TEST_F(TweenPath, SpeedIsMeasuredAlongTheCurve) {
    path("line", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    auto& o = object("o");
    const double started = world.time();
    const auto h = tweens.start(o, TweenRequest::moveAlong("line").speed(1.5f));
    framesUntil([&] { return !tweens.running(h); });
    // From 0 to 3 at 1.5 a second takes 2 s; the end may be off by one and a half frames, as the
    // curve's length is measured approximately.
    EXPECT_NEAR(world.time() - started, 2.0, 1.5 / 60);
}

TEST_F(TweenPath, StartsFromWhereTheObjectIsWhenTheDelayHasPassed) {
    // One node is enough, because the object's own position is the first point of the curve.
    path("pathW", {{2, 2, 0}});
    auto& o = object("o");
    tweens.start(o, TweenRequest::moveAlong("pathW").time(1).delay(0.65f));
    frames(30);
    o.setPosition({2, 0, 0});  // placed by the child's drag before the path begins
    // 9 more frames complete the delay of 0.65 s (39 / 60), and 30 are half of the move from (2,
    // 0) to (2, 2). Starting from the old place would leave x at 1.
    frames(9 + 30);
    EXPECT_NEAR(o.position().x, 2.f, 1e-4f);
    EXPECT_NEAR(o.position().y, 1.f, 1e-3f);
}

TEST_F(TweenPath, AMissingPathIsAnErrorLineAndNothingMoves) {
    auto& o = object("welder", {1, 1, 0});
    // A path component without nodes gives the same error as an object without the component.
    object("empty").add<engine::Path>();
    object("noPath");
    // Already under way, to show that a refused start leaves the object's other tweens alone.
    const auto running = tweens.start(o, TweenRequest::moveTo(2.f, 2.f).time(1));
    struct Case {
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {"pathW", "tween on \"welder\": path object \"pathW\" is missing"},
        {"empty", "tween on \"welder\": object \"empty\" has no path nodes"},
        {"noPath", "tween on \"welder\": object \"noPath\" has no path nodes"},
    };
    for (const auto& c : cases) {
        // Id 0 is the handle of a tween that was not started.
        EXPECT_EQ(tweens.start(o, TweenRequest::moveAlong(c.name).time(1).then(o, "Done")).id, 0u);
        EXPECT_TRUE(world.log().contains(c.line)) << c.line;
    }
    EXPECT_TRUE(tweens.running(running));
    EXPECT_EQ(tweens.count(o), 1);
}

TEST(SplinePath, EndsAreExactAndTheCurveIsSmoothThroughANode) {
    const engine::SplinePath p({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    EXPECT_EQ(p.at(0), Vec3(0, 0, 0));
    EXPECT_EQ(p.at(1), Vec3(2, 0, 0));
    // Positions outside 0 to 1 are held at the nearer end.
    EXPECT_EQ(p.at(-0.5f), Vec3(0, 0, 0));
    EXPECT_EQ(p.at(1.5f), Vec3(2, 0, 0));
    // Symmetric about the middle node, which the curve reaches half way along.
    EXPECT_NEAR(p.at(0.5f).x, 1.f, 1e-3f);
    EXPECT_NEAR(p.at(0.5f).y, 1.f, 1e-3f);
    const Vec3 before = p.at(0.49f), after = p.at(0.51f);
    EXPECT_NEAR(before.y, after.y, 1e-4f);  // no corner at the node
    // No curve through the three nodes is shorter than the two straight lines between them, each
    // the root of 2 long; the 0.01 allows for a measured length.
    EXPECT_GT(p.length(), 2.f * std::sqrt(2.f) - 0.01f);
}

}  // namespace

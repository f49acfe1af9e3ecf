// How the garden bed moves things, read part-way through each move while the child plays: the
// sun's slow turn, each tool's way in, its tilt and its way back upright, the heap crumbling and
// the earth spreading, the packet's top flying off, the seed's flight and spin, the plants' and
// flowers' growth and Next; where each tool goes when it leaves, against the camera; and the
// shovel's punch and its place beside each spot after the dig.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "tests/game/levels/level5/Level5Fixture.h"
#include "tests/support/GoneTable.h"
#include "tests/support/MotionTable.h"

namespace level5_test {
namespace {

using engine::EaseCurve;
using testing_support::MotionRow;
using R = testing_support::Reading;

struct Bloom {
    const char* flower;
    float seconds;
    float delay;
    EaseCurve ease;
};

TEST(Level5Motion, EachMoveTakesItsTimeAndCurve) {
    std::list<std::vector<std::string>> names;  // the rows point at them
    std::vector<MotionRow> rows = {
        {"the sun turns slowly, 3 degrees a second", nullptr, 1, "sun", R::Angle, 1080, 0, 0, EaseCurve::Linear,
         {5, 10, 20, 40}, 3},
        {"the shovel comes in over 1 s with an elastic ease-out", "SponCome", 1, "spon", R::X, 3.21f, 1, 0,
         EaseCurve::OutElastic, {0.05, 0.1, 0.2, 0.35, 0.6}},
        {"the shovel comes again for the last spot the same way", "SponCome", 10, "spon", R::X, 3.21f, 1, 0,
         EaseCurve::OutElastic, {0.05, 0.1, 0.2, 0.35, 0.6}},
        {"the shovel tilts into the spot by 20 degrees over 0.4 s", "ShowelRotate", 1, "spon", R::Angle, -20, 0.4f, 0,
         EaseCurve::Linear, {0.1, 0.2, 0.3}},
        {"the shovel stands up again over 0.4 s", "MudMove", 1, "spon", R::Angle, 0, 0.4f, 0, EaseCurve::Linear,
         {0.1, 0.2, 0.3}},
        {"the heap crumbles away over 2 s", "MudParticleMove", 1, "mud1", R::ScaleX, 0, 2, 0, EaseCurve::Linear,
         {0.5, 1, 1.5}},
        {"the dug earth spreads over 1 s, half a second later", "MudParticleMove", 1, "Smud1", R::ScaleX, 1, 1, 0.5f,
         EaseCurve::Linear, {0.4, 0.75, 1, 1.25}},
        {"the last heap crumbles the same way", "MudParticleMove", 10, "mud10", R::ScaleY, 0, 2, 0, EaseCurve::Linear,
         {1}},
        {"the shovel goes away right over 1 s, elastic", "SponOut", 1, "spon", R::X, 5.94f, 1, 0,
         EaseCurve::OutElastic, {0.05, 0.1, 0.2, 0.4}},
        {"the shovel goes away down to -1.749", "SponOut", 1, "spon", R::Y, -1.749f, 1, 0, EaseCurve::OutElastic,
         {0.05, 0.1, 0.2, 0.4}},
        {"the packet comes in over 1 s, elastic", "SeedPacketCome", 1, "packet", R::X, 3.43f, 1, 0,
         EaseCurve::OutElastic, {0.05, 0.1, 0.2, 0.4}},
        {"the packet's top flies off over 1 s, elastic", "clickCut", 1, "packetP", R::LocalX, 6.67f, 1, 0,
         EaseCurve::OutElastic, {0.05, 0.1, 0.2, 0.4}},
        {"after a spot the packet bounces back to where it waits over 0.5 s", "PacketIn", 2, "packet", R::X, 3.43f,
         0.5f, 0, EaseCurve::OutBounce, {0.1, 0.2, 0.3, 0.4}},
        {"the packet bounces back up to the height where it waits", "PacketIn", 2, "packet", R::Y, 0.48f, 0.5f, 0,
         EaseCurve::OutBounce, {0.1, 0.2, 0.3, 0.4}},
        {"the packet tips over by 65 degrees over 0.5 s", "PacketRotate", 1, "packet", R::Angle, -65, 0.5f, 0,
         EaseCurve::Linear, {0.1, 0.25, 0.4}},
        {"the seed flies to its spot over 0.7 s after 0.3 s", "SeedMove", 1, "seed1", R::X, 1.5f, 0.7f, 0.3f,
         EaseCurve::Linear, {0.2, 0.5, 0.8}},
        {"the seed flies down to its spot", "SeedMove", 1, "seed1", R::Y, -0.65f, 0.7f, 0.3f, EaseCurve::Linear,
         {0.5, 0.8}},
        {"the seed spins at 360 degrees a second on its way", "SeedMove", 1, "seed1", R::Angle, 1080, 0, 0,
         EaseCurve::Linear, {0.1, 0.25, 0.6}, 360},
        {"the packet stands up again over 0.4 s", "PacketRotateBack", 1, "packet", R::Angle, 0, 0.4f, 0,
         EaseCurve::Linear, {0.1, 0.2, 0.3}},
        {"the packet goes away right over 1 s with a bounce", "PacketOut", 1, "packet", R::X, 5.9f, 1, 0,
         EaseCurve::OutBounce, {0.1, 0.3, 0.5, 0.7}},
        {"the packet goes away down to -1.7", "PacketOut", 1, "packet", R::Y, -1.7f, 1, 0, EaseCurve::OutBounce,
         {0.3, 0.7}},
        {"the tank comes in over 0.5 s, steadily", "WaterIn", 1, "waterTank", R::X, 3.18f, 0.5f, 0, EaseCurve::Linear,
         {0.1, 0.25, 0.4}},
        {"the tank tips by 51 degrees over 0.4 s", "WaterRotate", 1, "waterTank", R::Angle, 51, 0.4f, 0,
         EaseCurve::Linear, {0.1, 0.2, 0.3}},
        {"the tank stands up again over 0.4 s", "WaterSeedha", 1, "waterTank", R::Angle, 0, 0.4f, 0, EaseCurve::Linear,
         {0.1, 0.2, 0.3}},
        {"the watered plant grows over 3 s, a second later", "WaterRotate", 1, "P1", R::ScaleX, 1, 3, 1,
         EaseCurve::Linear, {0.9, 1.5, 2.5, 3.5}},
        {"the last watered plant grows the same way", "WaterRotate", 10, "P10", R::ScaleY, 1, 3, 1, EaseCurve::Linear,
         {0.9, 2.5}},
        {"the tank goes away left over 0.5 s with a bounce", "WaterOut", 1, "waterTank", R::X, -12.35f, 0.5f, 0,
         EaseCurve::OutBounce, {0.1, 0.2, 0.3, 0.4}},
        {"the tank goes away down to -2.2", "WaterOut", 1, "waterTank", R::Y, -2.2f, 0.5f, 0, EaseCurve::OutBounce,
         {0.2, 0.4}},
        {"Next slides in over 0.2 s", "NextCome", 1, "Next", R::X, 3.77f, 0.2f, 0, EaseCurve::Linear, {0.05, 0.1, 0.15}},
        {"Next slides in to the height of -2.18", "NextCome", 1, "Next", R::Y, -2.18f, 0.2f, 0, EaseCurve::Linear,
         {0.1}},
    };
    // The closing flowers grow from nothing one after another, "F7" to "F9" together.
    const Bloom blooms[] = {{"F1", 0.5f, 0, EaseCurve::OutBounce}, {"F2", 1, 0, EaseCurve::OutBounce},
                            {"F3", 1, 0.5f, EaseCurve::Linear},    {"F4", 1, 0.8f, EaseCurve::Linear},
                            {"F5", 1, 1, EaseCurve::Linear},       {"F6", 1, 1.5f, EaseCurve::Linear},
                            {"F7", 1, 1.8f, EaseCurve::Linear},    {"F8", 1, 1.8f, EaseCurve::Linear},
                            {"F9", 1, 1.8f, EaseCurve::Linear},    {"F10", 2, 2.5f, EaseCurve::Linear}};
    for (const Bloom& b : blooms) {
        std::vector<double> at = {b.delay + 0.25 * b.seconds, b.delay + 0.5 * b.seconds, b.delay + 0.75 * b.seconds};
        if (b.delay > 0.1f) at.insert(at.begin(), b.delay - 0.1);
        rows.push_back({"a closing flower grows in its turn", "WaterOut", 1, b.flower, R::ScaleX, 1, b.seconds, b.delay,
                        b.ease, at});
    }
    Level5 f;
    ASSERT_TRUE(f.loaded);
    // At every spot: the heap crumbles, the earth spreads, the seed flies onto the spot (its
    // place in its parent's frame, taken as a world point) and the watered plant grows.
    for (int n = 1; n <= game::Scene5::kSpots; ++n) {
        const Vec3 into = f.obj(spot(n)).localPosition();
        const std::string k = std::to_string(n);
        names.push_back({"mud" + k, "Smud" + k, "seed" + k, "P" + k});
        const auto& o = names.back();
        rows.push_back({"each heap crumbles away over 2 s", "MudParticleMove", n, o[0].c_str(), R::ScaleX, 0, 2, 0,
                        EaseCurve::Linear, {1}});
        rows.push_back({"each spot's earth spreads over 1 s, half a second later", "MudParticleMove", n,
                        o[1].c_str(), R::ScaleY, 1, 1, 0.5f, EaseCurve::Linear, {1}});
        rows.push_back({"each seed flies onto its spot", "SeedMove", n, o[2].c_str(), R::X, into.x, 0.7f, 0.3f,
                        EaseCurve::Linear, {0.65}});
        rows.push_back({"each seed flies down onto its spot", "SeedMove", n, o[2].c_str(), R::Y, into.y, 0.7f, 0.3f,
                        EaseCurve::Linear, {0.65}});
        rows.push_back({"each watered plant grows over 3 s, a second later", "WaterRotate", n, o[3].c_str(), R::ScaleX,
                        1, 3, 1, EaseCurve::Linear, {2.5}});
    }
    testing_support::checkMotion(f, rows);
}

TEST(Level5Motion, EachToolLeavesTheScreenWhenItsPhaseEnds) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    testing_support::checkGone(f, {
        {"the shovel, put away after the tenth spot", "spon", "SeedPacketCome", 1},
        {"the packet's top, cut off", "packetP", "Seeding", 1},
        {"the packet, put away after the tenth spot", "packet", "DigColliderTrue2", 1},
        {"the tank, put away after the tenth spot", "waterTank", "WaterOut", 1, 0.5},
    });
}

// On contact the shovel is punched 0.8 down into the earth and swings back up past where it met
// the spot within a tenth of a second; lifted out, it stands 0.6 left of and 0.8 above each spot
// (in its parent's frame) until the next spot is offered.
TEST(Level5Motion, AfterEachDigTheShovelStandsBesideTheSpot) {
    Level5 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntilCall("ShowelRotate", 1));
    const float contact = f.at("spon").y;
    float lowest = contact;
    const double dug = f.world().time();
    while (f.world().time() < dug + 0.09 - 1e-6) {
        f.frames(1);
        lowest = std::min(lowest, f.at("spon").y);
    }
    EXPECT_NEAR(lowest, contact - 0.8f, 0.02f) << "the punch's first swing";
    f.frames(1);
    EXPECT_GE(f.at("spon").y, contact - 0.02f) << "back up past the contact after 0.1 s";

    for (int n = 1; n <= game::Scene5::kSpots; ++n) {
        SCOPED_TRACE("spot " + std::to_string(n));
        for (const char* step : {"MudParticleMove", "ShowelMoveBack"}) {
            ASSERT_TRUE(f.playUntilCall(step, n, 20));
            const Vec3 s = f.obj(spot(n)).localPosition();
            const Vec3 p = f.obj("spon").localPosition();
            EXPECT_NEAR(p.x, s.x - 0.6f, 1e-5) << "at " << step;
            EXPECT_NEAR(p.y, s.y + 0.8f, 1e-5) << "at " << step;
        }
    }
}

}  // namespace
}  // namespace level5_test

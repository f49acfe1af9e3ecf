// The engine sound and the particles: when "truckSound" starts and stops, the trucks' mud and the
// rollers' smoke.
#include <set>
#include <string>
#include <vector>

#include "engine/media/AudioSource.h"
#include "tests/game/levels/level3/Level3Fixture.h"

namespace level3test {
namespace {

TEST(Level3Sound, TheEngineStartsAndStopsOnlyWhereTheLevelSays) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("NextCome", 90));  // the child lets go once in every ride
    ASSERT_TRUE(f.called("NextCome"));

    const std::set<std::string> starters = {"start", "clickTruck", "clickTruck2", "FirstTruckSurface", "clickRoller", "clickRoller2"};
    const std::set<std::string> stoppers = {"FirstRideOn", "FirstRideOn2", "ThirdRideOn", "ThirdRideOn2", "clickUpRoller2"};
    std::vector<std::string> plays, stops;
    for (auto& e : f.read().effectEvents("sound", "truckSound")) (e.what == "play" ? plays : stops).push_back(e.during);
    for (auto& s : plays) EXPECT_TRUE(starters.count(s)) << "played during " << s;
    for (auto& s : stops) EXPECT_TRUE(stoppers.count(s)) << "stopped during " << s;
    // Every press plays it from the beginning: two presses a ride, plus the start and FirstTruckSurface.
    EXPECT_EQ(plays, (std::vector<std::string>{"start", "clickTruck", "clickTruck", "clickTruck2", "clickTruck2",
                                               "FirstTruckSurface", "clickRoller", "clickRoller", "clickRoller2", "clickRoller2"}));
    EXPECT_EQ(stops, (std::vector<std::string>{"FirstRideOn", "FirstRideOn2", "ThirdRideOn", "ThirdRideOn2", "clickUpRoller2"}));
}

// Letting go mid-ride: the first three pedals leave the engine running, the last one stops it.
TEST(Level3Sound, LettingGoLeavesTheEngineRunningExceptForTheSecondRoller) {
    struct Case {
        int vehicle;
        bool stillPlaying;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, false}};
    Level3 f;
    ASSERT_TRUE(f.loaded);
    for (auto& c : cases) {
        const Vehicle& v = kVehicles[c.vehicle];
        SCOPED_TRACE(v.button);
        ASSERT_TRUE(f.runUntil(v.cameIn, 3));
        EXPECT_FALSE(f.sound("truckSound"));
        f.hold(v);
        EXPECT_TRUE(f.sound("truckSound"));
        f.runFor(1);
        f.letGo(v);
        EXPECT_EQ(f.sound("truckSound"), c.stillPlaying);
        f.driveThrough(v);
    }
}

// The trucks throw mud only while driven; the rollers smoke from their first press to the end.
TEST(Level3Particles, MudStopsWithTheTrucksAndSmokeNeverStops) {
    const char* const emitterOf[] = {"mudP", "mudP2", "SmokeBlack", "SmokeBlack2"};
    Level3 f;
    ASSERT_TRUE(f.loaded);
    for (int i = 0; i < 4; ++i) {
        const Vehicle& v = kVehicles[i];
        const std::string emitter = emitterOf[i];
        const bool truck = i < 2;
        SCOPED_TRACE(emitter);
        ASSERT_TRUE(f.runUntil(v.cameIn, 3));
        EXPECT_FALSE(f.emitting(emitter));
        f.hold(v);
        EXPECT_TRUE(f.emitting(emitter));
        f.runFor(1);
        f.letGo(v);
        EXPECT_EQ(f.emitting(emitter), !truck);
        f.hold(v);
        EXPECT_TRUE(f.emitting(emitter));
        ASSERT_TRUE(f.runUntil(v.arrived));
        EXPECT_EQ(f.emitting(emitter), !truck);
        f.letGo(v);
    }
    f.runFor(3);
    EXPECT_TRUE(f.emitting("SmokeBlack"));
    EXPECT_TRUE(f.emitting("SmokeBlack2"));
    for (const char* smoke : {"SmokeBlack", "SmokeBlack2"})
        for (auto& e : f.read().effectEvents("particles", smoke)) EXPECT_NE(e.what, "stop") << smoke << " stopped during " << e.during;
}

// Each arrival is cheered with its sounds and burst.
TEST(Level3Sound, ArrivalsPlayTheirSoundsAndBursts) {
    Level3 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("NextCome", 90));  // the child lets go once in every ride
    auto playedDuring = [&](const std::string& name, const char* ev) {
        std::vector<std::string> out;
        for (auto& e : f.read().effectEvents(ev, name))
            if (e.what == "play") out.push_back(e.during);
        return out;
    };
    using Steps = std::vector<std::string>;
    EXPECT_EQ(playedDuring("task", "sound"), (Steps{"SecondTurn", "FirstTruckSurface", "SecondTruckSurface", "NextCome"}));
    EXPECT_EQ(playedDuring("task2", "sound"), (Steps{"FirstTruckSurface"}));
    EXPECT_EQ(playedDuring("task3", "sound"), (Steps{"SecondTurn", "NextCome"}));
    EXPECT_EQ(playedDuring("task4", "sound"), (Steps{"SecondTruckSurface"}));
    EXPECT_EQ(playedDuring("Hit_05", "particles"), (Steps{"SecondTurn", "NextCome"}));
    EXPECT_EQ(playedDuring("Hit_03", "particles"), (Steps{"FirstTruckSurface"}));
    EXPECT_EQ(playedDuring("Particle11", "particles"), (Steps{"SecondTruckSurface"}));
}

}  // namespace
}  // namespace level3test

// What a whole run of the simulated child sends out of the game, read from its trace: it opens
// nothing (it presses Rate on the menu and on the end screen, and fails the grown-ups' gate each
// time), every ad request is child-directed, and no ad or analytics payload carries a field
// outside a short allow-list, so nothing that could identify the device or the child.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/common/Session.h"
#include "engine/core/Trace.h"
#include "game/kit/ParentalGate.h"
#include "tests/engine/sdk/SdkTestWorld.h"
#include "tests/support/TraceReader.h"

namespace {

using testing_support::TraceReader;

struct ChildRun {
    engine::TraceRecorder trace;
    int status = -1;
    int faults = -1;
};

// The child plays from `start` until it has finished (or the game asks for a scene not built yet).
void playOnce(const std::string& start, ChildRun& run, int gate) {
    apps::SessionOptions o;
    o.start = start;
    o.settings[game::ParentalGate::kSettingKey] = gate;
    o.autoplay = true;
    o.seconds = 1200;
    apps::Session session(o);
    session.world().addTraceSink(&run.trace);
    std::string error;
    ASSERT_TRUE(session.begin(error)) << error;
    while (!session.over()) session.frame(o.step);
    run.status = session.status();
    run.faults = session.world().faultCount();
    session.world().removeTraceSink(&run.trace);
}

// Each run is played once and read by every test that needs it: a whole game is long.
const ChildRun& play(const std::string& start, int gate = 1) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<ChildRun>> runs;
    auto& run = runs[{start, gate}];
    if (!run) {
        run = std::make_unique<ChildRun>();
        playOnce(start, *run, gate);
    }
    return *run;
}

bool visited(const TraceReader& read, const std::string& scene) {
    for (auto& s : read.scenes())
        if (s.name == scene) return true;
    return false;
}

TEST(ChildSafety, TheChildPressesRateOnTheMenuAndTheEndScreenFailsTheGateAndOpensNothing) {
    for (const char* start : {"boot", "final"}) {
        SCOPED_TRACE(start);
        const ChildRun& run = play(start);
        TraceReader read(run.trace);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.faults, 0);
        EXPECT_TRUE(read.of("open").empty());
        // From the launch scene the child comes to the menu first; from the final level only to
        // come home, when it presses nothing more.
        const int menuRates = std::string(start) == "boot" ? 1 : 0;
        const int endRates = visited(read, "final") ? 1 : 0;
        EXPECT_EQ(read.timesCalled("Menu.clickRate"), menuRates);
        EXPECT_EQ(read.timesCalled("SceneFinal.clickRate"), endRates);
        const auto asked = read.of("gate", {{"do", "ask"}});
        ASSERT_EQ(static_cast<int>(asked.size()), menuRates + endRates);
        EXPECT_EQ(read.count("gate", {{"do", "wrong"}}), menuRates + endRates);
        EXPECT_EQ(read.count("gate", {{"do", "cancel"}}), menuRates + endRates);
        EXPECT_EQ(read.count("gate", {{"do", "solved"}}), 0);
    }
}

// The run as text, leaving out what the gate itself does: the presses of Rate, the gate's events,
// its keys and its sounds.
std::string withoutTheGate(const engine::TraceRecorder& trace) {
    std::string out;
    for (auto& e : trace.events) {
        if (e.ev == "gate") continue;
        if (e.ev == "step" && (e.text("object") == "ParentalGate" || e.text("step") == "clickRate")) continue;
        if (e.ev == "sound" && (e.text("name") == "GateClick" || e.text("name") == "GateWrong")) continue;
        out += std::to_string(e.t) + " " + std::to_string(e.frame) + " " + e.ev + " " + sdktest::describe(e.fields) + "\n";
    }
    return out;
}

// The child's detour through the gate fits in the moments it waits anyway: apart from the gate,
// a run with it on is the run without it, event for event and frame for frame.
TEST(ChildSafety, TheGateChangesNothingElseInTheRun) {
    for (const char* start : {"boot", "final"}) {
        SCOPED_TRACE(start);
        const ChildRun& on = play(start, 1);
        const ChildRun& off = play(start, 0);
        EXPECT_EQ(TraceReader(off.trace).count("gate"), 0);
        EXPECT_GT(TraceReader(on.trace).count("gate"), 0);
        EXPECT_EQ(withoutTheGate(on.trace), withoutTheGate(off.trace));
    }
}

// The "ads" calls that ask a network for an ad.
bool isAdRequest(const engine::TraceEvent& e) {
    if (e.ev != "ads") return false;
    const std::string call = e.text("call");
    return call == "loadInterstitial" || call == "loadRewarded" || call == "loadBanner" || call == "load";
}

TEST(ChildSafety, EveryAdRequestOfAWholeRunIsChildDirected) {
    const ChildRun& run = play("boot");
    int requests = 0;
    for (auto& e : run.trace.events) {
        if (!isAdRequest(e)) continue;
        ++requests;
        const engine::TraceValue* r = e.get("request");
        ASSERT_TRUE(r) << e.text("network") << " " << e.text("call") << " at " << e.t;
        const auto* fields = std::get_if<engine::TraceFields>(&r->v);
        ASSERT_TRUE(fields);
        engine::TraceEvent request;
        request.fields = *fields;
        auto flag = [&](const char* key) {
            const engine::TraceValue* v = request.get(key);
            return v && std::holds_alternative<bool>(v->v) && std::get<bool>(v->v);
        };
        EXPECT_TRUE(flag("childDirected")) << e.text("call") << " at " << e.t;
        EXPECT_TRUE(flag("nonPersonalized")) << e.text("call") << " at " << e.t;
        EXPECT_EQ(request.text("maxContentRating"), "G") << e.text("call") << " at " << e.t;
    }
    // Banners, the medium rectangle, three interstitial slots, the rewarded ad, two placements
    // and the reloads of the loading screens.
    EXPECT_GT(requests, 10);
    EXPECT_EQ(run.faults, 0);
}

// What an ad network or the analytics SDK may be told. Anything else (a device, advertising or
// installation identifier, a name, a place, something a player typed) fails the test by name.
const std::set<std::string> kAdFields = {"network", "call", "callback", "unit", "placement", "request", "size",
                                         "anchor", "view", "ad", "event", "result", "error", "message", "gameId",
                                         "testMode", "category", "entries", "state"};
const std::set<std::string> kRequestFields = {"childDirected", "nonPersonalized", "maxContentRating"};
const std::set<std::string> kMetaDataEntries = {"consent"};
const std::set<std::string> kAnalyticsFields = {"kind", "status", "stage", "id", "action", "adType", "network",
                                                "placement", "beforeInit"};

void expectOnly(const engine::TraceFields& fields, const std::set<std::string>& allowed, const std::string& where) {
    for (auto& [key, value] : fields) {
        EXPECT_TRUE(allowed.count(key)) << where << ": field \"" << key << "\" is not allowed";
        const auto* nested = std::get_if<engine::TraceFields>(&value.v);
        if (key == "request") {
            ASSERT_TRUE(nested) << where;
            expectOnly(*nested, kRequestFields, where + ".request");
        } else if (key == "entries") {
            ASSERT_TRUE(nested) << where;
            expectOnly(*nested, kMetaDataEntries, where + ".entries");
        } else {
            EXPECT_FALSE(nested) << where << ": field \"" << key << "\" holds a record";
            EXPECT_FALSE(std::holds_alternative<engine::TraceList>(value.v)) << where << ": field \"" << key << "\" holds a list";
        }
    }
}

TEST(ChildSafety, NoAdOrAnalyticsPayloadOfAWholeRunCarriesAFieldOutsideTheAllowList) {
    for (const char* start : {"boot", "final"}) {
        SCOPED_TRACE(start);
        const ChildRun& run = play(start);
        int ads = 0, analytics = 0;
        for (auto& e : run.trace.events) {
            const std::string where = e.ev + " " + e.text("call") + e.text("callback") + e.text("kind") + " at " + std::to_string(e.t);
            if (e.ev == "ads") {
                ++ads;
                expectOnly(e.fields, kAdFields, where);
            } else if (e.ev == "analytics") {
                ++analytics;
                expectOnly(e.fields, kAnalyticsFields, where);
            }
        }
        EXPECT_GT(ads, 0);
        if (std::string(start) == "boot") {
            EXPECT_GE(analytics, 3);  // initialisation and the start of play
        }
    }
}

}  // namespace

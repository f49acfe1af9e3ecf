#pragma once
// A world with the SDK stand-ins installed and a trace recorder, for the SDK tests. With
// LP_SDK_FREE=1 in the environment the SDKs run in free mode with a real latency of a few
// milliseconds, so that the same tests exercise real concurrency (run them under TSan that way).
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdk/Sdks.h"

namespace sdktest {

inline bool freeMode() {
    const char* v = std::getenv("LP_SDK_FREE");
    return v && std::string(v) == "1";
}

inline engine::SdkConfig defaultConfig(engine::AdFill mode = engine::AdFill::Fill) {
    engine::SdkConfig c;
    c.mode = mode;
    if (freeMode()) {
        c.lockstep = false;
        c.latency = 0.002;
        c.autoClose = 0.004;
    }
    return c;
}

// What the game asks with every load: a request for a child (SdkConfig::childDirectedOnly).
inline engine::AdRequest childRequest() {
    engine::AdRequest r;
    r.childDirected = true;
    r.nonPersonalized = true;
    r.maxContentRating = engine::ContentRating::G;
    return r;
}

struct SdkWorld {
    engine::TraceRecorder trace;  // before the world: the world may still trace while it goes
    engine::World world;
    engine::SdkConfig config;

    explicit SdkWorld(engine::SdkConfig c = defaultConfig()) : config(c) {
        world.addTraceSink(&trace);
        engine::installSdks(world, config);
    }
    engine::MainAdNetwork& main() { return *world.service<engine::MainAdNetwork>(); }
    engine::VideoAdNetwork& video() { return *world.service<engine::VideoAdNetwork>(); }
    engine::AnalyticsSdk& analytics() { return *world.service<engine::AnalyticsSdk>(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.f / 60);
    }
    // Frames until every SDK is quiet: bounded by 60 simulated seconds in lockstep and by ten real
    // seconds in free mode. False when it did not settle.
    bool settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < 3600; ++i) {
            world.frame(1.f / 60);
            if (engine::sdksIdle(world)) return true;
            if (!config.lockstep) {
                if (std::chrono::steady_clock::now() > deadline) return false;
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        }
        return false;
    }

    // The "ads" events of one network with that call (or callback) name.
    std::vector<engine::TraceEvent> ads(const std::string& network, const std::string& key, const std::string& name) const {
        std::vector<engine::TraceEvent> out;
        for (auto& e : trace.events)
            if (e.ev == "ads" && e.text("network") == network && e.text(key) == name) out.push_back(e);
        return out;
    }
    std::vector<engine::TraceEvent> calls(const std::string& network, const std::string& call) const {
        return ads(network, "call", call);
    }
    std::vector<engine::TraceEvent> callbacks(const std::string& network, const std::string& callback) const {
        return ads(network, "callback", callback);
    }
};

// Every trace event in one line of text, to compare whole runs.
std::string describe(const engine::TraceValue& v);
inline std::string describe(const engine::TraceFields& fields) {
    std::string out = "{";
    for (auto& [k, v] : fields) out += k + "=" + describe(v) + ",";
    return out + "}";
}
inline std::string describe(const engine::TraceValue& v) {
    struct Visitor {
        std::string operator()(std::nullptr_t) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return std::to_string(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const engine::TraceList& l) const {
            std::string out = "[";
            for (auto& x : l) out += describe(x) + ",";
            return out + "]";
        }
        std::string operator()(const engine::TraceFields& f) const { return describe(f); }
    };
    return std::visit(Visitor{}, v.v);
}
inline std::string describe(const std::vector<engine::TraceEvent>& events) {
    std::string out;
    for (auto& e : events) out += std::to_string(e.frame) + " " + e.ev + " " + describe(e.fields) + "\n";
    return out;
}

// Records the thread of every trace event: the trace must only ever be written on the main thread.
struct ThreadCheckSink : engine::TraceSink {
    std::vector<std::thread::id> threads;
    void onTrace(const engine::TraceEvent&) override { threads.push_back(std::this_thread::get_id()); }
    bool allOn(std::thread::id id) const {
        for (auto t : threads)
            if (t != id) return false;
        return true;
    }
};

}  // namespace sdktest

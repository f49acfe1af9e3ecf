#pragma once
// What the game did, as structured events: scenes, log lines, named steps, sounds, particles, SDK
// calls, analytics, opened addresses, dumps. The world stamps each event with time and frame and
// hands it to the sinks: the simulator writes them as JSON lines, tests and the programs read
// them. The trace only observes: nothing the game does goes through it (sounds have a way of their
// own, engine/audio/SoundBoard.h). Nothing here knows JSON.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct TraceValue;
using TraceFields = std::vector<std::pair<std::string, TraceValue>>;
using TraceList = std::vector<TraceValue>;

struct TraceValue {
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, TraceList, TraceFields> v;
    TraceValue() : v(nullptr) {}
    TraceValue(std::nullptr_t) : v(nullptr) {}
    TraceValue(bool b) : v(b) {}
    TraceValue(int i) : v(std::int64_t{i}) {}
    TraceValue(std::int64_t i) : v(i) {}
    TraceValue(double d) : v(d) {}
    TraceValue(float f) : v(static_cast<double>(f)) {}
    TraceValue(const char* s) : v(std::string(s)) {}
    TraceValue(std::string s) : v(std::move(s)) {}
    TraceValue(TraceList l) : v(std::move(l)) {}
    TraceValue(TraceFields f) : v(std::move(f)) {}
};

struct TraceEvent {
    double t = 0;
    std::int64_t frame = 0;
    std::string ev;
    TraceFields fields;
    const TraceValue* get(const std::string& key) const {
        for (auto& [k, v] : fields)
            if (k == key) return &v;
        return nullptr;
    }
    std::string text(const std::string& key) const {
        auto* v = get(key);
        if (!v) return {};
        if (auto* s = std::get_if<std::string>(&v->v)) return *s;
        return {};
    }
};

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void onTrace(const TraceEvent& event) = 0;
};

// Keeps every event; the tests read it.
class TraceRecorder : public TraceSink {
public:
    void onTrace(const TraceEvent& event) override { events.push_back(event); }
    std::vector<TraceEvent> events;
    std::vector<const TraceEvent*> of(const std::string& ev) const {
        std::vector<const TraceEvent*> out;
        for (auto& e : events)
            if (e.ev == ev) out.push_back(&e);
        return out;
    }
    void clear() { events.clear(); }
};

// Rounds a world coordinate for dumps, so that float noise does not reach the trace.
double roundForTrace(double v);

}  // namespace engine

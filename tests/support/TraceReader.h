#pragma once
// Reads what the game did from a recorded trace: the named steps it called, the sounds, bursts
// and log lines, the scenes it opened, and any event found by its fields. Readers that take a
// mark look only at what was recorded after it (take one with mark() before the gesture, read
// after it); readers that take a range look at [from, to).
//
// Steps are written "Object.step" ("Scene2.WelderCome"); a bare name ("WelderCome") matches the
// step on any object. Effects are one string each: "sound:task2" and "particles:Hit_05" when
// they start, "-sound:watr" and "-particles:oilP" when they stop, and "log:in req" for a log
// line where logs are asked for.
//
// The reader holds the recorder, not a copy: it always sees every event recorded so far.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Trace.h"

namespace testing_support {

// A place in the trace: the number of events recorded when it was taken.
using TraceMark = std::size_t;
inline constexpr TraceMark kTraceEnd = static_cast<TraceMark>(-1);

// Text fields an event must have, with their values.
using FieldMatch = std::vector<std::pair<std::string, std::string>>;

// A start or stop of one sound or emitter, with the step in which it happened.
struct EffectEvent {
    std::string during;  // the name of the latest step called before it ("start" before any)
    std::string what;    // "play" or "stop"
    bool operator==(const EffectEvent&) const = default;
};

struct SceneChange {
    double t;
    int index;  // -99 for a scene outside the build table
    std::string name;
};

class TraceReader {
public:
    explicit TraceReader(const engine::TraceRecorder& trace) : trace_(trace) {}

    TraceMark mark() const { return trace_.events.size(); }
    const std::vector<engine::TraceEvent>& events() const { return trace_.events; }

    // Events of kind `ev` whose text fields equal `match`, from `from` on.
    std::vector<const engine::TraceEvent*> of(const std::string& ev, const FieldMatch& match = {},
                                              TraceMark from = 0) const;
    int count(const std::string& ev, const FieldMatch& match = {}, TraceMark from = 0) const {
        return static_cast<int>(of(ev, match, from).size());
    }
    // Log lines recorded from `from` on, as their text.
    std::vector<std::string> logSince(TraceMark from) const;

    // Every step called from `from` on, as "Object.step".
    std::vector<std::string> steps(TraceMark from = 0) const;
    // The names of the steps called on one object from `from` on.
    std::vector<std::string> stepsOf(const std::string& object, TraceMark from = 0) const;
    int timesCalled(const std::string& step, TraceMark from = 0) const;
    bool called(const std::string& step, TraceMark from = 0) const { return timesCalled(step, from) > 0; }
    // The game time of the step's first call at or after `from`; -1 when it has not been called.
    double stepTime(const std::string& step, TraceMark from = 0) const;
    // The place just after the step's first call at or after `from`; kTraceEnd when not called.
    TraceMark after(const std::string& step, TraceMark from = 0) const;
    // The place of the first step call at or after `from` (of any step); mark() when none.
    TraceMark nextStep(TraceMark from) const;

    // Sounds and particles started and stopped in [from, to), and log lines too with `logs`.
    std::vector<std::string> effects(TraceMark from, TraceMark to = kTraceEnd, bool logs = false) const;
    // What the step started and stopped in its first call, up to the next step call.
    std::vector<std::string> effectsOf(const std::string& step) const;
    // How often the sound on the named object started (or stopped, with what = "stop").
    int soundCount(const std::string& name, const std::string& what = "play", TraceMark from = 0) const {
        return count("sound", {{"name", name}, {"do", what}}, from);
    }
    // Each start and stop of the named object's sound (ev "sound") or emitter (ev "particles").
    std::vector<EffectEvent> effectEvents(const std::string& ev, const std::string& name) const;

    std::vector<SceneChange> scenes() const;

    // Splits "Object.step" into object and step (object empty for a bare name).
    static std::pair<std::string, std::string> splitStep(const std::string& step);

private:
    const engine::TraceRecorder& trace_;
};

// The whole number in a field of the event, or `otherwise` when it has none.
std::int64_t numberField(const engine::TraceEvent& e, const std::string& key, std::int64_t otherwise = -1);

}  // namespace testing_support

/*
 * Answers questions about a recorded trace by scanning its events in order. A mark is an index
 * into those events: after() and nextStep() find marks, and the other queries start from one or
 * run between two. Steps are matched by isStep(), with splitStep() separating the object from the
 * name. Nothing is cached, so each query sees the events recorded up to that moment.
 */
#include "tests/support/TraceReader.h"

#include <algorithm>

namespace testing_support {

namespace {

bool isStep(const engine::TraceEvent& e, const std::string& object, const std::string& step) {
    // An empty object name matches the step on any object.
    return e.ev == "step" && e.text("step") == step && (object.empty() || e.text("object") == object);
}

bool isEffect(const engine::TraceEvent& e) { return e.ev == "sound" || e.ev == "particles"; }

std::string effectLine(const engine::TraceEvent& e) {
    // A stop gets a leading minus, as in "-sound:Name"; any other action gives "sound:Name".
    return (e.text("do") == "stop" ? "-" : "") + e.ev + ":" + e.text("name");
}

}  // namespace

std::pair<std::string, std::string> TraceReader::splitStep(const std::string& step) {
    // Splits at the first dot, so "A.b.c" becomes "A" and "b.c".
    const auto dot = step.find('.');
    if (dot == std::string::npos) return {"", step};
    return {step.substr(0, dot), step.substr(dot + 1)};
}

// The result points at the trace's own events, not at copies. An empty match accepts every event
// of the kind.
std::vector<const engine::TraceEvent*> TraceReader::of(const std::string& ev, const FieldMatch& match,
                                                       TraceMark from) const {
    std::vector<const engine::TraceEvent*> out;
    const auto& events = trace_.events;
    for (std::size_t i = from; i < events.size(); ++i) {
        const auto& e = events[i];
        if (e.ev != ev) continue;
        const bool all = std::all_of(match.begin(), match.end(), [&e](const auto& kv) {
            const auto* v = e.get(kv.first);
            // A field that is absent or holds something other than text counts as no match.
            return v && std::holds_alternative<std::string>(v->v) && std::get<std::string>(v->v) == kv.second;
        });
        if (all) out.push_back(&e);
    }
    return out;
}

std::vector<std::string> TraceReader::logSince(TraceMark from) const {
    std::vector<std::string> out;
    for (auto* e : of("log", {}, from)) out.push_back(e->text("text"));
    return out;
}

std::vector<std::string> TraceReader::steps(TraceMark from) const {
    std::vector<std::string> out;
    for (auto* e : of("step", {}, from)) out.push_back(e->text("object") + "." + e->text("step"));
    return out;
}

std::vector<std::string> TraceReader::stepsOf(const std::string& object, TraceMark from) const {
    std::vector<std::string> out;
    for (auto* e : of("step", {{"object", object}}, from)) out.push_back(e->text("step"));
    return out;
}

int TraceReader::timesCalled(const std::string& step, TraceMark from) const {
    const auto [object, name] = splitStep(step);
    int n = 0;
    const auto& events = trace_.events;
    for (std::size_t i = from; i < events.size(); ++i) n += isStep(events[i], object, name);
    return n;
}

double TraceReader::stepTime(const std::string& step, TraceMark from) const {
    const TraceMark at = after(step, from);
    // after() gives the index past the step, so the step itself is one back: a step at index 4
    // gives mark 5 and the time of event 4.
    return at == kTraceEnd ? -1 : trace_.events[at - 1].t;
}

TraceMark TraceReader::after(const std::string& step, TraceMark from) const {
    const auto [object, name] = splitStep(step);
    const auto& events = trace_.events;
    for (std::size_t i = from; i < events.size(); ++i)
        if (isStep(events[i], object, name)) return i + 1;
    return kTraceEnd;
}

// Gives the index of the step itself, so a range ending there leaves it out; without a further
// step it is the end of the trace.
TraceMark TraceReader::nextStep(TraceMark from) const {
    const auto& events = trace_.events;
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].ev == "step") return i;
    return events.size();
}

std::vector<std::string> TraceReader::effects(TraceMark from, TraceMark to, bool logs) const {
    std::vector<std::string> out;
    const auto& events = trace_.events;
    // The upper mark is excluded and cut to the trace's size, so a mark past the end means
    // everything up to the end.
    for (std::size_t i = from; i < std::min<std::size_t>(to, events.size()); ++i) {
        const auto& e = events[i];
        if (isEffect(e)) out.push_back(effectLine(e));
        else if (logs && e.ev == "log") out.push_back("log:" + e.text("text"));
    }
    return out;
}

std::vector<std::string> TraceReader::effectsOf(const std::string& step) const {
    const TraceMark from = after(step);
    if (from == kTraceEnd) return {};
    // With the step at index 4 and the next step at 7, this covers events 5 and 6. Later calls of
    // the same step are not looked at.
    return effects(from, nextStep(from));
}

std::vector<EffectEvent> TraceReader::effectEvents(const std::string& ev, const std::string& name) const {
    std::vector<EffectEvent> out;
    // Each effect is paired with the latest step before it, or with "start" when none has been
    // called yet. That is order in the trace, not proof that the step caused it.
    std::string during = "start";
    for (auto& e : trace_.events) {
        if (e.ev == "step") during = e.text("step");
        else if (e.ev == ev && e.text("name") == name) out.push_back({during, e.text("do")});
    }
    return out;
}

std::vector<SceneChange> TraceReader::scenes() const {
    std::vector<SceneChange> out;
    // An index of -99 marks a scene event whose index is absent or not an integer.
    for (auto* e : of("scene")) out.push_back({e->t, static_cast<int>(numberField(*e, "index", -99)), e->text("name")});
    return out;
}

std::int64_t numberField(const engine::TraceEvent& e, const std::string& key, std::int64_t otherwise) {
    const auto* v = e.get(key);
    if (!v) return otherwise;
    // Only a stored 64-bit integer counts; a floating-point or text value gives the fallback,
    // without conversion.
    if (auto* i = std::get_if<std::int64_t>(&v->v)) return *i;
    return otherwise;
}

}  // namespace testing_support

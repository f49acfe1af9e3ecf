#pragma once
// Writes trace events as JSON lines: {"t":..,"frame":..,"ev":.., fields...}, in a fixed key order
// and number format, so the same run gives the same bytes.
#include <ostream>
#include <string>

#include "engine/core/Trace.h"

namespace apps {

std::string traceLine(const engine::TraceEvent& event);

class TraceWriter : public engine::TraceSink {
public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}
    void onTrace(const engine::TraceEvent& event) override;
    // A write to the trace failed (a full disk): the trace is not whole. Flushes first.
    bool lost();

private:
    std::ostream& out_;
};

}  // namespace apps

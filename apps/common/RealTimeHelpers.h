#pragma once
// What a run in real time adds to a Session, on the desktop and in the browser alike, and how the
// programs tell the game's faults among its log lines.
#include <ostream>
#include <string>

#include "engine/core/Launch.h"
#include "engine/core/Trace.h"

namespace engine {
class Log;
class World;
}

namespace apps {

// Whether the trace event is the log line of a fault of the game: an error, not written while the
// game handled an outside service's answer (the advert networks' refusals are no fault). Only
// while the event is being traced: it reads the log's last line.
bool faultLine(const engine::TraceEvent& event, const engine::Log& log);

// Warnings and errors of the game as lines "PROGRAM: LEVEL: TEXT", as they happen.
class LogEcho : public engine::TraceSink {
public:
    LogEcho(std::ostream& out, std::string program) : out_(out), program_(std::move(program)) {}
    void onTrace(const engine::TraceEvent& e) override;

private:
    std::ostream& out_;
    std::string program_;
};

// In real time an advert waits for its close control; the simulated child presses it after a
// moment, as a child who has seen enough of it would. Call after each frame with the real time.
class ChildClosesAdverts {
public:
    void afterFrame(engine::World& world, double now);

private:
    static constexpr double kWatchSeconds = 1.5;
    double since_ = -1;
};

// This launch as a device has it: a seed from the platform's random source and the clock, and the
// wall clock now.
engine::Launch freshLaunch();

}  // namespace apps

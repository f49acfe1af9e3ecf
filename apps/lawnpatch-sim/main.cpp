// lawnpatch-sim: runs the game headlessly from a script of pointer operations (or the simulated
// child of --autoplay, or the monkey of --monkey) and writes a trace of what the game did, one
// JSON line an event.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <unistd.h>

#include "apps/common/CommandLine.h"
#include "apps/common/RealTimeHelpers.h"
#include "apps/common/Session.h"
#include "apps/common/TraceWriter.h"
#include "engine/core/Printable.h"
#if LP_SETTINGS_FILES
#include "engine/backend/posix/FileSettingsStore.h"
#endif

namespace {

// Resident memory of this process in bytes (0 where it cannot be read).
long long residentBytes() {
    // The second number in statm is the resident size in pages; the first is read only to get past
    // it. With 4096-byte pages, 2500 pages give 10240000 bytes.
    long long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

// Counts 1024 * 1024 bytes to the megabyte, so 10240000 bytes print as "9.77 MB".
std::string megabytes(long long bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return buf;
}

// The game's faults on standard error as they happen, beside their lines in the trace.
class FaultEcho : public engine::TraceSink {
public:
    // Keeps a reference to the log, so the echo must not outlive the world that owns it.
    explicit FaultEcho(const engine::Log& log) : log_(log) {}
    void onTrace(const engine::TraceEvent& e) override {
        if (apps::faultLine(e, log_)) std::cerr << "lawnpatch-sim: fault at t=" << e.t << ": " << e.text("text") << "\n";
    }

private:
    const engine::Log& log_;
};

// One run from the first scene to its end; its exit status, or 2 for a bad start.
int run(const apps::SessionOptions& o, apps::TraceWriter& writer) {
    // Declared before the echo and so destroyed after it, which keeps the log reference valid.
    apps::Session session(o);
    auto& w = session.world();
    FaultEcho faults(w.log());
    // Both sinks are attached before begin, so that what the start traces reaches them.
    w.addTraceSink(&writer);
    w.addTraceSink(&faults);
    std::string error;
    if (!session.begin(error)) {
        std::cerr << "lawnpatch-sim: " << error << "\n";
        // Each way out detaches the sinks: the echo dies with this function, while the writer goes
        // on to serve the next run.
        w.removeTraceSink(&faults);
        w.removeTraceSink(&writer);
        return 2;
    }
    // A first scene that did not load does not return here: over() decides whether any frame runs,
    // and the end event is still written.
    if (!session.firstSceneLoaded())
        std::cerr << "lawnpatch-sim: the scene " << engine::quote(o.start) << " did not load; its faults are in the trace\n";
    while (!session.over()) session.frame(o.step);
    if (!w.failedSceneLoad().empty())
        std::cerr << "lawnpatch-sim: the scene " << engine::quote(w.failedSceneLoad())
                  << " did not load (the trace says why); the run ends here\n";
    engine::TraceFields end = {{"scene", w.sceneName()}};
    if (session.childFinished()) end.push_back({"autoplay", "finished"});
    if (o.monkey) end.push_back({"monkeyEvents", session.monkeyEvents()});
    // Must come before the sinks are removed, or the trace would lack its closing event.
    w.trace("end", end);
    w.removeTraceSink(&faults);
    w.removeTraceSink(&writer);
    return session.status();
}

}  // namespace

// Reads the options, opens the trace once and plays the runs in turn. The exit status is the
// highest of the runs' own, 2 at once for a bad start, and at least 1 when the trace could not be
// written whole.
int main(int argc, char** argv) {
    apps::SessionOptions o;
    std::string traceFile;
    std::uint32_t monkeySeed = 0;
    int repeat = 1;
    apps::CommandLine cli("lawnpatch-sim: plays Lawn Patch headlessly and writes a trace of JSON lines", o);
    cli.option("--seconds", o.seconds, "simulated seconds to run (more than 0)", apps::moreThan(0), true);
    cli.option("--step", o.step, "frame time in seconds (0.0001 to 0.1)", apps::between(1e-4, 0.1), true);
    cli.option("--trace", traceFile, "trace file (default: standard output)");
    const int monkey =
        cli.option("--monkey", monkeySeed, "random pointer input and frame lengths from this seed instead of a player");
    cli.option("--monkey-turn", o.monkeyTurn,
               "with --autoplay and --monkey: the monkey plays the first this many seconds of each scene, the child the rest",
               apps::atLeast(0), true);
    cli.option("--repeat", repeat,
               "runs one after another in this process, the seed one higher each time; reports resident memory",
               apps::between(1, 1000000), false);
    if (auto status = cli.parse(argc, argv, "lawnpatch-sim")) return *status;
    // Asks whether the option was given instead of testing the seed, so that a seed of 0 still
    // turns the monkey on.
    if (cli.given(monkey)) o.monkey = monkeySeed;
    if (!o.settingsFile.empty()) {
#if LP_SETTINGS_FILES
        // The path is captured by value, so the factory stays valid in every copy of the options.
        o.settingsStore = [file = o.settingsFile](engine::Log& log) {
            return std::make_unique<engine::FileSettingsStore>(file, log);
        };
#else
        std::cerr << "lawnpatch-sim: --settings: this build keeps no settings files\n";
        return 2;
#endif
    }
    // Declared out here because the writer keeps a reference to the stream through all the runs.
    std::ofstream file;
    std::ostream* out = &std::cout;
    if (!traceFile.empty()) {
        // Opening empties an existing file, and happens once: repeated runs follow one another in
        // the same trace.
        file.open(traceFile);
        if (!file) {
            std::cerr << "lawnpatch-sim: cannot write " << engine::printable(traceFile) << "\n";
            return 2;
        }
        out = &file;
    }
    apps::TraceWriter writer(*out);
    int status = 0;
    const long long before = residentBytes();
    long long afterFirst = 0;
    for (int i = 0; i < repeat; ++i) {
        apps::SessionOptions each = o;
        // With a seed of 7 and three runs, the seeds are 7, 8 and 9; the monkey's seed climbs the
        // same way.
        each.seed = o.seed + static_cast<std::uint32_t>(i);
        if (o.monkey) each.monkey = *o.monkey + static_cast<std::uint32_t>(i);
        const int s = run(each, writer);
        // Ends the whole series, skipping the trace check and the memory report below.
        if (s == 2) return 2;
        // Keeps the worst result: runs ending 0, 1, 0 give 1.
        if (s > status) status = s;
        // Taken after the first session is gone. One-time costs show up between the first two
        // figures, so growth from here to the last figure comes from repeating runs.
        if (i == 0) afterFirst = residentBytes();
    }
    if (writer.lost()) {
        std::cerr << "lawnpatch-sim: the trace could not be written to "
                  << (traceFile.empty() ? std::string("standard output") : engine::printable(traceFile)) << " ("
                  << std::strerror(errno) << "); it is not whole\n";
        // A run that went well still exits with 1 when its trace is not whole; a higher status is
        // kept.
        return std::max(status, 1);
    }
    // Goes to standard error because standard output may be carrying the trace.
    if (repeat > 1)
        std::cerr << "lawnpatch-sim: " << repeat << " runs in one process; resident memory " << megabytes(before)
                  << " before the first, " << megabytes(afterFirst) << " after it, " << megabytes(residentBytes())
                  << " after the last\n";
    return status;
}

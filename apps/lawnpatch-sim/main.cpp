// lawnpatch-sim: runs the game headlessly from a script of pointer operations (or the simulated
// child of --autoplay) and writes a trace of what the game did, one JSON line an event.
#include <fstream>
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "apps/common/CommandLine.h"
#include "apps/common/Session.h"
#include "apps/common/TraceWriter.h"

int main(int argc, char** argv) {
    apps::SessionOptions o;
    std::string traceFile;
    CLI::App cli{"lawnpatch-sim: plays Lawn Patch headlessly and writes a trace of JSON lines"};
    apps::addRunOptions(cli, o);
    cli.add_option("--seconds", o.seconds, "simulated seconds to run (more than 0)")->capture_default_str()->check(apps::moreThan(0));
    cli.add_option("--step", o.step, "frame time in seconds (0.0001 to 0.1)")->capture_default_str()->check(apps::between(1e-4, 0.1));
    cli.add_option("--trace", traceFile, "trace file (default: standard output)");
    if (auto status = apps::parseCommandLine(cli, argc, argv, "lawnpatch-sim")) return *status;
    std::ofstream file;
    std::ostream* out = &std::cout;
    if (!traceFile.empty()) {
        file.open(traceFile);
        if (!file) {
            std::cerr << "lawnpatch-sim: cannot write " << traceFile << "\n";
            return 2;
        }
        out = &file;
    }
    apps::TraceWriter writer(*out);
    int status = 0;
    {
        apps::Session session(o);
        session.world().addTraceSink(&writer);
        std::string error;
        if (!session.begin(error)) {
            std::cerr << "lawnpatch-sim: " << error << "\n";
            return 2;
        }
        if (!session.firstSceneLoaded())
            std::cerr << "lawnpatch-sim: the scene \"" << o.start << "\" did not load; its faults are in the trace\n";
        while (!session.over()) session.frame(o.step);
        auto& w = session.world();
        engine::TraceFields end = {{"scene", w.sceneName()}};
        if (session.childFinished()) end.push_back({"autoplay", "finished"});
        w.trace("end", end);
        status = session.status();
        w.removeTraceSink(&writer);
    }
    out->flush();
    return status;
}

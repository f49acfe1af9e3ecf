// lawnpatch-sim: runs the game headlessly from a script of pointer operations (or the simulated
// child of --autoplay) and writes a trace of what the game did, one JSON line an event.
#include <fstream>
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "apps/common/Session.h"
#include "apps/common/TraceWriter.h"

int main(int argc, char** argv) {
    apps::SessionOptions o;
    std::vector<std::string> settings;
    std::string traceFile;
    CLI::App cli{"lawnpatch-sim: plays Lawn Patch headlessly and writes a trace of JSON lines"};
    cli.add_option("--start", o.start, "first scene: a build index or a scene name")->capture_default_str();
    cli.add_option("--seconds", o.seconds, "simulated seconds to run")->capture_default_str()->check(CLI::PositiveNumber);
    cli.add_option("--step", o.step, "frame time in seconds")->capture_default_str()->check(CLI::Range(1e-4, 0.1));
    cli.add_option("--script", o.scriptFile, "input script of JSON lines ('-' for standard input)");
    cli.add_option("--setting", settings, "a stored integer setting, KEY=INT (repeatable)");
    cli.add_option("--ads", o.ads, "behaviour of the simulated ad networks")
        ->check(CLI::IsMember({"fill", "nofill", "error", "throw"}))
        ->capture_default_str();
    cli.add_flag("--offline", o.offline, "no network reachability");
    cli.add_option("--seed", o.seed, "random seed")->capture_default_str();
    cli.add_option("--trace", traceFile, "trace file (default: standard output)");
    cli.add_flag("--autoplay", o.autoplay, "a simulated child plays the whole game");
    cli.add_option("--assets", o.assetsDir, "the assets folder");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "lawnpatch-sim: " << e.what() << "\n";
        return 2;
    }
    for (auto& s : settings) {
        auto setting = apps::parseSetting(s);
        if (!setting) {
            std::cerr << "lawnpatch-sim: --setting " << setting.errors().front() << "\n";
            return 2;
        }
        o.settings[setting->key] = setting->value;
    }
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
        while (!session.over()) session.frame(o.step);
        auto& w = session.world();
        w.trace("end", {{"scene", w.sceneName()}});
        status = session.status();
        w.removeTraceSink(&writer);
    }
    out->flush();
    return status;
}

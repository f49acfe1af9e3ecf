// lawnpatch: Lawn Patch on the desktop. Plays in a window with mouse or touch; can watch the
// simulated child play (--autoplay), record what the player did as a simulator script (--record),
// or write one screenshot at a moment of game time without any display (--screenshot --at).
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "apps/lawnpatch/DesktopRun.h"

int main(int argc, char** argv) {
    apps::DesktopOptions o;
    std::vector<std::string> settings;
    CLI::App cli{"lawnpatch: Lawn Patch, a game for young children about a lawn and a vegetable patch"};
    cli.add_option("--start", o.session.start, "first scene: a build index or a scene name")->capture_default_str();
    cli.add_flag("--autoplay", o.session.autoplay, "watch the simulated child play the whole game");
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the frame at --at seconds, then exit (no display needed)");
    cli.add_option("--at", o.at, "game seconds at which --screenshot is taken")->capture_default_str()->check(CLI::NonNegativeNumber);
    cli.add_option("--record", o.record, "write what the player did as a simulator script (JSON lines)");
    cli.add_flag("--mute", o.mute, "no sound");
    cli.add_flag("--fullscreen", o.fullScreen, "start in full screen (F11 switches)");
    cli.add_flag("--software", o.software, "draw with the software renderer");
    cli.add_option("--width", o.width, "window width in pixels")->capture_default_str()->check(CLI::Range(320, 7680));
    cli.add_option("--height", o.height, "window height in pixels")->capture_default_str()->check(CLI::Range(180, 4320));
    cli.add_option("--setting", settings, "a stored integer setting, KEY=INT (repeatable)");
    cli.add_option("--ads", o.session.ads, "behaviour of the simulated ad networks")
        ->check(CLI::IsMember({"fill", "nofill", "error", "throw"}))
        ->capture_default_str();
    cli.add_flag("--offline", o.session.offline, "no network reachability");
    cli.add_option("--seed", o.session.seed, "random seed")->capture_default_str();
    cli.add_option("--assets", o.session.assetsDir, "the assets folder");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "lawnpatch: " << e.what() << "\n";
        return 2;
    }
    for (auto& s : settings) {
        auto setting = apps::parseSetting(s);
        if (!setting) {
            std::cerr << "lawnpatch: --setting " << setting.errors().front() << "\n";
            return 2;
        }
        o.session.settings[setting->key] = setting->value;
    }
    if (!o.screenshot.empty()) return apps::runScreenshot(o);
    if (!o.record.empty() && o.session.autoplay)
        std::cerr << "lawnpatch: --record writes the player's own moves; the simulated child's are not recorded\n";
    return apps::runWindowed(o);
}

// lawnpatch: Lawn Patch on the desktop. Plays in a window with mouse or touch; can watch the
// simulated child play (--autoplay), record what the player did as a simulator script (--record),
// or write one screenshot at a moment of game time without any display (--screenshot --at).
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/common/CommandLine.h"
#include "apps/lawnpatch/DesktopRun.h"

int main(int argc, char** argv) {
    apps::DesktopOptions o;
    CLI::App cli{"lawnpatch: Lawn Patch, a game for young children about a lawn and a vegetable patch"};
    apps::addRunOptions(cli, o.session);
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the frame at --at seconds, then exit (no display needed)");
    cli.add_option("--at", o.at, "game seconds at which --screenshot is taken (0 or more)")->capture_default_str()->check(apps::atLeast(0));
    cli.add_option("--record", o.record, "write the moves of the run (the player's, or the simulated child's) as a simulator script (JSON lines)");
    cli.add_flag("--mute", o.mute, "no sound");
    cli.add_flag("--fullscreen", o.fullScreen, "start in full screen (F11 switches)");
    cli.add_flag("--software", o.software, "draw with the software renderer");
    cli.add_option("--width", o.width, "window width in pixels (320 to 7680)")->capture_default_str()->check(apps::wholeBetween(320, 7680));
    cli.add_option("--height", o.height, "window height in pixels (180 to 4320)")->capture_default_str()->check(apps::wholeBetween(180, 4320));
    if (auto status = apps::parseCommandLine(cli, argc, argv, "lawnpatch")) return *status;
    if (!o.screenshot.empty()) return apps::runScreenshot(o);
    return apps::runWindowed(o);
}

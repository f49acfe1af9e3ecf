// lawnpatch: Lawn Patch on the desktop. Plays in a window with mouse or touch; can watch the
// simulated child play (--autoplay), record what the player did as a simulator script (--record),
// or write one screenshot at a moment of game time without any display (--screenshot --at).
#include "apps/common/CommandLine.h"
#include "apps/lawnpatch/DesktopRun.h"

int main(int argc, char** argv) {
    apps::DesktopOptions o;
    apps::CommandLine cli("lawnpatch: Lawn Patch, a game for young children about a lawn and a vegetable patch", o.session);
    cli.option("--screenshot", o.screenshot, "write a PNG of the frame at --at seconds, then exit (no display needed)");
    cli.option("--at", o.at,
               "seconds of the run at which --screenshot is taken, time held under a full-screen advert included "
               "(0 or more)",
               apps::atLeast(0), true);
    cli.option("--record", o.record, "write the moves of the run (the player's, or the simulated child's) as a simulator script (JSON lines)");
    cli.flag("--mute", o.mute, "no sound");
    cli.flag("--fullscreen", o.fullScreen, "start in full screen (F11 switches)");
    cli.flag("--software", o.software, "draw with the software renderer");
    cli.option("--width", o.width, "window width in pixels (320 to 7680)", apps::wholeBetween(320, 7680), true);
    cli.option("--height", o.height, "window height in pixels (180 to 4320)", apps::wholeBetween(180, 4320), true);
    if (auto status = cli.parse(argc, argv, "lawnpatch")) return *status;
    if (!o.screenshot.empty()) return apps::runScreenshot(o);
    return apps::runWindowed(o);
}

#pragma once
// The runs of the desktop program: in a window in real time, one screenshot in simulated time,
// and the simulated child without a window when there is no display.
#include <string>

#include "apps/common/Session.h"

namespace apps {

struct DesktopOptions {
    SessionOptions session;
    std::string screenshot;   // a PNG to write, then exit
    double at = 1;            // seconds of the run (held time included) at which the screenshot is taken
    std::string record;       // a script file to write what the player did into
    bool mute = false;
    bool fullScreen = false;
    bool software = false;
    int width = 1280;
    int height = 720;
};

// Each returns the program's exit status.
int runWindowed(const DesktopOptions& options);
int runScreenshot(const DesktopOptions& options);
int runHeadless(const DesktopOptions& options);

}  // namespace apps

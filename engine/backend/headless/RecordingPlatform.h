#pragma once
// The platform of the simulator and the tests: it opens nothing and switches nothing, but keeps
// what the game asked for (the addresses, the full-screen switches, the cursor) so a test can look,
// and answers as a device would: every address opens, unless `refuseUrls` says the opener is
// missing (then the answer is false with a warning line, as on a desktop without one).
#include <string>
#include <vector>

#include "engine/core/App.h"

namespace engine {

class Log;

class RecordingPlatform : public Platform {
public:
    explicit RecordingPlatform(Log& log) : log_(log) {}
    bool openUrl(const std::string& url) override;
    void setFullScreen(bool on) override { fullScreen.push_back(on); }
    void setCursorVisible(bool visible) override { cursorVisible.push_back(visible); }

    bool refuseUrls = false;
    std::vector<std::string> opened;
    std::vector<bool> fullScreen;
    std::vector<bool> cursorVisible;

private:
    Log& log_;
};

}  // namespace engine

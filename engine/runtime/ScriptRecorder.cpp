#include "engine/runtime/ScriptRecorder.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/media/Camera.h"

namespace engine {

namespace {
// Short, exact enough for a replay (a ten-thousandth of a world unit is far below a pixel), and
// never "-0".
std::string number(double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}
}  // namespace

// Rounded down, so that a replay at the same frame times applies each line on the same frame.
static std::string timeText(double t) { return number(std::floor(t * 10000.0 + 1e-7) / 10000.0, 4); }

void ScriptRecorder::write(double t, const char* kind, Vec3 w) {
    out_ << "{\"t\":" << timeText(t) << ",\"" << kind << "\":[" << number(w.x, 4) << "," << number(w.y, 4) << "]}\n";
}

void ScriptRecorder::flush() {
    if (pendingMove_) {
        write(pendingMove_->first, "move", pendingMove_->second);
        pendingMove_.reset();
    }
    out_.flush();
}

void ScriptRecorder::down(double t, Vec3 screen) {
    flush();
    write(t, "down", mainCamera(world_).screenToWorld({screen.x, screen.y, 0}));
}

void ScriptRecorder::move(double t, Vec3 screen) {
    if (pendingMove_ && pendingMove_->first != t) flush();
    pendingMove_ = std::make_pair(t, mainCamera(world_).screenToWorld({screen.x, screen.y, 0}));
}

void ScriptRecorder::up(double t, Vec3 screen) {
    flush();
    write(t, "up", mainCamera(world_).screenToWorld({screen.x, screen.y, 0}));
}

void ScriptRecorder::back(double t) {
    flush();
    out_ << "{\"t\":" << timeText(t) << ",\"back\":true}\n";
}

void ScriptRecorder::closeAd(double t) {
    flush();
    out_ << "{\"t\":" << timeText(t) << ",\"closeAd\":true}\n";
}

}  // namespace engine

#include "engine/runtime/ScriptRecorder.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/World.h"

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

ScriptRecorder::ScriptRecorder(World& world, std::ostream& out) : world_(world), out_(out) {
    Input::of(world_).setWatcher(this);
}

ScriptRecorder::~ScriptRecorder() {
    Input::of(world_).setWatcher(nullptr);
    out_.flush();
}

// Each line as it comes: a game that ends badly keeps its record up to its last move.
void ScriptRecorder::line(const std::string& what) {
    out_ << "{\"t\":" << timeText(world_.time()) << "," << what << "}\n";
    out_.flush();
}

void ScriptRecorder::write(const char* kind, Vec3 w) {
    line(std::string("\"") + kind + "\":[" + number(w.x, 4) + "," + number(w.y, 4) + "]");
}

void ScriptRecorder::down(Vec3 w) { write("down", w); }
void ScriptRecorder::move(Vec3 w) { write("move", w); }
void ScriptRecorder::up(Vec3 w) { write("up", w); }
void ScriptRecorder::back() { line("\"back\":true"); }

void ScriptRecorder::closedAd() { line("\"closeAd\":true"); }

}  // namespace engine

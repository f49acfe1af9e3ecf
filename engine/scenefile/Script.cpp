/*
 * Turns the text of a simulator script into a list of ScriptOps, one line at a time, and stops at
 * the first bad line with its number in the message. The keys of a line's JSON object are walked
 * one by one: an operation key picks the kind, the others fill in details. Whether the keys fit
 * together is checked after the walk, since it depends on all of them. Operations come out in file
 * order, and their times are not compared or sorted.
 */
#include "engine/scenefile/Script.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Printable.h"

namespace engine {

using nlohmann::json;

namespace {
// Accepts two or three finite numbers within 1e6 of zero. A third number is checked but not kept,
// so [3, 4, 5] gives {3, 4, 0}. `out` is untouched when the result is false.
bool point(const json& j, Vec3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& v : j)
        if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e6) return false;
    out = {j[0].get<float>(), j[1].get<float>(), 0};
    return true;
}
}  // namespace

Result<std::vector<ScriptOp>> parseScript(const std::string& text, const std::string& label) {
    std::vector<ScriptOp> ops;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Takes `number` by reference, so the message names the line being read at the time of the
    // call. Returning its result drops the operations gathered so far.
    auto bad = [&](const std::string& what) {
        return Result<std::vector<ScriptOp>>::failure(printable(label) + ":" + std::to_string(number) + ": " + what);
    };
    while (std::getline(in, line)) {
        // Counted before the blank-line test, so that numbers match the lines of the file.
        ++number;
        // The \r makes an empty line of a file with Windows line ends count as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        json j;
        try {
            j = json::parse(line);
        } catch (const json::exception&) {
            return bad("not a JSON object");
        }
        if (!j.is_object()) return bad("not a JSON object");
        // A time above 1e7 is refused with the same message. contains comes first because [] on
        // this non-const object would insert the missing key.
        if (!j.contains("t") || !j["t"].is_number() || !(j["t"].get<double>() >= 0) || j["t"].get<double>() > 1e7)
            return bad("needs a time \"t\" of 0 or more seconds");
        ScriptOp op;
        op.t = j["t"].get<double>();
        op.line = number;
        // Counts operation keys, so that {"t": 1, "tap": "A", "back": true} reaches 2 and is
        // refused below.
        int kinds = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const json& v = it.value();
            if (k == "t") continue;
            if (k == "down" || k == "move" || k == "up") {
                ++kinds;
                op.kind = k == "down" ? ScriptOp::Down : (k == "move" ? ScriptOp::Move : ScriptOp::Up);
                if (!point(v, op.point)) return bad("\"" + k + "\" needs [x, y]");
            } else if (k == "press" || k == "tap" || k == "drag") {
                ++kinds;
                op.kind = k == "press" ? ScriptOp::Press : (k == "tap" ? ScriptOp::Tap : ScriptOp::Drag);
                if (!v.is_string() || v.get<std::string>().empty()) return bad("\"" + k + "\" needs an object name");
                op.object = v.get<std::string>();
            } else if (k == "back") {
                ++kinds;
                op.kind = ScriptOp::Back;
                // The key itself is the operation, so false is an error and not a way to switch it
                // off.
                if (!v.is_boolean() || !v.get<bool>()) return bad("\"back\" must be true");
            } else if (k == "closeAd") {
                ++kinds;
                op.kind = ScriptOp::CloseAd;
                if (!v.is_boolean() || !v.get<bool>()) return bad("\"closeAd\" must be true");
            } else if (k == "dump") {
                ++kinds;
                op.kind = ScriptOp::Dump;
                // A single name becomes a list of one, and "*" is stored like a name. An empty
                // list is accepted and leaves `dump` empty.
                if (v.is_string()) {
                    op.dump.push_back(v.get<std::string>());
                } else if (v.is_array()) {
                    for (auto& n : v) {
                        if (!n.is_string()) return bad("\"dump\" lists object names");
                        op.dump.push_back(n.get<std::string>());
                    }
                } else {
                    return bad("\"dump\" needs a name, a list of names or \"*\"");
                }
            } else if (k == "to") {
                // Shares op.point with down, move and up. The checks after the loop refuse a line
                // that mixes them.
                if (!point(v, op.point)) return bad("\"to\" needs [x, y]");
            } else if (k == "frames") {
                // The range is tested in 64 bits before the value is narrowed to int. 10.0 is
                // refused, as JSON parsing makes it a floating-point number.
                if (!v.is_number_integer() || v.get<std::int64_t>() < 1 || v.get<std::int64_t>() > 100000)
                    return bad("\"frames\" must be a whole number from 1 to 100000");
                op.frames = static_cast<int>(v.get<std::int64_t>());
            } else if (k == "hold") {
                if (!v.is_boolean()) return bad("\"hold\" must be true or false");
                op.hold = v.get<bool>();
            } else {
                return bad("unknown key " + quote(k));
            }
        }
        // Has to come before the checks on `kind`: with no operation key `kind` is still Down, its
        // default, and the line would pass as one.
        if (kinds != 1) return bad("needs exactly one operation (down, move, up, press, tap, drag, back, closeAd or dump)");
        // Looks at the keys and not at `op`, because frames and hold have defaults that look the
        // same as values given in the script.
        const bool dragKeys = j.contains("to") || j.contains("frames") || j.contains("hold");
        if (op.kind == ScriptOp::Drag && !j.contains("to")) return bad("\"drag\" needs \"to\": [x, y]");
        if (op.kind != ScriptOp::Drag && dragKeys) return bad("\"to\", \"frames\" and \"hold\" belong to \"drag\"");
        ops.push_back(std::move(op));
    }
    return ops;
}

}  // namespace engine

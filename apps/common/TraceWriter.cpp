/*
 * Turns each trace event into one line of compact JSON and streams it out. Values are converted
 * recursively into an ordered document, its text then has the remaining line-breaking characters
 * escaped, and the sink adds the newline. Writing an event checks nothing, so a caller asks once
 * after the last event whether the stream failed.
 */
#include "apps/common/TraceWriter.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace apps {

namespace {
using ordered = nlohmann::ordered_json;

// Declared ahead because lists and nested fields make the two converters call each other.
ordered toJson(const engine::TraceValue& v);

ordered fieldsToJson(const engine::TraceFields& fields) {
    ordered o = ordered::object();
    // A repeated key keeps its first place and takes its last value.
    for (auto& [k, v] : fields) o[k] = toJson(v);
    return o;
}

ordered toJson(const engine::TraceValue& v) {
    return std::visit(
        [](auto&& x) -> ordered {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) return nullptr;
            else if constexpr (std::is_same_v<T, engine::TraceList>) {
                ordered a = ordered::array();
                for (auto& e : x) a.push_back(toJson(e));
                return a;
            } else if constexpr (std::is_same_v<T, engine::TraceFields>) return fieldsToJson(x);
            else if constexpr (std::is_same_v<T, double>) {
                // Whole numbers are written as integers ("2", not "2.0").
                if (std::isfinite(x) && std::floor(x) == x && std::fabs(x) < 1e15) return static_cast<std::int64_t>(x);
                // Fractions, magnitudes from 1e15 up and non-finite numbers stay doubles; the JSON
                // library writes NaN and infinities as null.
                return x;
            } else return x;
        },
        v.v);
}
}  // namespace

namespace {
// JSON escapes the controls below 0x20 itself; these it writes as they are, and a reader that
// splits lines on them (DEL aside, as Python's splitlines does on U+0085, U+2028 and U+2029)
// would see one event as two. They only ever stand inside a string, where \uNNNN means them.
std::string escapeLineBreakers(std::string line) {
    std::string out;
    // Start of the bytes not yet copied to out.
    std::size_t from = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        const char* escape = nullptr;
        std::size_t length = 1;
        char buf[8];
        if (b == 0x7f) {
            escape = "\\u007f";
        } else if (b == 0xc2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(line[i + 1]) <= 0x9f) {
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(line[i + 1]));
            escape = buf;
            length = 2;
        } else if (b == 0xe2 && i + 2 < line.size() && static_cast<unsigned char>(line[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(line[i + 2]) == 0xa8 || static_cast<unsigned char>(line[i + 2]) == 0xa9)) {
            escape = static_cast<unsigned char>(line[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
            length = 3;
        }
        if (!escape) continue;
        out.append(line, from, i - from);
        out += escape;
        // The loop's own increment steps over the sequence's last byte.
        i += length - 1;
        from = i + 1;
    }
    // Any escape moves from past 0, so here nothing was replaced.
    if (from == 0) return line;
    out.append(line, from, std::string::npos);
    return out;
}
}  // namespace

std::string traceLine(const engine::TraceEvent& e) {
    ordered o = ordered::object();
    // Rounds to microseconds, so 0.30000000000000004 is written as 0.3.
    const double t = std::round(e.t * 1e6) / 1e6;
    o["t"] = toJson(engine::TraceValue(t));
    o["frame"] = e.frame;
    o["ev"] = e.ev;
    for (auto& [k, v] : e.fields) o[k] = toJson(v);
    // Invalid UTF-8 becomes U+FFFD here, where the default handler would throw.
    return escapeLineBreakers(o.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void TraceWriter::onTrace(const engine::TraceEvent& event) { out_ << traceLine(event) << '\n'; }

// Stream error bits stay set until cleared, so one call after the last event also covers earlier
// writes.
bool TraceWriter::lost() {
    out_.flush();
    return !out_.good();
}

}  // namespace apps

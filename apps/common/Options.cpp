/*
 * Keeps the table of run options and the one path by which text becomes a field of SessionOptions.
 * setRunOption finds the row by name, lets its setter work on a copy of the options and takes the
 * copy over only when the setter returns an empty string. A setter's error says only what was
 * expected; setRunOption puts the option's name in front through spellOption, so the same row
 * serves a command line and a query string.
 */
#include "apps/common/Options.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/core/Printable.h"
#include "game/Game.h"

namespace apps {

namespace {

// A new mode also needs its word in the help and refusal texts of the "ads" row below, and a
// branch in installServices.
const char* const kAdModes[] = {"fill", "nofill", "error", "throw"};

// Empty text counts as on, which is how a bare switch arrives. The match is exact: "1" or "TRUE"
// is refused and the field keeps its value.
std::string setSwitch(bool& field, const std::string& text) {
    if (text.empty() || text == "true") field = true;
    else if (text == "false") field = false;
    else return "expected no value, true or false, not \"" + text + "\"";
    return {};
}

struct Setting {
    std::string key;
    int value = 0;
};

// "KEY=INT"; nothing when it is not of that form.
std::optional<Setting> parseSetting(const std::string& text) {
    // The first '=' splits the text, so "a=b=3" has the number "b=3" and is refused; "=3" has no
    // key and is refused too.
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    const std::string number = text.substr(eq + 1);
    if (number.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(number.c_str(), &end, 10);
    // Three checks: errno catches what overflows long, *end catches trailing text ("12x"), and the
    // int bounds catch 3000000000 where long has 64 bits.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return Setting{text.substr(0, eq), static_cast<int>(v)};
}

std::optional<std::uint32_t> parseSeed(const std::string& text) {
    // Only digits may pass, because strtoull takes a minus sign and wraps: "-18446744073709551615"
    // would come out as 1.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

// The rows follow RunOption's field order; a null last entry means help has no default to show.
// startableScenes() runs while this table is initialised, so what it calls must not depend on
// static objects constructed in other source files.
const std::vector<RunOption> kRunOptions = {
    {"start", "NAME|INDEX", "first scene: a scene name or a build index: " + startableScenes(), false,
     [](SessionOptions& o, const std::string& v) { o.start = v; return std::string(); },
     [](const SessionOptions& o) { return o.start; }},
    {"autoplay", nullptr, "the simulated child plays the whole game", false,
     [](SessionOptions& o, const std::string& v) { return setSwitch(o.autoplay, v); }, nullptr},
    {"setting", "KEY=INT", "an integer setting for this run only, over the stored one (repeatable)", true,
     [](SessionOptions& o, const std::string& v) {
         const auto setting = parseSetting(v);
         if (!setting) return "expected KEY=INT, not \"" + v + "\"";
         // Different keys add up over repeated options; the same key given twice keeps the later
         // value.
         o.settings[setting->key] = setting->value;
         return std::string();
     },
     nullptr},
    {"settings", "FILE", "keep stored settings in this file (the simulator and screenshots keep none without it)", false,
     [](SessionOptions& o, const std::string& v) {
         if (v.empty()) return std::string("expected a file");
         o.settingsFile = v;
         return std::string();
     },
     nullptr},
    {"ads", "fill|nofill|error|throw", "behaviour of the simulated ad networks", false,
     [](SessionOptions& o, const std::string& v) {
         for (const char* mode : kAdModes)
             if (v == mode) {
                 o.ads = v;
                 return std::string();
             }
         return "expected fill, nofill, error or throw, not \"" + v + "\"";
     },
     [](const SessionOptions& o) { return o.ads; }},
    {"offline", nullptr, "no network: no reachability, and every web request fails", false,
     [](SessionOptions& o, const std::string& v) { return setSwitch(o.offline, v); }, nullptr},
    {"net", "FILE", "answer web requests from this table of canned answers (JSON) instead of the network", false,
     [](SessionOptions& o, const std::string& v) {
         // An empty name has to be refused here, since Session::begin takes an empty netTable to
         // mean that no table was asked for.
         if (v.empty()) return std::string("expected a file");
         o.netTable = v;
         return std::string();
     },
     nullptr},
    {"seed", "UINT", "random seed", false,
     [](SessionOptions& o, const std::string& v) {
         const auto seed = parseSeed(v);
         if (!seed) return "expected a whole number from 0 to 4294967295, not \"" + v + "\"";
         o.seed = *seed;
         return std::string();
     },
     [](const SessionOptions& o) { return std::to_string(o.seed); }},
    {"assets", "FOLDER", "the assets folder", false,
     [](SessionOptions& o, const std::string& v) { o.assetsDir = v; return std::string(); }, nullptr},
    {"script", "FILE", "a script of pointer operations to play, JSON lines ('-' for standard input)", false,
     [](SessionOptions& o, const std::string& v) { o.scriptFile = v; return std::string(); }, nullptr},
};

}  // namespace

const std::vector<RunOption>& runOptions() { return kRunOptions; }

// An empty value drops its separator as well, which gives setRunOption the bare "--ads" it puts
// before an error.
std::string spellOption(OptionSpelling spelling, const std::string& name, const std::string& given) {
    // The value came from outside (a page's address may hold any escaped byte).
    const std::string value = engine::printable(given, engine::kQuoteLimit);
    if (spelling == OptionSpelling::Query) return "?" + name + (value.empty() ? "" : "=" + value);
    return "--" + name + (value.empty() ? "" : " " + value);
}

std::string setRunOption(SessionOptions& options, const std::string& name, const std::string& value,
                         OptionSpelling spelling) {
    for (const RunOption& option : kRunOptions) {
        if (name != option.name) continue;
        // Working on a copy keeps the caller's options whole even if a setter were to write
        // something before it fails.
        SessionOptions changed = options;
        const std::string error = option.set(changed, value);
        if (!error.empty()) return spellOption(spelling, name) + ": " + error;
        options = std::move(changed);
        return {};
    }
    return spellOption(spelling, name) + ": no such option";
}

std::string startableScenes() {
    std::string list = game::kLaunchScene;
    const std::vector<std::string> table = game::buildTable();
    // The number shown is the position in the build table, the same one a numeric start value is
    // looked up by.
    for (std::size_t i = 0; i < table.size(); ++i) list += ", " + table[i] + " (" + std::to_string(i) + ")";
    return list;
}

}  // namespace apps

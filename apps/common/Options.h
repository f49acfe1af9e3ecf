#pragma once
// The options of a run of the game, defined once for every program that starts one: the desktop
// game and the simulator take them from the command line (apps/common/CommandLine.h), a web page
// can take them from its query string (setRunOption). Each has its name, what its value is, its
// help, its default (from SessionOptions) and its check; a bad value is refused with a line that
// says what was expected. The programs add their own options beside these.
#include <string>
#include <vector>

#include "apps/common/Session.h"

namespace apps {

struct RunOption {
    const char* name;   // on the command line after "--", in a query string as the key
    const char* value;  // what the value is, as help shows it; null for a switch
    std::string help;
    bool repeatable;
    // Sets the option from text; the error (what was expected) when the text is no valid value.
    // A switch takes "" or "true" (on) and "false" (off).
    std::string (*set)(SessionOptions& options, const std::string& text);
    // The option's value in `options` as text, as help shows the default; empty for none.
    std::string (*show)(const SessionOptions& options);
};

const std::vector<RunOption>& runOptions();

// The option as a line about it names it: "--start nowhere" or "?start=nowhere" ("--ads", "?ads"
// without a value).
std::string spellOption(OptionSpelling spelling, const std::string& name, const std::string& value = "");

// Sets the option called `name`; the error line ("--ads: ...", or "?ads: ..." for a query string)
// when there is no such option or the value is not valid for it. `options` is left as it was on an
// error.
std::string setRunOption(SessionOptions& options, const std::string& name, const std::string& value,
                         OptionSpelling spelling = OptionSpelling::CommandLine);

// The scenes a run can start from, as --help and a refused --start list them: the launch scene,
// then the build table by index ("boot, menu (0), loading (1), ...").
std::string startableScenes();

}  // namespace apps

#pragma once
// Where stored settings live between runs: a file on the desktop (engine/backend/posix), the
// browser's localStorage on the web (engine/backend/web). A store says what went wrong in its own
// log lines; the settings carry on with what they hold in memory either way.
//
// The text both stores keep is one "key=value" line a setting, keys in order, under a first line
// that names the format. parseSettingsText and settingsText read and write it.
#include <map>
#include <optional>
#include <string>

namespace engine {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // What the store holds: empty for a store that has nothing yet, and for one that is damaged or
    // unreadable (with a line that says so: the game then runs on its defaults).
    virtual std::map<std::string, int> load() = 0;
    // Keeps all of `values`, replacing what the store held. False (with a line) when it could not.
    virtual bool save(const std::map<std::string, int>& values) = 0;
};

// The first line of a stored settings text.
inline constexpr const char* kSettingsHeader = "# lawnpatch settings 1";

std::string settingsText(const std::map<std::string, int>& values);
// The settings in `text`; nothing when it is not such a text, with `why` saying where it is not.
std::optional<std::map<std::string, int>> parseSettingsText(const std::string& text, std::string& why);

}  // namespace engine

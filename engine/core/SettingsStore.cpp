/*
 * Turns a map of integer settings into stored text and back. Reading is all or nothing: the first
 * line that fails drops everything read so far and leaves a reason in `why`. Writing does not
 * check keys, so they have to keep to the characters keyChar accepts.
 */
#include "engine/core/SettingsStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

bool keyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

}  // namespace

std::string settingsText(const std::map<std::string, int>& values) {
    std::string text = std::string(kSettingsHeader) + "\n";
    for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
    return text;
}

std::optional<std::map<std::string, int>> parseSettingsText(const std::string& text, std::string& why) {
    // A text cut short ends without its last line's newline: that is damage too, not a shorter list.
    if (text.empty() || text.back() != '\n') {
        why = text.empty() ? "it is empty" : "its last line is cut short";
        return std::nullopt;
    }
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    if (line != kSettingsHeader) {
        why = "line 1 is not \"" + std::string(kSettingsHeader) + "\"";
        return std::nullopt;
    }
    std::map<std::string, int> values;
    for (int number = 2; std::getline(in, line); ++number) {
        const auto eq = line.find('=');
        // Neither side of the first '=' may be empty: in "a=" eq is 1 and the size 2, so eq + 1 <
        // size fails.
        bool good = eq != std::string::npos && eq > 0 && eq + 1 < line.size();
        for (std::size_t i = 0; good && i < eq; ++i) good = keyChar(line[i]);
        long v = 0;
        if (good) {
            const std::string digits = line.substr(eq + 1);
            char* end = nullptr;
            errno = 0;
            v = std::strtol(digits.c_str(), &end, 10);
            // strtol stops quietly at a wrong character and skips leading spaces, so "5x" is
            // caught by *end and " 5" by the search for a space. errno catches what overflows a
            // long, the range check what fits a long but not an int.
            good = errno == 0 && *end == '\0' && v >= INT_MIN && v <= INT_MAX && digits.find(' ') == std::string::npos;
        }
        if (!good || values.count(line.substr(0, eq))) {
            why = "line " + std::to_string(number) + " is not one new key=integer";
            return std::nullopt;
        }
        values[line.substr(0, eq)] = static_cast<int>(v);
    }
    return values;
}

}  // namespace engine

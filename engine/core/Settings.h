#pragma once
// Stored integer settings, read by key with a default. The game only reads them; the simulator
// and the desktop program fill them from the command line.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    int getInt(std::string_view key, int fallback = 0) const {
        auto it = values_.find(std::string(key));
        return it == values_.end() ? fallback : it->second;
    }
    bool has(std::string_view key) const { return values_.count(std::string(key)) != 0; }
    void setInt(std::string_view key, int value) { values_[std::string(key)] = value; }

private:
    std::map<std::string, int> values_;
};

}  // namespace engine

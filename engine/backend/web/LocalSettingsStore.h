#pragma once
// Settings kept in the browser's localStorage, under one key, as the same text the desktop's file
// holds. localStorage replaces the whole value at once, so a page closed mid-save keeps the old
// text or the new one. A browser that refuses the storage (turned off, a private window) is one
// line, and the settings then last as long as the page: the game plays on either way.
#include <string>

#include "engine/core/SettingsStore.h"

namespace engine {

class Log;

class LocalSettingsStore : public SettingsStore {
public:
    static constexpr const char* kKey = "lawnpatch.settings";
    explicit LocalSettingsStore(Log& log) : log_(log) {}
    std::map<std::string, int> load() override;
    bool save(const std::map<std::string, int>& values) override;

private:
    Log& log_;
    bool refused_ = false;  // said once; later saves stay quiet
};

}  // namespace engine

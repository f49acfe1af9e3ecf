#pragma once
// Stored integer settings, read by key with a default. Two layers: what is stored (kept between
// runs by a SettingsStore, when one is attached) and what is set for this run only (the command
// line's --setting, tests), which wins over the stored value while it lasts. The game writes a
// setting only for a grown-up's choice (the parents' corner) and for the gate's lock-out.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SettingsStore.h"

namespace engine {

class Settings {
public:
    int getInt(std::string_view key, int fallback = 0) const {
        const std::string k(key);
        if (auto it = runValues_.find(k); it != runValues_.end()) return it->second;
        if (auto it = stored_.find(k); it != stored_.end()) return it->second;
        return fallback;
    }
    bool has(std::string_view key) const {
        const std::string k(key);
        return runValues_.count(k) != 0 || stored_.count(k) != 0;
    }
    // For this run only: nothing is stored.
    void setInt(std::string_view key, int value) { runValues_[std::string(key)] = value; }
    // Kept: stored through the attached store (in memory only without one). A value set for this
    // run under the same key gives way, so the choice just made is the one that counts. False
    // when the store could not keep it (its line says why); the value holds for this run anyway.
    bool storeInt(std::string_view key, int value) {
        const std::string k(key);
        runValues_.erase(k);
        stored_[k] = value;
        return !store_ || store_->save(stored_);
    }
    // Reads what the store holds; what this run set stays on top of it.
    void attach(std::unique_ptr<SettingsStore> store) {
        store_ = std::move(store);
        if (store_) stored_ = store_->load();
    }
    bool attached() const { return store_ != nullptr; }

private:
    std::map<std::string, int> runValues_;
    std::map<std::string, int> stored_;
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace engine

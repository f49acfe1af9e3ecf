#pragma once
// Settings kept in a file on the desktop. A save writes the whole text to a file beside it, flushes
// it to the disk, renames it over the old one and flushes the folder, so that a crash or a full
// disk at any moment leaves the old file or the new one, never a mixture. A file that is damaged
// anyway (edited by hand, cut short by a disk fault) is one warning line, and the game runs on its
// defaults until the next save replaces it.
//
// defaultSettingsPath() is where the desktop game keeps them: $XDG_CONFIG_HOME/lawnpatch/settings,
// or ~/.config/lawnpatch/settings when XDG_CONFIG_HOME is unset, empty or not an absolute path.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/SettingsStore.h"

namespace engine {

class Log;

class FileSettingsStore : public SettingsStore {
public:
    FileSettingsStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {}
    std::map<std::string, int> load() override;
    bool save(const std::map<std::string, int>& values) override;
    const std::string& path() const { return path_; }

    // For tests of a save cut short: the save writes only this many bytes of the new text, then
    // stops as a killed process would (`crash`: leaving its half-written file behind, not renamed)
    // or as a full disk does (the write fails, the save cleans up and says so).
    struct Interruption {
        std::size_t afterBytes = 0;
        bool crash = false;
    };
    void interruptNextSave(Interruption i) { interruption_ = i; }

private:
    std::string path_;
    Log& log_;
    std::optional<Interruption> interruption_;
};

// Empty when neither XDG_CONFIG_HOME nor HOME gives an absolute folder.
std::string defaultSettingsPath();

}  // namespace engine

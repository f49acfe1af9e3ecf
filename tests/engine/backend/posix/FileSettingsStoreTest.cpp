// Settings in a file: what is saved is read back; a save cut short at any byte, by a crash or by
// a full disk, leaves the old file whole; a damaged file is one warning line and the defaults;
// the file's place follows XDG_CONFIG_HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/backend/posix/FileSettingsStore.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Runs the settings store against real files in a folder of its own for each test. Values go out
// through save() and are read back by a second store on the same path, so they must have come from
// the file and not from memory. Failures are provoked in two ways: interruptNextSave() stops a
// save partway, and write() puts damaged text in place without the store. The log is shared by the
// stores of a test, which lets the tests count the lines a failure produces.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests that run side by side out of each other's files. The folder
        // is removed but not made again, so a test starts with neither file nor folder.
        dir = fs::path(::testing::TempDir()) / ("settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        path = (dir / "lawnpatch" / "settings").string();
    }
    std::string contents() {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    int warnings() {
        int n = 0;
        for (auto& l : log.lines()) n += l.level == engine::LogLevel::Warning ? 1 : 0;
        return n;
    }
    fs::path dir;
    std::string path;
    engine::Log log;
};

TEST_F(SettingsFile, WhatIsSavedIsReadBackAndAFirstRunHasNothingToSay) {
    engine::FileSettingsStore store(path, log);
    // A missing file is a normal first run and stays silent, unlike an empty file, which counts as
    // damaged.
    EXPECT_TRUE(store.load().empty());
    EXPECT_TRUE(log.lines().empty());
    const std::map<std::string, int> values = {{"lawnpatch.music", 0}, {"lawnpatch.gateLockedUntil", 62208000}, {"removeads", -3}};
    ASSERT_TRUE(store.save(values));  // the folder is made on the way
    EXPECT_EQ(engine::FileSettingsStore(path, log).load(), values);
    EXPECT_FALSE(fs::exists(path + ".new"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsFile, ASaveCutShortAtAnyByteLeavesTheOldFileWhole) {
    const std::map<std::string, int> before = {{"lawnpatch.music", 1}, {"lawnpatch.sounds", 1}};
    const std::map<std::string, int> after = {{"lawnpatch.music", 0}, {"lawnpatch.sounds", 0}, {"lawnpatch.idleHints", 0}};
    const std::size_t size = engine::settingsText(after).size();
    for (bool crash : {true, false}) {
        // The last pass, cut == size, stops after the whole text is written; even then the save
        // must fail and the old file stay.
        for (std::size_t cut = 0; cut <= size; ++cut) {
            SCOPED_TRACE((crash ? "killed after " : "disk full after ") + std::to_string(cut) + " bytes");
            fs::remove_all(dir);
            ASSERT_TRUE(engine::FileSettingsStore(path, log).save(before));
            const std::string old = contents();
            engine::FileSettingsStore store(path, log);
            // The interruption holds for one save only, so the second save on this same store goes
            // through.
            store.interruptNextSave({cut, crash});
            EXPECT_FALSE(store.save(after));
            EXPECT_EQ(contents(), old);
            // The half-written ".new" file may still be there, and loading must pay no attention
            // to it.
            EXPECT_EQ(engine::FileSettingsStore(path, log).load(), before);
            // A full disk is cleaned up after; a killed process leaves its half file beside the
            // old one, and the next save replaces both.
            EXPECT_EQ(fs::exists(path + ".new"), crash);
            ASSERT_TRUE(store.save(after));
            EXPECT_EQ(engine::FileSettingsStore(path, log).load(), after);
        }
    }
}

TEST_F(SettingsFile, AFullDiskIsOneLineAndTheChangeHoldsForTheRun) {
    engine::FileSettingsStore store(path, log);
    store.interruptNextSave({5, false});
    EXPECT_FALSE(store.save({{"lawnpatch.music", 0}}));
    ASSERT_EQ(warnings(), 1);
    EXPECT_NE(log.lines().back().text.find("the change lasts for this run only"), std::string::npos) << log.lines().back().text;
}

TEST_F(SettingsFile, ADamagedFileIsOneLineAndTheDefaults) {
    const std::string good = engine::settingsText({{"lawnpatch.music", 0}});
    const struct {
        const char* what;
        std::string text;
        const char* why;
    } cases[] = {
        {"empty", "", "it is empty"},
        {"cut short", good.substr(0, good.size() - 3), "its last line is cut short"},
        {"another file", "music=0\n", "line 1 is not"},
        {"not a number", std::string(engine::kSettingsHeader) + "\nlawnpatch.music=off\n", "line 2 is not one new key=integer"},
        {"too large", std::string(engine::kSettingsHeader) + "\nlawnpatch.music=99999999999\n", "line 2"},
        {"no key", std::string(engine::kSettingsHeader) + "\n=1\n", "line 2"},
        {"a key twice", std::string(engine::kSettingsHeader) + "\na=1\nb=2\na=3\n", "line 4"},
        {"binary", std::string("\0\xff\x01\n", 4), "line 1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        write(c.text);
        // Nothing is kept from the good lines before the bad one: with a key given twice, a=1 and
        // b=2 are dropped as well.
        EXPECT_TRUE(engine::FileSettingsStore(path, log).load().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find("is damaged"), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.why), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find("using the defaults"), std::string::npos) << log.lines()[0].text;
    }
}

// Sets or unsets one environment variable for as long as the object lives, then puts back what was
// there. Only the pointer to the name is kept, so the name must outlive the object, as a string
// literal does.
class Environment {
public:
    Environment(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string, since the pointer from getenv may no longer be good once setenv
        // has run.
        if (const char* v = std::getenv(name)) was_ = v;
        // An empty string sets the variable to nothing, while nullopt removes it; the cases below
        // need both.
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~Environment() {
        if (was_) setenv(name_, was_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> was_;
};

TEST(SettingsPath, UnderXdgConfigHomeOrTheHomeFoldersConfig) {
    // An XDG_CONFIG_HOME that is unset, empty or relative falls back to HOME, and without an
    // absolute HOME the path is empty.
    const struct {
        std::optional<std::string> xdg, home;
        std::string path;
    } cases[] = {
        {"/cfg", "/home/ann", "/cfg/lawnpatch/settings"},
        {std::nullopt, "/home/ann", "/home/ann/.config/lawnpatch/settings"},
        {"", "/home/ann", "/home/ann/.config/lawnpatch/settings"},
        {"relative/cfg", "/home/ann", "/home/ann/.config/lawnpatch/settings"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "not/absolute", ""},
    };
    for (auto& c : cases) {
        // Both variables stay changed until the end of this pass, so the path is worked out under
        // them and the next case starts from the real environment.
        Environment xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(engine::defaultSettingsPath(), c.path);
    }
}

}  // namespace

// Settings in two layers: a value set for the run wins over the stored one until the game stores
// a new choice under that key; what the game stores goes to the attached store whole.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Settings.h"

namespace {

class Recorded : public engine::SettingsStore {
public:
    Recorded(std::map<std::string, int> held, bool keeps) : held_(std::move(held)), keeps_(keeps) {}
    std::map<std::string, int> load() override { return held_; }
    bool save(const std::map<std::string, int>& values) override {
        saves.push_back(values);
        return keeps_;
    }
    std::vector<std::map<std::string, int>> saves;

private:
    std::map<std::string, int> held_;
    bool keeps_;
};

TEST(Settings, ARunValueWinsUntilTheGameStoresAChoiceOfItsOwn) {
    engine::Settings s;
    auto store = std::make_unique<Recorded>(std::map<std::string, int>{{"lawnpatch.music", 0}, {"removeads", 1}}, true);
    Recorded& r = *store;
    s.setInt("lawnpatch.music", 1);  // --setting on the command line
    s.attach(std::move(store));
    EXPECT_EQ(s.getInt("lawnpatch.music", 7), 1);
    EXPECT_EQ(s.getInt("removeads", 7), 1);
    EXPECT_EQ(s.getInt("lawnpatch.sounds", 7), 7);
    EXPECT_TRUE(s.has("removeads"));
    EXPECT_FALSE(s.has("lawnpatch.sounds"));
    EXPECT_TRUE(r.saves.empty());  // reading writes nothing

    EXPECT_TRUE(s.storeInt("lawnpatch.music", 0));
    EXPECT_EQ(s.getInt("lawnpatch.music", 7), 0);
    // The store gets everything stored, never what was set for the run only.
    s.setInt("lawnpatch.parentalGate", 0);
    EXPECT_TRUE(s.storeInt("lawnpatch.sounds", 0));
    ASSERT_EQ(r.saves.size(), 2u);
    EXPECT_EQ(r.saves.back(), (std::map<std::string, int>{{"lawnpatch.music", 0}, {"lawnpatch.sounds", 0}, {"removeads", 1}}));
}

TEST(Settings, AStoreThatCannotKeepAChoiceLeavesItForTheRun) {
    engine::Settings s;
    s.attach(std::make_unique<Recorded>(std::map<std::string, int>{}, false));
    EXPECT_FALSE(s.storeInt("lawnpatch.music", 0));
    EXPECT_EQ(s.getInt("lawnpatch.music", 1), 0);
    engine::Settings memoryOnly;
    EXPECT_TRUE(memoryOnly.storeInt("lawnpatch.music", 0));
    EXPECT_EQ(memoryOnly.getInt("lawnpatch.music", 1), 0);
}

TEST(SettingsText, ReadsBackWhatItWrites) {
    const std::map<std::string, int> values = {{"a.b-c_D9", -2147483647 - 1}, {"z", 2147483647}};
    std::string why;
    EXPECT_EQ(engine::parseSettingsText(engine::settingsText(values), why), values);
    EXPECT_EQ(engine::parseSettingsText(engine::settingsText({}), why), (std::map<std::string, int>{}));
    EXPECT_FALSE(engine::parseSettingsText(std::string(engine::kSettingsHeader) + "\nkey with space=1\n", why));
    EXPECT_FALSE(engine::parseSettingsText(std::string(engine::kSettingsHeader) + "\nk=1 \n", why));
    EXPECT_FALSE(engine::parseSettingsText(std::string(engine::kSettingsHeader) + "\nk=\n", why));
}

}  // namespace

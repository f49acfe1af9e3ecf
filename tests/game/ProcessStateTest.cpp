// What lives for the whole process is listed once, and a new game resets all of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/Game.h"
#include "game/ProcessState.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/GameConstants.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingS.h"
#include "game/shell/SoundController.h"

namespace {

// The names must be spelled as the header scan below builds them, class then member without the
// namespace, as in GameManager::CounterAdNumber.
std::set<std::string> listedNames() {
    std::set<std::string> names;
    for (const game::ProcessWide& s : game::processWideState()) names.insert(s.name);
    return names;
}

TEST(ProcessState, ANewGameStartsFromWhatANewProcessHas) {
    // Each value set here differs from the one expected after the reset, such as 6 against 0 for
    // sceneNumber, so a variable the reset skips fails its own check.
    game::GameManager::Instance().sceneNumber = 6;
    game::GameManager::CounterAdNumber = 3;
    game::GameConstants::firstTimeCheck = true;
    game::GameConstants::removeAds = "somethingElse";
    game::LoadingS::sceneInd = 4;
    game::AdCalls::OnRewardCompleted = [](const std::string&) {};
    game::SoundController::Inst();

    game::resetProcessState();

    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 0);
    EXPECT_EQ(game::GameManager::CounterAdNumber, 0);
    EXPECT_FALSE(game::GameConstants::firstTimeCheck);
    EXPECT_EQ(game::GameConstants::removeAds, game::GameConstants::kRemoveAdsKey);
    EXPECT_EQ(game::LoadingS::sceneInd, 0);
    EXPECT_FALSE(game::AdCalls::OnRewardCompleted);
    EXPECT_EQ(game::SoundController::inst, nullptr);
}

// Every class-wide variable of the game ("static inline" members) must be in the list, or a new
// game would inherit it from the last one.
TEST(ProcessState, EveryClassWideVariableIsListed) {
    // A line holding a semicolon is no match, so a forward declaration never becomes the owner.
    const std::regex classDecl(R"(^\s*(?:class|struct)\s+(\w+)\b[^;]*$)");
    // From "static inline int count = 0;" this captures count. No parenthesis may come before the
    // name, and =, ; or { must follow it, which keeps functions out; constants are skipped by the
    // lookahead.
    const std::regex classWide(R"(^\s*static\s+inline\s+(?!constexpr)[^(]*?\b(\w+)\s*(?:=|;|\{))");
    const std::set<std::string> listed = listedNames();
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("game")) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::string line, owner;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            // The owner stays set until a later line declares another class, and starts empty in
            // each header, so a variable is credited to the nearest matching declaration above it.
            if (std::regex_search(line, m, classDecl)) owner = m[1];
            if (!std::regex_search(line, m, classWide)) continue;
            ++seen;
            const std::string name = owner + "::" + std::string(m[1]);
            // An expectation, not an assertion, so one run reports every unlisted variable it
            // finds.
            EXPECT_TRUE(listed.count(name)) << entry.path().string() << ":" << n << ": " << name
                                            << " lives for the whole process but is not in processWideState()";
        }
    }
    // Without a single match the loop would check nothing and the test would pass.
    EXPECT_GT(seen, 0) << "run from the source folder: no header of game/ was read";
}

}  // namespace

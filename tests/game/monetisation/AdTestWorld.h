#pragma once
// A world with the SDK stand-ins and an AdCalls object configured like the game's, starting from
// a fresh process state. Runs in lockstep unless LP_SDK_FREE=1 (see SdkTestWorld.h).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Game.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/GameConstants.h"
#include "game/monetisation/VelkoAdHandler.h"
#include "tests/engine/sdk/SdkTestWorld.h"

namespace adtest {

struct AdWorld : sdktest::SdkWorld {
    explicit AdWorld(engine::SdkConfig c = sdktest::defaultConfig()) : SdkWorld(c) { game::resetProcessState(); }
    ~AdWorld() { game::resetProcessState(); }

    game::AdCalls& addAdCalls(const std::function<void(game::AdCalls&)>& configure = {}, const std::string& name = "AdCalls") {
        auto& a = world.createObject(name).addComponent<game::AdCalls>();
        a.videoNetworkGameId = "5550001";
        a.interstitialUnitId1 = "int-1";
        a.interstitialUnitId2 = "int-2";
        a.interstitialUnitId3 = "int-3";
        a.bannerUnitId1 = "banner-1";
        a.bannerUnitId2 = "banner-2";
        a.bigBannerUnitId = "mrec";
        a.rewardedUnitId = "rewarded";
        if (configure) configure(a);
        return a;
    }
    // The AdCalls object starts, the menu initialises the SDKs, everything answers.
    game::AdCalls& ready(const std::function<void(game::AdCalls&)>& configure = {}) {
        auto& a = addAdCalls(configure);
        frames(1);
        game::VelkoAdHandler::initializeSDK(world, true);
        EXPECT_TRUE(settle());
        return a;
    }

    std::size_t mark() { return world.log().lines().size(); }
    std::vector<std::string> logSince(std::size_t from) {
        std::vector<std::string> out;
        auto& lines = world.log().lines();
        for (std::size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].text);
        return out;
    }
    int count(const std::string& text) {
        int n = 0;
        for (auto& l : world.log().lines()) n += l.text == text;
        return n;
    }
    // Position of the first log line with that text, or -1.
    int indexOf(const std::string& text, std::size_t from = 0) {
        auto& lines = world.log().lines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::string> texts(const std::vector<engine::TraceEvent>& events, const std::string& key) const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.text(key));
        return out;
    }
};

}  // namespace adtest

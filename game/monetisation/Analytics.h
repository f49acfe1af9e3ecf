#pragma once
// The game's analytics events, over the analytics SDK of the world: progression events, design
// events with colon-separated identifiers, and ad events. Nothing is stored or queued here. A
// world without the SDK gets one error line per call and no event.
#include <string>

namespace engine {
class World;
}

namespace game {

class Analytics {
public:
    // `val` is not used.
    static void initialize(engine::World& world, bool val);
    // One design event "eventCategory:eventName:value".
    static void LogEvent(engine::World& world, const std::string& eventCategory, const std::string& eventName, float value);
    static void LogAdRevenue(engine::World& world, const std::string& adType, const std::string& adNetworkName);
    static void Log_GameStart(engine::World& world, const std::string& SceneSequnce);
    static void Log_Game_Play(engine::World& world, const std::string& SceneSequnce);
    static void Log_Game_Complete(engine::World& world, const std::string& SceneSequnce);
    static void rewardedVideoFailed(engine::World& world, const std::string& scene, int value);
    static void rewardGivenToUser(engine::World& world, const std::string& scene, int value);
    static void GameOver(engine::World& world);
};

// A float in its shortest text that reads back as the same float: 1 -> "1", 2.5 -> "2.5",
// 0.1f -> "0.1".
std::string shortestText(float value);

}  // namespace game

/*
 * Turns game moments into analytics SDK calls. Every method looks the SDK up again through sdk()
 * and skips its event when that returns null. LogEvent joins category, name and value into one
 * identifier, with shortestText writing the value, and the three Log_ methods go through it; start
 * and complete also send a progression event first.
 */
#include "game/monetisation/Analytics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/World.h"
#include "engine/sdk/AnalyticsSdk.h"

namespace game {

namespace {
// Callers must test the result for null; the error line has already been written here, so they add
// none.
engine::AnalyticsSdk* sdk(engine::World& world) {
    auto* s = world.service<engine::AnalyticsSdk>();
    if (!s) world.log().error("Analytics: the analytics SDK is not installed");
    return s;
}
}  // namespace

std::string shortestText(float value) {
    // NaN and infinity have to leave before the search: NaN equals nothing, and neither is printed
    // with the 'e' that strchr looks for below.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    // The standard library's shortest float formatting is not everywhere we build; search for the
    // fewest significant digits that read back as the same float (nine always do).
    char buffer[64];
    int digits = 1;
    // 2.5 fails with one digit ("2e+00") and passes with two ("2.5e+00").
    for (; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    // Needed when the loop runs out: digits is then 9, but the buffer still holds the eight-digit
    // text.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    if (exponent < -5 || exponent >= 15) return buffer;  // tiny or huge: keep the exponent form
    // Plain notation with exactly those digits: as many decimals as lie right of the point.
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    // For 0.1f, one digit and exponent -1 give one decimal, "0.1"; for 1500, two digits and
    // exponent 3 give -2, raised to 0, so "1500".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

void Analytics::initialize(engine::World& world, bool) {
    if (auto* s = sdk(world)) s->initialize();
}

void Analytics::LogEvent(engine::World& world, const std::string& eventCategory, const std::string& eventName, float value) {
    // Colons inside the category or name are not escaped, so one there would add a part to the
    // identifier.
    if (auto* s = sdk(world)) s->designEvent(eventCategory + ":" + eventName + ":" + shortestText(value));
}

void Analytics::LogAdRevenue(engine::World& world, const std::string& adType, const std::string& adNetworkName) {
    if (auto* s = sdk(world)) s->designEvent("AdsShown:" + adType + ":" + adNetworkName + ":" + std::to_string(1));
}

void Analytics::Log_GameStart(engine::World& world, const std::string& SceneSequnce) {
    if (auto* s = sdk(world)) s->progressionEvent(engine::ProgressionStatus::Start, SceneSequnce);
    LogEvent(world, "GameStart", SceneSequnce, 1);
}

void Analytics::Log_Game_Play(engine::World& world, const std::string& SceneSequnce) {
    LogEvent(world, "GameProgress", SceneSequnce, 1);
}

void Analytics::Log_Game_Complete(engine::World& world, const std::string& SceneSequnce) {
    if (auto* s = sdk(world)) s->progressionEvent(engine::ProgressionStatus::Complete, SceneSequnce);
    LogEvent(world, "GameComplete", SceneSequnce, 1);
}

void Analytics::rewardedVideoFailed(engine::World& world, const std::string& scene, int value) {
    if (auto* s = sdk(world))
        s->adEvent(engine::AdAction::FailedShow, engine::AdType::RewardedVideo, scene, std::to_string(value));
}

void Analytics::rewardGivenToUser(engine::World& world, const std::string& scene, int value) {
    if (auto* s = sdk(world))
        s->adEvent(engine::AdAction::RewardReceived, engine::AdType::RewardedVideo, scene, std::to_string(value));
}

void Analytics::GameOver(engine::World& world) {
    if (auto* s = sdk(world)) s->endSession();
}

}  // namespace game

#include "game/ProcessState.h"

#include "game/levels/level4/Scene4.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/GameConstants.h"
#include "game/monetisation/cpManager.h"
#include "game/shell/BgSoundController.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingS.h"
#include "game/shell/SoundController.h"

namespace game {

const std::vector<ProcessWide>& processWideState() {
    static const std::vector<ProcessWide> table = {
        // The record itself is made on first use; a reset drops it so the next use starts afresh.
        {"GameManager::Instance", [] { GameManager::resetForNewProcess(); }},
        {"GameManager::CounterAdNumber", [] { GameManager::CounterAdNumber = 0; }},
        {"GameConstants::removeAds", [] { GameConstants::removeAds = GameConstants::kRemoveAdsKey; }},
        {"GameConstants::firstTimeCheck", [] { GameConstants::firstTimeCheck = false; }},
        {"LoadingS::sceneInd", [] { LoadingS::sceneInd = 0; }},
        {"AdCalls::OnRewardCompleted", [] { AdCalls::OnRewardCompleted = nullptr; }},
        // The kept copy of each kind: the ad calls, the cross-promotion manager, the music.
        {"ProcessSingleton::instance", [] {
             AdCalls::instance = nullptr;
             cpManager::instance = nullptr;
             BgSoundController::instance = nullptr;
         }},
        {"SoundController::inst", [] { SoundController::resetForNewProcess(); }},
        // Cleared by the controller itself when its scene ends; listed so a new game never sees a stale one.
        {"Scene4::instance", [] { Scene4::instance = nullptr; }},
    };
    return table;
}

}  // namespace game

#pragma once
// The game-state record: one per process, made on the first use of Instance() and never replaced,
// so its fields keep their values across every scene change. Nothing of it is stored.
//
// Routing: every scene change stores the index of the next scene in sceneNumber and loads the
// loading screen (index 1), which alone opens the stored index (route()).
#include <string>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "game/shell/SceneIndex.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

class GameManager {
public:
    static GameManager& Instance();
    // Stores the next scene's index, then loads the loading screen. The caller does nothing after.
    static void route(engine::World& world, SceneIndex nextScene);
    // Drops the record, so the next Instance() makes a fresh one (a new game in the same process).
    static void resetForNewProcess();

    // Loading screens that have passed their halfway point since the process started.
    static inline int CounterAdNumber = 0;

    // Fields in declaration order. Only ColliderCount, PestNum, LeftCount, EndCount and
    // sceneNumber are used by the game; the others keep their starting values.
    bool b_FirstTimeGame = false, b_IsFirstTime = false, b_ratingDialogShown = false, b_OneDirtDone = false,
         b_TwoDirtDone = false, b_ThreeDirtDone = false, b_FourDirtDone = false, b_FiveDirtDone = false,
         b_SixDirtDone = false, b_DirstCompleted = false, b_SecondTyreDone = false, b_ThirdTyreDone = false,
         b_FirstTyreDone = false, b_AllTyreDone = false, b_SoapFirstPos = false, b_SoapCompleted = false,
         b_SoapUpdateStopper = false, b_WaterShowerDone = false, b_WaterShowerFirst = false,
         b_WaterCompleted = false, b_TowelDone = false, b_TowelCompleted = false, b_ShinerDone = false,
         b_ShinerCompleted = false, b_CrackFirstDone = false, b_CrackSecondDone = false, b_AllCrackDone = false,
         b_ExitDialogEnable = false, b_BtnEnabled = false;
    engine::Vec3 v_LastPosition{0, 0, 0}, v_CurrentPosition{0, 0, 0};
    int i_TruckNo = 1, i_TruckColorNo = 3, i_SelectedCar = 1, i_SelectedColor = 1, i_SelectedSticker = 0,
        i_SelectedAddon = 0, i_SelectedLight = 0, i_SelectedTyre = 1, i_SelectedSmiley = 0, i_SelectedBg = 0;
    float f_StickerX = 0, f_StickerY = 0, f_SmileyX = 0, f_SmileyY = 0, f_AddonX = 0, f_AddonY = 0,
          f_SoapDummyValue = 0, f_ShowerDummyValue = 0;
    std::string s_DialogObjectName;
    bool isCarrotEnabled = false;
    engine::ObjectRef HandObject;
    int ColliderCount = 0;
    int ColliderCount2 = 0, ColliderCountSpray = 0;
    int PestNum = 0, LeftCount = 0, EndCount = 0, sceneNumber = 0;
};

}  // namespace game

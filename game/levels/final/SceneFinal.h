#pragma once
// The final level, loading the harvest. The truck drives in and stops with its wheels still; the
// child touches its door, which slides open, and the basket of vegetables slides in; the child
// drags the basket onto the truck and touches the door again, which closes. The truck drives
// away, the camera follows it 0.5 s later, and the end screen brings in its three buttons: home
// (the menu), rate (the store page) and replay (level 1 again).
//
// The door's button is enabled only while the truck stands with its door shut (a1 set) and once
// the basket is aboard (a2 set), and every press disables it again, so the door opens once and
// closes once. The scene names the camera object that pans (`cameraObject`) and the store page
// (`storeUrl`, the menu's address; only an https address is opened, and only past the parental
// gate, as the menu does). A scene
// whose camera object has no camera, or whose door or end buttons are no buttons, is reported
// when it loads and the level does not start.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/StepTable.h"

namespace game {

#define SCENEFINAL_STEPS(X) \
    X(NextStep1) X(clickDoor) X(BasketCome) X(AddDrag1) X(LidUp) X(TruckOut) X(CameraMove) \
    X(NextCome) X(clickHome) X(clickRate) X(clickReply)

class SceneFinal : public engine::Component {
public:
    static constexpr const char* kTypeName = "SceneFinal";

    bool a1 = false;  // the truck has arrived: a door press opens the door
    bool a2 = false;  // the basket is aboard: a door press closes the door
    engine::ObjectRef cameraObject;
    std::string storeUrl;

    void awake() override;
    void start() override;
    LP_STEPS(SCENEFINAL_STEPS)

    // Places the hint arrow "Arrow" at (pX, pY), bobbing there.
    void downArrow(float pX, float pY);

private:
    bool playable_ = true;  // the scene holds everything the level presses and pans
};

}  // namespace game

#pragma once
// The mower repair level: a single pass through named steps. The items arrive one after another
// at the waiting spot (a part, the welder, the shower, the towel, a tire, the wrench and the oil
// can), each becomes draggable by getting a Scene2Drag, and each finished job calls the next step.
// The tool buttons call for the welder, the shower and the towel; "Next" leaves the level at any
// time. The controller keeps no fields: the scene itself (enabled buttons, attached tools, places
// and tints) holds the progress of the level.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/StepTable.h"

namespace game {

#define SCENE2_STEPS(X) \
    X(AddDrag1) X(WelderCome) X(clickWelder) X(AddDrag2) X(WelderMove) X(WelderOut) X(ShowerOn) \
    X(clickShower) X(AddDrag3) X(pipeOut) X(ClothOn) X(clickTowel) X(AddDrag4) X(TowelOut) \
    X(tireCome) X(AddDrag5) X(WrenchCome) X(AddDragWrench) X(Rotate1) X(WrenchStop) X(OilCome) \
    X(LidOn) X(clickLid) X(AddDrag6) X(PourOil) X(OilStart) X(StopOil) X(OilOut) X(NextCome) \
    X(clickNext)

class Scene2 : public engine::Component {
public:
    static constexpr const char* kTypeName = "Scene2";

    // A move of the level: an object goes to a spot in 1 s with an elastic ease, after a delay,
    // and names the next step (empty: nothing follows).
    struct Ride {
        const char* object;
        engine::Vec3 to;
        float delay;
        const char* then;
    };

    void start() override;
    LP_STEPS(SCENE2_STEPS)

private:
    void ride(const Ride& ride);
    // Turns the object about z to an absolute angle in 1 s, linearly; `loops` starts it again from
    // the same angle each time it gets there.
    void rotate(const char* name, float z, float delay, bool loops, const char* then);
    // The item becomes draggable and "Arrow1" points at it.
    void giveTool(const char* item);
    // The tool button may be pressed: enabled, and it wobbles.
    void offerButton(const char* button);
    // The tool button has been pressed: disabled, and its wobble ends where it is.
    void closeButton(const char* button);
};

}  // namespace game

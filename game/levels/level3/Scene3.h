#pragma once
// The third level: two trucks and two rollers cross the field one after another. Each vehicle
// drives in by itself; then the child drives it to its end point by holding its button. Letting
// go stops the vehicle and its wheels where they are; pressing again goes on with the same ride
// at the same speed. When a vehicle arrives its button is put away and the next one drives in;
// after the fourth ride the buttons slide away and Next comes in, which leads on to level 4.
//
// DepthMask33 and Mud2 are set in the scene: the objects that appear when the first roller has
// flattened its strip. Every other object is found by name when a step needs it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/StepTable.h"

namespace game {

#define SCENE3_STEPS(X) \
    X(FirstRideOn) X(clickTruck) X(clickUpTruck) X(SecondTurn) X(FirstRideOn2) X(clickTruck2) \
    X(clickUpTruck2) X(FirstTruckSurface) X(ThirdRideOn) X(clickRoller) X(clickUpRoller) \
    X(SecondTruckSurface) X(ThirdRideOn2) X(clickRoller2) X(clickUpRoller2) X(NextCome) \
    X(clickNext)

class Scene3 : public engine::Component {
public:
    static constexpr const char* kTypeName = "Scene3";
    struct Ride;  // one vehicle's ride: where it comes in and ends, its wheels, its dust
    using Names = std::vector<const char*>;

    engine::ObjectRef DepthMask33;
    engine::ObjectRef Mud2;

    void start() override;
    LP_STEPS(SCENE3_STEPS)


private:
    void driveIn(const Ride& ride);
    void press(const Ride& ride);
    void release(const Ride& ride);
    void turn(const Names& wheels, float angle, float speed);
    void pause(const Names& objects);
    void resume(const Names& objects);
    void waitForPress(const char* button);
    void putAway(const char* button);
};

}  // namespace game

#pragma once
// The third level: two trucks and two rollers cross the field one after another. Each vehicle
// drives in by itself; then the child drives it to its end point by holding its button. Letting
// go stops the vehicle and its wheels where they are; pressing again goes on with the same ride
// at the same speed. When a vehicle arrives its button is put away and the next one drives in;
// after the fourth ride the buttons slide away and Next comes in, which leads on to level 4.
//
// DepthMask33 and Mud2 are set in the scene: the objects that appear when the first roller has
// flattened its strip. Every other object is found by name when a step needs it.
#include <initializer_list>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/StepTable.h"

namespace game {

class Scene3 : public engine::Component {
public:
    static constexpr const char* kTypeName = "Scene3";

    engine::ObjectRef DepthMask33;
    engine::ObjectRef Mud2;

    void start() override;
    const engine::StepTable* steps() const override;

    void FirstRideOn();
    void clickTruck();
    void clickUpTruck();
    void SecondTurn();
    void FirstRideOn2();
    void clickTruck2();
    void clickUpTruck2();
    void FirstTruckSurface();
    void ThirdRideOn();
    void clickRoller();
    void clickUpRoller();
    void SecondTruckSurface();
    void ThirdRideOn2();
    void clickRoller2();
    void clickUpRoller2();
    void NextCome();
    void clickNext();

private:
    using Names = std::initializer_list<const char*>;
    void driveIn(const char* vehicle, engine::Vec3 to, const char* arrived);
    void ride(const char* vehicle, engine::Vec3 to, const char* arrived);
    void turn(Names wheels, float angle, float speed);
    void pause(Names objects);
    void resume(Names objects);
    void waitForPress(const char* button);
    void putAway(const char* button);
};

}  // namespace game

#pragma once
// The end-of-row detectors of the mowing passes. Each sits on the front of its pass's mower and
// answers only when "EndCollider", the end of the lawn, enters it, and only on the object that
// bears its own name. Then the row is done: the live mower leaves the lawn, the row's tall grass
// goes, a sound, a burst and the "task" chime, and Scene4 starts the next pass.
//
// After the first row the drive button is put away and the child must press it again when it
// comes back; after the second and third a finger still on the button drives the next mower on.
#include "engine/core/Component.h"

namespace game {

class MachineCollider : public engine::Component {
public:
    void triggerEnter(engine::GameObject& other) override;

protected:
    explicit MachineCollider(int row) : row_(row) {}

private:
    int row_;  // 1 to 3
};

class MachineCollider1 : public MachineCollider {
public:
    static constexpr const char* kTypeName = "MachineCollider1";
    MachineCollider1() : MachineCollider(1) {}
};

class MachineCollider2 : public MachineCollider {
public:
    static constexpr const char* kTypeName = "MachineCollider2";
    MachineCollider2() : MachineCollider(2) {}
};

class MachineCollider3 : public MachineCollider {
public:
    static constexpr const char* kTypeName = "MachineCollider3";
    MachineCollider3() : MachineCollider(3) {}
};

}  // namespace game

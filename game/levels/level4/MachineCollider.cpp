#include "game/levels/level4/MachineCollider.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/Buttons.h"
#include "game/kit/SceneHelpers.h"
#include "game/levels/level4/Lawn_Mover.h"
#include "game/levels/level4/Scene4.h"
#include "game/shell/GameManager.h"

namespace game {

namespace {

// What happens to the drive after a row: the first row puts the button away and stops the
// drive; the later ones only take the finished mower's tool.
enum class AfterRow { PutButtonAway, RemoveMowerTool };

struct RowEnd {
    const char* detector;
    AfterRow after;
    std::vector<const char*> furtherGrass;  // hidden after "grass" followed by the pass number
    const char* firstSound;
    const char* burst;
};

const RowEnd kRowEnds[] = {
    {"MachineCollider1", AfterRow::PutButtonAway, {"grass2"}, "task3", "Hit_05"},
    {"MachineCollider2", AfterRow::RemoveMowerTool, {"grass4", "grass3"}, "task4", "Particle11"},
    {"MachineCollider3", AfterRow::RemoveMowerTool, {"grass6", "grass5"}, "task2", "Particle11"},
};

// Out of the lawn, beyond the right edge of the screen.
constexpr engine::Vec3 kMowerGone{45, 0, 0};

}  // namespace

void MachineCollider::triggerEnter(engine::GameObject& other) {
    const RowEnd& row = kRowEnds[row_ - 1];
    if (other.name() != "EndCollider" || object().name() != row.detector) return;
    auto& w = world();
    const int pass = GameManager::Instance().EndCount;
    w.log().info(" Collides with End Collider  =" + std::to_string(pass));
    engine::GameObject* mower = named(w, "mover" + std::to_string(pass));
    if (row.after == AfterRow::PutButtonAway) {
        if (Scene4* scene = Scene4::instance) {
            if (engine::GameObject* button = w.resolve(scene->BtnLawn, "Scene4.BtnLawn")) {
                if (auto* b = button->get<engine::Button>()) b->enabled = false;
                button->setActive(false);
            }
            scene->chek = false;
        }
    } else if (mower) {
        mower->removeComponent<Lawn_Mover>();
    }
    if (mower) mower->setLocalPosition(kMowerGone);
    setTint(w, "grass" + std::to_string(pass), kHidden);
    for (const char* g : row.furtherGrass) setTint(w, g, kHidden);
    cheer(w, row.firstSound, row.burst);
    if (engine::GameObject* controller = named(w, "Scene4")) (void)w.sendStep(*controller, "MachineIn1");
}

}  // namespace game

#pragma once
// The crack game: when another 2D volume enters this object's 2D trigger volume, the other object
// is destroyed, whatever its name, and if it is one of the cracks "crack1" to "crack11" the
// particle emitters of its row play, in order, each unless it is playing already. Logs "Trigger "
// with its own name and then with the other's, and the rows' own lines ("crack1*******" before
// crack1's emitters, "crack2" after crack2's first). A scene that carries it holds the emitters
// "crackParticle1" to "crackParticle20".
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class CollisionScript : public engine::Component {
public:
    static constexpr const char* kTypeName = "CollisionScript";
    void triggerEnter(engine::GameObject& other) override;

    // Every emitter a row names, in table order (what a scene carrying it must hold).
    static std::vector<std::string> emitters();
};

}  // namespace game

#include "game/autoplay/Plays.h"

namespace game {

const std::vector<ScenePlay>& plays() {
    static const std::vector<ScenePlay> table = {
        {"menu", playMenu},
    };
    return table;
}

}  // namespace game

/*
 * Pairs each scene name with the function that writes its play, in one table built on the first
 * call and returned by reference afterwards.
 */
#include "game/autoplay/Plays.h"

namespace game {

const std::vector<ScenePlay>& plays() {
    static const std::vector<ScenePlay> table = {
        {"menu", playMenu},
        {"decorations", playDecorations},
        {"level1", playLevel1},
        {"level2", playLevel2},
        {"level3", playLevel3},
        {"level4", playLevel4},
        {"level5", playLevel5},
        {"level6", playLevel6},
        {"final", playFinal},
    };
    return table;
}

}  // namespace game

#pragma once
// Five constant texts the game keeps under their old names; nothing reads them. A scene may carry
// the component; it has no behaviour.
#include "engine/core/Component.h"

namespace game {

class AppConstants : public engine::Component {
public:
    static constexpr const char* kTypeName = "AppConstants";

    static constexpr const char* IS_FIRST_TIME = "IS_FIRST_TIME";
    static constexpr const char* CHECK_LEVEL_1_LOCKED = "LEVEL_1_LOCKED";
    static constexpr const char* CHECK_LEVEL_2_LOCKED = "LEVEL_2_LOCKED";
    static constexpr const char* CHECK_LEVEL_3_LOCKED = "LEVEL_3_LOCKED";
    static constexpr const char* CHECK_LEVEL_4_LOCKED = "LEVEL_4_LOCKED";
};

}  // namespace game

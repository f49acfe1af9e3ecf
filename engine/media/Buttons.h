#pragma once
// Pressable controls. A Button (the sprite toolkit's) calls its press step when the pointer goes
// down on it and its release step when that pointer goes up, wherever; a UiButton calls its click
// step when the pointer is released over it. Disabled (or not interactable) controls do nothing.
// Steps go to `target`, or to the button's own object when no target is set; a target destroyed
// meanwhile gets nothing, and a warning line says so.
#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/core/Part.h"

namespace engine {

class Button : public Part {
public:
    static constexpr PartKind kKind = PartKind::Button;
    bool enabled = true;
    std::string pressStep;
    std::string releaseStep;
    ObjectRef target;
};

class UiButton : public Part {
public:
    static constexpr PartKind kKind = PartKind::UiButton;
    bool interactable = true;
    std::string clickStep;
    ObjectRef target;
};

}  // namespace engine

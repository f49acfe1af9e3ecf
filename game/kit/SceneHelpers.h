#pragma once
// Small helpers the level code reads well with: finding objects by exact name, tints, draw
// orders, buttons, hint arrows. A missing object is an error line naming it (scenes declare what
// they need, so this only happens in a broken scene) and the call does nothing.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace game {

inline constexpr engine::Color kShown{1, 1, 1, 1};
inline constexpr engine::Color kHidden{1, 1, 1, 0};
inline constexpr engine::Color kClear{0, 0, 0, 0};

engine::GameObject* named(engine::World& world, const std::string& name);
// The name of the nth of a row of objects: numbered("P", 3) is "P3".
std::string numbered(std::string_view prefix, int n);
void setTint(engine::World& world, const std::string& name, engine::Color tint);
engine::Color tintOf(engine::World& world, const std::string& name);
// Keeps r, g, b at 1 and sets alpha: how the levels fade dirt, bubbles and arrows.
void setAlpha(engine::World& world, const std::string& name, float alpha);
float alphaOf(engine::World& world, const std::string& name);
void setOrder(engine::World& world, const std::string& name, int order);
void setOrder(engine::GameObject& object, int order);
int orderOf(const engine::GameObject& object);
void setTint(engine::GameObject& object, engine::Color tint);
void enableButton(engine::World& world, const std::string& name, bool enabled);
// Enables or disables the object's box volume.
void enableVolume(engine::World& world, const std::string& name, bool enabled);
// Attaches the button hint (ButtonEffect) to the named object.
void addButtonHint(engine::World& world, const std::string& name);
// A job well done: its own sound, its burst, then the common "task" chime.
void cheer(engine::World& world, const std::string& sound, const std::string& burst);
// The same with the burst first: the burst, its own sound, then "task".
void cheerAfterBurst(engine::World& world, const std::string& burst, const std::string& sound);

}  // namespace game

#pragma once
// Registers the shell's components that scenes may carry: the menu, the loading screen and the
// splash, the two sound components and AppConstants.
namespace engine {
class ComponentRegistry;
}

namespace game {

void registerShell(engine::ComponentRegistry& registry);

}  // namespace game

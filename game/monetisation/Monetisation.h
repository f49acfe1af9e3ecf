#pragma once
// Registers the monetisation components that scenes may carry: AdCalls (with its configuration
// fields) and DisableAdUi.
namespace engine {
class ComponentRegistry;
}

namespace game {

void registerMonetisation(engine::ComponentRegistry& registry);

}  // namespace game

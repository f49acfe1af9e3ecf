#pragma once
// Registers the monetisation components that scenes may carry: AdCalls (with its configuration
// fields), DisableAdUi, and the cross-promotion's cpManager (with its table of promoted apps),
// LoadCp and CrossPromotion.
namespace engine {
class ComponentRegistry;
}

namespace game {

void registerMonetisation(engine::ComponentRegistry& registry);

}  // namespace game

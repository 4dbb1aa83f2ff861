#pragma once

namespace game {

// Registers every component type a template may name: the engine's and the
// game's. Registering again replaces the earlier entries, so calling it per
// session is safe.
void RegisterComponentTypes();

}  // namespace game

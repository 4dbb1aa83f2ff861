#pragma once
// Registers the component types of the game's windows (the offline offer,
// settings, language choice, floor prestige, portal and world reset).
namespace game {

void RegisterGameWindowComponents();

}  // namespace game

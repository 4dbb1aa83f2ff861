#pragma once
namespace game {

// Registers the model's windows (research, CEOs, achievements) for their
// templates. Safe to call more than once.
void RegisterModelWindowComponents();

}  // namespace game

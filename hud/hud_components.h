#pragma once
namespace game {

// Registers the HUD's window and effect components for templates:
// "MainWindow", "TopDataWindow", "FxCoinProxy", "FlyRewardWindow". Safe to call more than once.
void RegisterHudComponents();

}  // namespace game

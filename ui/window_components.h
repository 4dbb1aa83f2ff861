#pragma once
namespace game {

// Registers the window system's components for templates: "WindowInfo",
// "UIRootTwoD", "ZemGraphicRaycaster" and each window class by its name.
// Safe to call more than once.
void RegisterWindowComponents();

}  // namespace game

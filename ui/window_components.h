#pragma once
namespace game {

// Registers the window system's components for templates: "WindowInfo",
// "UIRootTwoD", "ZemGraphicRaycaster", each window class by its name, and
// the SDK overlay's screens ("PrivacyPolicy", "AgreementPage", "LogView",
// "SetLogText").
// Safe to call more than once.
void RegisterWindowComponents();

}  // namespace game

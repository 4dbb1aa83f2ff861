#pragma once
// Registers the factory scene's component types for templates
// ("CameraPropertyProxy", "FxEarnProxy", ...). Called by the composition
// root with the other folders' registrations.
namespace game {

void RegisterSceneComponents();

}  // namespace game

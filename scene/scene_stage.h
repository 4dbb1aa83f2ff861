#pragma once
// What every factory scene stands on: the scene's main camera (tagged
// "MainCamera", placed by the camera manager from each factory's settings)
// and the sun. Made once at start-up, before the camera manager takes the
// main camera; a template that already brings either is left as it is.
namespace game {

void SetUpSceneStage();

}  // namespace game

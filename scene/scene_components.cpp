/*
 * Gathers the registrations of the separate scene components into one call, so the caller needs
 * none of their headers.
 */
#include "scene/scene_components.h"

#include "scene/camera_property_proxy.h"
#include "scene/dig_plane_proxy.h"
#include "scene/dig_proxy.h"
#include "scene/dig_ground.h"
#include "scene/fx_earn_proxy.h"

namespace game {

void RegisterSceneComponents() {
  RegisterCameraPropertyProxy();
  RegisterFxEarnProxy();
  RegisterDigProxies();
  RegisterDigPlaneProxy();
  RegisterDigGroundComponents();
}

}  // namespace game

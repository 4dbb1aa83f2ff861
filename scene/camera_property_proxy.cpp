/*
 * Binds the names a factory template may use to the members of CameraPropertyProxy, so renaming a
 * string here breaks templates that use the old one.
 */
#include "scene/camera_property_proxy.h"

#include "engine/scene/component_registry.h"

namespace game {

void RegisterCameraPropertyProxy() {
  eng::RegisterComponent<CameraPropertyProxy>("CameraPropertyProxy")
      .Field("DefaultPos", &CameraPropertyProxy::DefaultPos)
      .Field("DefaultEul", &CameraPropertyProxy::DefaultEul)
      .Field("dir", &CameraPropertyProxy::dir)
      .Field("floorHeight", &CameraPropertyProxy::floorHeight)
      .Field("FOV", &CameraPropertyProxy::FOV);
}

}  // namespace game

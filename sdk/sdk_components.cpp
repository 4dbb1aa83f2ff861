/*
 * Ties the component names used in templates to their C++ classes; only VideoBox also exposes a
 * field, autoReduceTime, to be set there.
 */
#include "sdk/sdk_components.h"

#include "engine/scene/component_registry.h"
#include "sdk/touch_ignore.h"
#include "sdk/version_label.h"
#include "sdk/video_box.h"

namespace game {

void RegisterSdkComponents() {
  eng::RegisterComponent<VideoBox>("VideoBox").Field("autoReduceTime", &VideoBox::autoReduceTime);
  eng::RegisterComponent<Version>("Version");
  eng::RegisterComponent<TouchIgnore>("TouchIgnore");
}

}  // namespace game

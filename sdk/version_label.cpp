/*
 * Writes the build number and version name into the label once, in Awake, so this code does not
 * carry later config changes to the text. The same object's button feeds a tap count that is never
 * reset.
 */
#include "sdk/version_label.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "sdk/platform_config.h"
#include "sdk/platform_manager.h"

namespace game {

std::string Version::LabelText(const PlatformConfig& settings) {
  return fmt::format("版本号:{0},版本名称:{1}", settings.VersionCode, settings.VersionName);
}

void Version::Awake() {
  if (auto* text = Owner().GetComponent<eng::Text>()) text->SetText(LabelText(PlatformConfig::Instance()));
  if (auto* button = Owner().GetComponent<eng::Button>()) button->onClick.AddListener([this] { OnTap(); }, this);
}

void Version::OnTap() {
  if (++taps_ >= kTapsToOpenLog) PlatformManager::Instance().openLogView();
}

}  // namespace game

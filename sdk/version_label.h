#pragma once
// The version label: shows the build number and version name, and opens the
// hidden log viewer on its seventh and every later tap. It sits on an
// object with a Text (and a Button, whose clicks count as taps).
#include <string>

#include "engine/scene/game_object.h"

namespace game {

struct PlatformConfig;

class Version : public eng::Component {
 public:
  static constexpr int kTapsToOpenLog = 7;

  static std::string LabelText(const PlatformConfig& settings);

  void Awake() override;
  void OnTap();
  int TapCount() const { return taps_; }

 private:
  int taps_ = 0;
};

}  // namespace game

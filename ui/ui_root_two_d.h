#pragma once
// The persistent root of the windows: a screen canvas with the four layer
// panels "NormalPanel", "ModalPanel", "TipsPanel" and "SystemPanel", drawn
// in that order. Windows go under the panel of their WindowType.
//
// Only one root may live: a second one destroys itself when it wakes and
// logs " UIRoot2D Already Awaked !!! ".
#include "engine/scene/game_object.h"
#include "ui/window_info.h"

namespace game {

class UIRootTwoD : public eng::Component {
 public:
  // The template the game's root is made from.
  static constexpr const char* kTemplate = "ui/UIRoot";

  eng::Transform* normalCanvas = nullptr;
  eng::Transform* modalCanvas = nullptr;
  eng::Transform* tipCanvas = nullptr;
  eng::Transform* systemCanvas = nullptr;

  // The live root, or nullptr.
  static UIRootTwoD* Instance();
  // The live root, made from kTemplate when there is none; nullptr (with
  // the asset locator's failure line) when the template is missing.
  static UIRootTwoD* Ensure();

  // The panel of a window type; nullptr for a value outside 0-3.
  eng::Transform* Panel(WindowType type) const;
  // Re-parents t under the panel of the type, keeping its local values; a
  // type outside 0-3 leaves it where it is.
  void SortWindow(eng::Transform& t, WindowType type);

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline eng::WeakRef<UIRootTwoD> instance_;
};

}  // namespace game

#pragma once
// One dimming mask of the window manager's pool: a scene object that is
// either free (hidden) or placed directly behind one window.
#include "engine/scene/game_object.h"
#include "ui/window_info.h"

namespace game {

class MaskItemView {
 public:
  explicit MaskItemView(eng::GameObject& itemGO) : ItemGO(eng::MakeWeak(itemGO)) {}

  // The mask object; empty once the object has gone (a cleared scene).
  const eng::WeakRef<eng::GameObject> ItemGO;
  UIMaskState State = UIMaskState::None;

  // Places the mask under the window's parent, directly behind the window,
  // on the window's layer, and shows it.
  void SetData(eng::Transform& window);
  // Hides the mask and frees it for the next window; it stays in the scene.
  void ClearData();
};

}  // namespace game

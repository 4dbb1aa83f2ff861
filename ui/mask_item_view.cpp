/*
 * Moves a pooled mask in and out of use behind a window, touching nothing in the scene once its
 * object has gone.
 */
#include "ui/mask_item_view.h"

namespace game {

void MaskItemView::SetData(eng::Transform& window) {
  eng::GameObject* go = ItemGO.Get();
  if (!go) return;
  go->SetLayer(window.Owner().Layer());
  go->SetName("Mask");
  eng::Transform& t = go->GetTransform();
  t.SetParent(window.Parent(), false);
  const size_t index = window.SiblingIndex();
  t.SetSiblingIndex(index);
  // A mask reused from lower under the same parent can shift the window down, so the window is put
  // above it again.
  window.SetSiblingIndex(index + 1);
  State = UIMaskState::Use;
  go->SetActive(true);
}

void MaskItemView::ClearData() {
  State = UIMaskState::None;
  if (eng::GameObject* go = ItemGO.Get()) go->SetActive(false);
}

}  // namespace game

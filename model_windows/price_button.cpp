#include "model_windows/price_button.h"

#include "engine/ui/rect_transform.h"
#include "ui/util_ui.h"

namespace game {

namespace {

// The button face and lip, and greyed.
constexpr eng::Color kFaceOn = KitColor(0xFFC800);
constexpr eng::Color kFaceOff = KitColor(0xB8BEC8);
constexpr eng::Color kLipOn = KitColor(0xFF7100);
constexpr eng::Color kLipOff = KitColor(0x8A919C);

}  // namespace

void ShowPriceAffordable(eng::Button* button, bool affordable) {
  if (!button) return;
  Util::SetRGB(button->Owner().GetComponent<eng::Image>(), affordable ? kLipOn : kLipOff);
  Util::SetRGB(Util::GetChildControl<eng::Image>(&button->Owner(), "Face"), affordable ? kFaceOn : kFaceOff);
}

void ShowPriceIcon(eng::Image* icon, eng::Text* label, bool show) {
  Util::SetActiveExpand(icon ? &icon->Owner() : nullptr, show);
  if (!label || !icon) return;
  auto* rect = label->Owner().GetComponent<eng::RectTransform>();
  auto* iconRect = icon->Owner().GetComponent<eng::RectTransform>();
  if (!rect || !iconRect) return;
  // With the icon the label starts right of it; without, it is centred.
  const float shift = show ? iconRect->SizeDelta().x / 2 : 0.0f;
  rect->SetAnchoredPosition({shift, rect->AnchoredPosition().y});
}

}  // namespace game

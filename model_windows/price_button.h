#pragma once
// The kit's price button (ButtonPrimary with an Icon child): yellow when the
// player can pay, grey when not; the price sits right of the currency icon,
// centred when the icon is hidden ("Free", "Max").
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/graphic.h"

namespace game {

// A kit colour (content/ui/palette.json) written 0xRRGGBB, opaque.
constexpr eng::Color KitColor(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

void ShowPriceAffordable(eng::Button* button, bool affordable);
void ShowPriceIcon(eng::Image* icon, eng::Text* label, bool show);

}  // namespace game

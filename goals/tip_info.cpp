/*
 * Holds what tip groups share: a fallback icon, the save key format and a random offer that gives
 * each usable tip an equal chance.
 */
#include "goals/tip_info.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/random.h"

namespace game {

std::string TipInfo::GetIconStr(bool, int32_t) const { return "tip!03"; }

std::string TipInfo::GetSaveKey(std::string_view key, int32_t index) { return fmt::format("{0}_{1}", key, index); }

void TipGroup::RandomTip() {
  std::vector<TipInfo*> usable;
  for (const auto& tip : infoList)
    if (tip->canUse) usable.push_back(tip.get());
  if (usable.empty()) return;
  TipInfo* tip = usable[static_cast<size_t>(eng::GetRandom().RangeInclusive(0, static_cast<int32_t>(usable.size()) - 1))];
  // The base Use clears canUse, which keeps the tip out of later draws until Recycle or Reset.
  tip->Use();
  ChangeShowCount(1);
  Send::SendMsg(SendType::ShowTip, {tip});
}

void TipGroup::ChangeShowCount(int32_t n) {
  // A tip handed back twice must not open a third place on screen.
  curShowCount = std::max(0, curShowCount + n);
}

}  // namespace game

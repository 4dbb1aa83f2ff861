/*
 * Keeps the level of one farm decoration, loaded from its saved key and clamped to the top level,
 * and sells the next level for diamonds. Levelling up pays, stores, then announces the change.
 */
#include "farm/farm_decoration_info.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/send.h"
#include "economy/currency_mgr.h"
#include "economy/economy_keys.h"
#include "engine/core/log.h"
#include "farm/farm_info.h"
#include "farm/farm_keys.h"

namespace game {

FarmDecorationInfo::FarmDecorationInfo(FarmInfo* owner, FarmDecorationType kind) : farmInfo(owner), type(kind) {
  const int32_t saved = LoadKey(keys::FarmDecorationLv, owner->farmID, eng::ToString(kind));
  m_lv = std::clamp(saved, 0, TopLv());
  if (m_lv != saved)
    eng::LogWarning(fmt::format("Farm {0} decoration {1}: saved level {2} read as {3}", owner->farmID,
                                eng::ToString(kind), saved, m_lv));
}

void FarmDecorationInfo::SetLv(int32_t value) {
  m_lv = value;
  StoreKey(keys::FarmDecorationLv, value, farmInfo->farmID, eng::ToString(type));
}

// Price of the next level: 2 at levels 0 and 1, 4 at level 2, 6 at level 3. The oil tank is free.
double FarmDecorationInfo::GetCost() const {
  if (type == FarmDecorationType::OilTank) return 0;
  return m_lv == 0 ? 2 : 2.0 * m_lv;
}

bool FarmDecorationInfo::CanUpgrade() const { return CurrencyMgr::Instance().Diamond() >= GetCost(); }

bool FarmDecorationInfo::IsMax() const { return m_lv >= TopLv(); }

void FarmDecorationInfo::LvUp(bool isFree) {
  // A late advert reward may arrive after the top was reached another way.
  if (IsMax()) return;
  if (!isFree) {
    auto& currency = CurrencyMgr::Instance();
    currency.SetDiamond(currency.Diamond() - GetCost());
  }
  SetLv(m_lv + 1);
  // Carries no arguments, so listeners have to look up what changed.
  Send::SendMsg(SendType::FarmDecorationUpgrade);
}

// Above 1, only the very next level is open: at level 2, showLv 3 is unlocked while 2 and 4 are
// locked. For showLv 1 or less, an owned decoration counts as locked.
bool FarmDecorationInfo::IsLock(int32_t showLv) const {
  if (showLv > 1) return showLv - m_lv != 1;
  if (m_lv > 0) return true;
  if (type == FarmDecorationType::Tube) return farmInfo->CheckDecorationLv(FarmDecorationType::OilTank, 1);
  return false;
}

}  // namespace game

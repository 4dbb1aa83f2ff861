/*
 * Runs two timers that look up a gift tip and publish it with ShowTip. TipGift::m_Update advances
 * both while a place is free; RandomTip and RandomGold each take the first tip of the wanted type
 * and raise the shown count. The tip's Recycle lowers that count again through its group.
 */
#include "goals/tip_gift.h"

#include <algorithm>
#include <cmath>

#include "economy/factory_mgr.h"
#include "economy/upgrade_mgr.h"
#include "engine/core/random.h"
#include "refdata/ref_economy.h"

namespace game {

TipGiftInfo::TipGiftInfo(TipGift* group, const RefTipGift* row) : tipGift(group), refTipGift(row) {
  tipType = TipType::Gift;
}

void TipGiftInfo::Recycle() {
  canUse = true;
  if (tipGift) tipGift->ChangeShowCount(-1);
}

std::string TipGiftInfo::GetIconStr(bool, int32_t factoryID) const {
  if (GiftType() == TipGiftType::GoldProduct) {
    const RefMap* map = RefMap::GetRef(factoryID);
    if (map && eng::IsDefined(map->FactoryType)) return "iconBouns";
  }
  return "chest_16";
}

// With an income of 100 and k = 20, a golden product gives 100 x 20 x 3 = 6000, another gift 600.
// k is drawn anew on each call, so a caller that shows the amount and then pays it must keep the
// first result.
double TipGiftInfo::GetRewardCount() const {
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  const int32_t k = eng::GetRandom().RangeInclusive(10, 29);
  const double m = GiftType() == TipGiftType::GoldProduct ? 3.0 : 0.3;
  const double reward = income * k * m;
  return std::isfinite(reward) && reward > 0 ? reward : 0.0;
}

void TipGift::InitDic() {
  infoList.clear();
  for (const auto& [key, row] : RefTipGift::cacheMap) infoList.push_back(std::make_unique<TipGiftInfo>(this, row.get()));
  giftTime = baseGiftTime + 10;
  goldTime = baseGoldTime;
}

void TipGift::m_Update(float deltaTime) {
  if (curShowCount < maxShowCount) {
    curTime += deltaTime;
    if (curTime >= giftTime) {
      curTime = 0;
      giftTime = baseGiftTime;
      RandomTip();
    }
    curGoldTime += deltaTime;
    if (curGoldTime >= goldTime) {
      curGoldTime = 0;
      RandomGold();
    }
  }
  for (const auto& tip : infoList) tip->m_Update(deltaTime);
}

void TipGift::RandomTip() {
  // The flag falls only once a tip is found, so a failed lookup keeps the next gift a sure cash
  // one.
  const float threshold = firstGift ? 1.0f : 0.5f;
  const float r = eng::GetRandom().Value01();
  TipGiftInfo* tip = GetGiftTip(r <= threshold ? TipGiftType::Cash : TipGiftType::None);
  if (!tip) return;
  firstGift = false;
  ChangeShowCount(1);
  Send::SendMsg(SendType::ShowTip, {static_cast<TipInfo*>(tip)});
}

void TipGift::RandomGold() {
  // The golden-product research shortens the wait by 50 s per whole bonus.
  const float time = baseGoldTime + UpgradeMgr::Instance().GetProfit(ProfitType::GoldProduct) / -0.02f;
  // A profit of 1 gives 180 - 50 = 130 s; a profit of 4 would give -20 and is raised to 10.
  goldTime = std::isfinite(time) ? std::max(time, kMinGoldTime) : baseGoldTime;
  TipGiftInfo* tip = GetGiftTip(TipGiftType::GoldProduct);
  if (!tip) return;
  ChangeShowCount(1);
  Send::SendMsg(SendType::ShowTip, {static_cast<TipInfo*>(tip)});
}

void TipGift::ChangeShowCount(int32_t n) {
  TipGroup::ChangeShowCount(n);
  // Time gathered so far is dropped at the limit, so a freed place waits a whole period.
  if (curShowCount >= maxShowCount) {
    curTime = 0;
    curGoldTime = 0;
  }
}

TipGiftInfo* TipGift::GetGiftTip(TipGiftType type) const {
  for (const auto& tip : infoList) {
    auto* gift = static_cast<TipGiftInfo*>(tip.get());
    if (gift->GiftType() == type) return gift;
  }
  return nullptr;
}

}  // namespace game

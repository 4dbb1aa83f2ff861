#pragma once
// Gift tips: a cash gift every two minutes (the first at 130 s, and always
// cash; later ones half of the time) and a golden-product gift on a second
// timer that research shortens.
#include "goals/tip_info.h"
#include "refdata/ref_goals.h"

namespace game {

class TipGift;

class TipGiftInfo : public TipInfo {
 public:
  TipGiftInfo(TipGift* group, const RefTipGift* row);

  void Use() override {}
  void Recycle() override;
  std::string GetIconStr(bool useDefault, int32_t factoryID) const override;
  // Income per second x k (10 to 29) x 3 for a golden product, x 0.3 else.
  double GetRewardCount() const;
  TipGiftType GiftType() const { return refTipGift ? refTipGift->TipGiftType : TipGiftType::None; }

  TipGift* tipGift = nullptr;
  const RefTipGift* refTipGift = nullptr;
};

class TipGift : public TipGroup {
 public:
  // The shortest golden-product period whatever the research table says.
  static constexpr float kMinGoldTime = 10.0f;

  void InitDic() override;
  void m_Update(float deltaTime) override;
  void RandomTip() override;
  void RandomGold();
  void ChangeShowCount(int32_t n) override;
  // The first gift tip of that type, whether or not it is on screen.
  TipGiftInfo* GetGiftTip(TipGiftType type) const;

  float curTime = 0;
  float giftTime = 0;
  float baseGiftTime = 120.0f;
  float curGoldTime = 0;
  float goldTime = 0;
  float baseGoldTime = 180.0f;
  bool firstGift = true;
};

}  // namespace game

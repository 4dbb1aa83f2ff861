#pragma once
// Guide tips: one-line hints pointing to a feature, each offered when its
// feature has something to do, at most twice over the game's life (once at
// first, once more after every guide was opened once).
#include "core/send.h"
#include "goals/tip_info.h"
#include "refdata/ref_goals.h"

namespace game {

class TipGuide;

class TipGuideInfo : public TipInfo {
 public:
  static constexpr std::string_view TIP_GUIDE_KEY = "TIP_GUIDE_KEY";
  static constexpr std::string_view SHOW_TIP_GUIDE_KEY = "SHOW_TIP_GUIDE_KEY";

  // Reads the stored counts; the guide waits its row's Time before it can
  // be offered.
  void Init(TipGuide* group, TipType type, const RefTipGuide* row);

  void Use() override;
  void Recycle() override;
  void m_Update(float deltaTime) override;
  void Reset() override;
  std::string GetIconStr(bool useDefault, int32_t factoryID) const override;
  bool IsCanReset() const override { return m_showCount < 2; }
  void Click() override;
  // Whether the guide's feature has something to do now.
  bool CheckCanUse() const;

  int32_t ShowCount() const { return m_showCount; }
  bool IsShow() const { return m_isShow; }
  TipGuideType GuideType() const { return refTipGuide ? refTipGuide->TipGuideType : TipGuideType::Upgrade; }

  TipGuide* tipGuide = nullptr;
  const RefTipGuide* refTipGuide = nullptr;
  // Cooldown left, seconds of play.
  float curTime = 0;

 private:
  void SetShowCount(int32_t value);
  void SetIsShow(bool value);
  // A table time that is no number or negative waits nothing.
  float RowTime() const;

  int32_t m_showCount = 0;
  bool m_isShow = true;
};

class TipGuide : public TipGroup, public BusReceiver {
 public:
  void Init() override;
  void Clear() override;
  void InitDic() override;
  void m_Update(float deltaTime) override;
  // Some guide may still be offered.
  bool IsCanShow() const;
  void OnTryResetTipGuide(const Objs& objs);

  float curRandomTime = 0;
  float randomTime = 120.0f;
  TipGuideInfo* lastGuideInfo = nullptr;

 private:
  // Kept between draws, so a draw allocates nothing.
  std::vector<TipGuideInfo*> candidates_;
};

}  // namespace game

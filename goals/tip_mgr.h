#pragma once
// The tips of the main screen: the gift group and the guide group, run once
// per frame during play. (News tips are not offered.)
#include "core/singleton.h"
#include "goals/tip_gift.h"
#include "goals/tip_guide.h"

namespace game {

class TipMgr : public Singleton<TipMgr> {
 public:
  void Init();
  void Update(float deltaTime);
  void Clear();
  // No gift and no guide on screen.
  bool CanShowNews() const { return tipGift.curShowCount == 0 && tipGuide.curShowCount == 0; }

  TipGift tipGift;
  TipGuide tipGuide;
};

}  // namespace game

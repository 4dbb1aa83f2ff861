#pragma once
// Tips: small buttons in the main screen's tip column. A group offers its
// tips on its own timers and publishes each with ShowTip [TipInfo*]; the tip
// windows hand a tip back to its group (Recycle) when they close.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/send.h"
#include "engine/core/enum_reflect.h"
#include "refdata/ref_enums.h"

namespace game {

FACTORY_ENUM(TipType, Guide = 0, News = 1, Gift = 2)

class TipInfo {
 public:
  virtual ~TipInfo() = default;

  virtual void Use() { canUse = false; }
  virtual void Recycle() { canUse = true; }
  virtual void m_Update(float /*deltaTime*/) {}
  virtual void Reset() { canUse = true; }
  // The sprite of the tip: the button's (useDefault) or the window's.
  virtual std::string GetIconStr(bool useDefault, int32_t factoryID) const;
  virtual bool IsCanReset() const { return false; }
  virtual bool IsShowTip() const { return canUse; }
  virtual void Click() {}

  // "{0}_{1}": the key, an underscore, the index.
  static std::string GetSaveKey(std::string_view key, int32_t index);

  TipType tipType = TipType::Guide;
  bool canUse = true;
};

class TipGroup {
 public:
  virtual ~TipGroup() = default;

  virtual void Init() {
    InitDic();
    InitMsg();
  }
  virtual void Clear() { ClearMsg(); }
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  virtual void InitDic() {}
  virtual void m_Update(float /*deltaTime*/) {}
  // Offers a random tip among those that can be used.
  virtual void RandomTip();
  virtual void ChangeShowCount(int32_t n);

  std::vector<std::unique_ptr<TipInfo>> infoList;
  // Tips of this group on screen now.
  int32_t curShowCount = 0;
  int32_t maxShowCount = 2;
};

}  // namespace game

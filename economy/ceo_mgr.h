#pragma once
// The CEOs: hired at random for diamonds (the first hire is free and always
// the first CEO), levelled with diamonds, dismissed by a world reset. Their
// skills add up per skill kind; the economy applies each sum as (1 + sum).
#include <map>
#include <memory>
#include <vector>

#include "core/send.h"
#include "core/singleton.h"
#include "economy/ceo_info.h"

namespace game {

class CEOMgr : public Singleton<CEOMgr> {
 public:
  void Init();
  void InitList();
  void InitMsg();
  void Clear() { ClearMsg(); }
  void ClearMsg();
  void RefreshAddition();
  float GetTypeAddition(CEOSkillType skillType) const;
  // Diamonds: 20 x buidingID, or 20 x HireCount when buidingID is 0.
  double GetHireCost(int32_t buidingID) const;
  bool CanHire(int32_t buidingID) const;
  bool HasCEOLock() const;
  // fix: a hire the game grants without payment.
  void RandomHire(bool fix);
  // Of the CEOs not yet hired, the one a weighted draw r (1..sum of weights)
  // lands on; null when every CEO is hired.
  CEOInfo* ChooseByDraw(int32_t r) const;
  bool CanUnlockOrUpgrade() const;

  int32_t HireCount() const { return m_hireCount; }
  void SetHireCount(int32_t value);

  std::vector<std::unique_ptr<CEOInfo>> infoList;
  std::map<CEOSkillType, float> additionDic;

 private:
  std::vector<CEOInfo*> LockedCEOs() const;
  void CEOUpgrade(const Objs& objs);
  void OnResetWorld(const Objs& _objs);

  int32_t m_hireCount = 0;
};

}  // namespace game

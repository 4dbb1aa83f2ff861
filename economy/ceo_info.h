#pragma once
// One CEO: a table row, its level (0 not hired, 1 to 5 hired) and its skills.
#include <cstdint>
#include <string>
#include <vector>

#include "refdata/ref_upgrades.h"

namespace game {

class CEOInfo {
 public:
  explicit CEOInfo(const RefCEO* _refCEO);

  int32_t Lv() const { return m_lv; }
  // Stored at once.
  void SetLv(int32_t value);
  // Diamonds for the next level.
  double GetCost() const;
  bool CanUpgrade() const;
  bool IsMax() const { return m_lv > 4; }
  // One level up; free skips the price. Sends CEOUpgrade [].
  void Upgrade(bool free);
  float GetSkillAddition(const RefCEOSkill& refSkill) const { return refSkill.Add * static_cast<float>(m_lv); }
  const std::string& GetName() const { return refCEO->Name; }
  const std::string& GetCEOIcon() const { return refCEO->Icon; }

  const RefCEO* refCEO = nullptr;
  std::vector<const RefCEOSkill*> skillList;

 private:
  void InitSkills();

  int32_t m_lv = 0;
};

}  // namespace game

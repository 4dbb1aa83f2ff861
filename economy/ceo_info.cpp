/*
 * Builds a CEO's state from its table row and the saved level, and handles paying for and storing
 * level-ups. The skill list is parsed once at construction and points at shared table rows. Each
 * level-up is announced after it is stored, so listeners read the new level.
 */
#include "economy/ceo_info.h"

#include <fmt/format.h>

#include <string_view>

#include "core/send.h"
#include "economy/currency_mgr.h"
#include "economy/economy_keys.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"

namespace game {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

CEOInfo::CEOInfo(const RefCEO* _refCEO) : refCEO(_refCEO) {
  m_lv = LoadKey(keys::CEOLv, refCEO->Index);
  InitSkills();
}

void CEOInfo::InitSkills() {
  std::string_view rest = refCEO->Skills;
  while (true) {
    const size_t comma = rest.find(',');
    // When no comma is left, find returns npos and substr takes the whole rest, so the last skill
    // needs no separate code: "3, 5" yields 3, then 5.
    const std::string_view piece = Trim(rest.substr(0, comma));
    int32_t id = 0;
    if (!eng::ParseWholeNumber(piece, id)) {
      // A bad cell loses that skill only, not the whole CEO.
      eng::LogError(fmt::format("CEO {0}: skill \"{1}\" is not a number", refCEO->Index, piece));
    } else if (const RefCEOSkill* skill = RefCEOSkill::GetRef(id)) {
      skillList.push_back(skill);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

void CEOInfo::SetLv(int32_t value) {
  m_lv = value;
  StoreKey(keys::CEOLv, value, refCEO->Index);
}

// In double throughout: a level read from a damaged save must not overflow.
double CEOInfo::GetCost() const { return static_cast<double>(refCEO->Cost) + 2.0 * m_lv - 2.0; }

bool CEOInfo::CanUpgrade() const { return GetCost() <= CurrencyMgr::Instance().Diamond(); }

void CEOInfo::Upgrade(bool free) {
  if (!free && !CanUpgrade()) return;
  // The price depends on the current level, so it is charged before the level rises. With a Cost
  // of 10, level 1 pays 10 and level 2 pays 12.
  if (!free) CurrencyMgr::Instance().MinusDiamond(GetCost());
  SetLv(m_lv + 1);
  Send::SendMsg(SendType::CEOUpgrade);
}

}  // namespace game

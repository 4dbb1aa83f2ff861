/*
 * Offers guide hints built from the table and stores for each how often it was opened and whether
 * it may still appear. TipGuide::m_Update runs the cooldowns down and, once per randomTime, draws
 * one ready hint, whose Use publishes it. Recycle restarts the cooldown and Click retires the
 * hint. When a first click leaves no hint to show, TryResetTipGuide brings back those opened fewer
 * than two times.
 */
#include "goals/tip_guide.h"

#include <cmath>

#include "core/local_save.h"
#include "economy/factory_mgr.h"
#include "economy/upgrade_mgr.h"
#include "engine/core/random.h"

namespace game {

namespace {
constexpr int32_t kGuideShowCount = 2;
}  // namespace

// The row must not be null: its Index is part of both save keys. Without stored values the hint
// starts unopened and showable.
void TipGuideInfo::Init(TipGuide* group, TipType type, const RefTipGuide* row) {
  tipGuide = group;
  tipType = type;
  refTipGuide = row;
  m_showCount = LocalSave::GetInt(GetSaveKey(TIP_GUIDE_KEY, row->Index), 0);
  m_isShow = LocalSave::GetBool(GetSaveKey(SHOW_TIP_GUIDE_KEY, row->Index), true);
  canUse = false;
  curTime = RowTime();
}

float TipGuideInfo::RowTime() const {
  const float time = refTipGuide ? refTipGuide->Time : 0.0f;
  return std::isfinite(time) && time > 0 ? time : 0.0f;
}

void TipGuideInfo::SetShowCount(int32_t value) {
  m_showCount = value;
  LocalSave::SetInt(GetSaveKey(TIP_GUIDE_KEY, refTipGuide->Index), value);
}

void TipGuideInfo::SetIsShow(bool value) {
  m_isShow = value;
  LocalSave::SetBool(GetSaveKey(SHOW_TIP_GUIDE_KEY, refTipGuide->Index), value);
}

void TipGuideInfo::m_Update(float deltaTime) {
  if (!m_isShow || canUse) return;
  if (curTime > 0) {
    curTime -= deltaTime;
    if (curTime > 0) return;
  }
  // A cooldown of 0 is over at once.
  curTime = 0;
  canUse = true;
}

void TipGuideInfo::Use() {
  canUse = false;
  if (tipGuide) tipGuide->ChangeShowCount(1);
  Send::SendMsg(SendType::ShowTip, {static_cast<TipInfo*>(this)});
}

void TipGuideInfo::Recycle() {
  // canUse stays false here; m_Update sets it when the cooldown ends.
  curTime = RowTime();
  if (tipGuide) tipGuide->ChangeShowCount(-1);
}

void TipGuideInfo::Reset() {
  canUse = true;
  SetIsShow(true);
}

std::string TipGuideInfo::GetIconStr(bool useDefault, int32_t) const {
  if (useDefault || !refTipGuide) return "tip!03";
  return refTipGuide->IconStr;
}

void TipGuideInfo::Click() {
  // The hint is retired before the message goes out, because OnTryResetTipGuide does nothing while
  // IsCanShow still finds a showable one.
  SetIsShow(false);
  // Saturating: a damaged stored count must not wrap.
  if (m_showCount < INT32_MAX) SetShowCount(m_showCount + 1);
  if (m_showCount == 1) Send::SendMsg(SendType::TryResetTipGuide);
}

bool TipGuideInfo::CheckCanUse() const {
  switch (GuideType()) {
    case TipGuideType::Upgrade: {
      const FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
      return factory && factory->GetCanUpgradeCount() > 0;
    }
    case TipGuideType::Research: return UpgradeMgr::Instance().GetCanUpgradeCount() > 0;
    case TipGuideType::Farm: return false;
    default: return true;
  }
}

void TipGuide::Init() {
  TipGroup::Init();
  Send::RegisterMsg(SendType::TryResetTipGuide, {this, &TipGuide::OnTryResetTipGuide});
}

void TipGuide::Clear() {
  TipGroup::Clear();
  Send::UnregisterMsg(SendType::TryResetTipGuide, {this, &TipGuide::OnTryResetTipGuide});
}

void TipGuide::InitDic() {
  infoList.clear();
  // This points into infoList, so it has to go when the list is rebuilt.
  lastGuideInfo = nullptr;
  for (const auto& [key, row] : RefTipGuide::cacheMap) {
    // CheckCanUse refuses Farm hints, so one in the list would never be drawn or clicked, and
    // IsCanShow would stay true and block the reset.
    if (row->TipGuideType == TipGuideType::Farm) continue;
    auto guide = std::make_unique<TipGuideInfo>();
    guide->Init(this, TipType::Guide, row.get());
    infoList.push_back(std::move(guide));
  }
  candidates_.reserve(infoList.size());
}

bool TipGuide::IsCanShow() const {
  for (const auto& tip : infoList)
    if (static_cast<const TipGuideInfo*>(tip.get())->IsShow()) return true;
  return false;
}

void TipGuide::m_Update(float deltaTime) {
  // The cooldowns stand still too while two hints are out or all are retired.
  if (curShowCount >= kGuideShowCount || !IsCanShow()) return;
  for (const auto& tip : infoList) tip->m_Update(deltaTime);
  curRandomTime += deltaTime;
  if (curRandomTime < randomTime) return;
  // The timer restarts before the candidates are known, so a draw that finds none waits another
  // full period.
  curRandomTime = 0;
  candidates_.clear();
  for (const auto& tip : infoList) {
    auto* guide = static_cast<TipGuideInfo*>(tip.get());
    // Leaving out the last hint keeps the same one from coming twice in a row.
    if (guide != lastGuideInfo && guide->canUse && guide->IsShow() && guide->CheckCanUse()) candidates_.push_back(guide);
  }
  if (candidates_.empty()) return;
  const int32_t pick = eng::GetRandom().RangeInclusive(0, static_cast<int32_t>(candidates_.size()) - 1);
  lastGuideInfo = candidates_[static_cast<size_t>(pick)];
  lastGuideInfo->Use();
}

void TipGuide::OnTryResetTipGuide(const Objs&) {
  if (IsCanShow()) return;
  for (const auto& tip : infoList)
    if (tip->IsCanReset()) tip->Reset();
}

}  // namespace game

/*
 * Plays the reward and diamond side of the bot. Each Play call collects finished missions, the
 * sign-in and queued gift tips before it spends diamonds, so what was just collected can be spent
 * at once. Gift tips arrive by message and wait in offered_ until then, while the farm is
 * collected by a separate call. Diamond income is worked out from the balance against the one
 * noted by Start, so Start must come before the first Play, and Finish after the last purchase.
 * What was taken is added to the shared SimReport.
 */
#include "sim/goals_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "economy/ceo_info.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "farm/farm_mgr.h"
#include "goals/mission_mgr.h"
#include "goals/shop_mgr.h"
#include "goals/sign_mgr.h"
#include "goals/tip_gift.h"
#include "refdata/ref_goals.h"
#include "sim/diamond_plan.h"

namespace game {
namespace {

double Diamonds() { return CurrencyMgr::Instance().Diamond(); }

// A gift tip stays on screen until taken; more than the group shows at
// once is a fault upstream and is not kept.
constexpr size_t kMaxOffered = 8;

// The text is also the key in diamondBuys, so equal purchases add up under one name. It reads item
// or ceo unchecked: Spend asks for it after Buy succeeded, which rules out a null pointer for
// these kinds.
std::string OptionText(const DiamondOption& o) {
  switch (o.kind) {
    case DiamondKind::TimeWarp: return fmt::format("time warp {}", o.item->refShop->Desc);
    case DiamondKind::Boost: return fmt::format("boost {}", o.item->refShop->Desc);
    case DiamondKind::CeoHire: return "CEO hire";
    case DiamondKind::CeoLevel: return fmt::format("CEO {} level", o.ceo->GetName());
    case DiamondKind::FarmPiece: return "farm piece";
    case DiamondKind::FarmAnimal: return "farm animal level";
  }
  return "?";
}

}  // namespace

GoalsPlayer::GoalsPlayer(SimReport& report) : report_(report) {
  offered_.reserve(kMaxOffered);
  Send::RegisterMsg(SendType::ShowTip, BroadcastCallBack(this, &GoalsPlayer::OnShowTip));
}

void GoalsPlayer::OnShowTip(const Objs& objs) {
  // [TipInfo*]: the button in the tip column; gifts are the ones that pay.
  if (objs.empty() || objs[0].type() != typeid(TipInfo*)) return;
  // The type check above keeps any_cast from throwing; the dynamic_cast then gives null for a tip
  // that is not a gift.
  auto* gift = dynamic_cast<TipGiftInfo*>(std::any_cast<TipInfo*>(objs[0]));
  if (gift == nullptr || offered_.size() >= kMaxOffered) return;
  // A gift announced twice is queued once, otherwise TakeTips would pay it twice.
  if (std::find(offered_.begin(), offered_.end(), gift) == offered_.end()) offered_.push_back(gift);
}

void GoalsPlayer::Start(double now) {
  startDiamonds_ = Diamonds();
  startTime_ = now;
  nextSignCheck_ = now;
}

// Makes the next Play look at the calendar whatever is left of the minute, since the day may have
// changed during the absence.
void GoalsPlayer::Back(double now) { nextSignCheck_ = now; }

void GoalsPlayer::Play(double now, double playLeft) {
  ClaimMissions();
  // The calendar is looked at once a minute of play (and on every return):
  // the date changes once a day, and asking for it reads the time zone.
  if (now >= nextSignCheck_) {
    SignIn();
    nextSignCheck_ = now + kSignCheckSeconds;
  }
  TakeTips();
  Spend(now, playLeft);
}

void GoalsPlayer::ClaimMissions() {
  auto& missions = MissionMgr::Instance();
  // A collection refills its slot, possibly with one already complete.
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    // Size and slot are read afresh at each step, because completing a mission can change the list
    // under the loop.
    for (size_t i = 0; i < missions.CurMissionList.size(); ++i) {
      MissionInfo* slot = missions.CurMissionList[i].get();
      if (slot == nullptr || !slot->CanComplete()) continue;
      // The reward is measured as the change in the balance, so nothing here needs to know how a
      // mission pays.
      const double before = Diamonds();
      slot->CompleteMission();
      ++report_.missions;
      report_.missionDiamonds += Diamonds() - before;
      any = true;
    }
    if (!any) break;
  }
}

void GoalsPlayer::SignIn() {
  auto& sign = SignMgr::Instance();
  if (!sign.HasCanSign()) return;
  for (const SignInfo& info : sign.signInfoList) {
    if (info.signState != SignState::CanSign || info.refSign == nullptr) continue;
    const double before = Diamonds();
    const int32_t day = sign.SignDay();
    sign.TrySign(info.refSign->Day);
    // The day counter going up is the proof that the claim was accepted; a refused one is not
    // counted.
    if (sign.SignDay() > day) {
      ++report_.signIns;
      report_.signDiamonds += Diamonds() - before;
    }
    return;
  }
}

void GoalsPlayer::TakeTips() {
  // The plain collect button of the gift window (the advert's button pays
  // more; the golden product's sell button has no advert of its own).
  for (TipGiftInfo* gift : offered_) {
    const double reward = std::nearbyint(gift->GetRewardCount());
    if (reward > 0) CurrencyMgr::Instance().AddCoin(reward);
    report_.earned += reward;
    report_.tipCash += reward;
    ++report_.tips;
    gift->Recycle();
  }
  // The gifts have been recycled, so their pointers must not be kept for the next call.
  offered_.clear();
}

void GoalsPlayer::CollectFarm() {
  FarmInfo* farm = FarmMgr::Instance().GetFramInfo(1);
  if (farm == nullptr) return;
  const double cash = farm->RewardCash(), diamonds = farm->RewardDiamond();
  // Written as negated comparisons so that NaN counts as nothing to collect.
  if (!(cash > 0) && !(diamonds > 0)) return;
  auto& currency = CurrencyMgr::Instance();
  currency.AddCoin(cash);
  currency.AddDiamond(diamonds);
  // Takes off exactly what was paid out, so the next collection does not pay it again.
  farm->AddReward(-cash, -diamonds);
  report_.earned += cash;
  report_.farmCash += cash;
  report_.farmDiamonds += diamonds;
}

void GoalsPlayer::Spend(double now, double playLeft) {
  // Diamonds earned so far are those spent plus the change in the balance. Starting with 20,
  // holding 50 and having spent 70 gives 100; over 600 seconds that is a rate of 1/6 per second,
  // so Choose would save for up to 300 more within its 1800 seconds.
  const double earned = report_.diamondsSpent + Diamonds() - startDiamonds_;
  const double rate = now > startTime_ ? std::max(0.0, earned) / (now - startTime_) : 0;
  // The options are rebuilt after each purchase, since it changes prices, levels and the balance.
  // The limit bounds the work of one call.
  for (int i = 0; i < 50; ++i) {
    DiamondPlan::Options(playLeft, std::isfinite(playLeft), diamondOptions_);
    const auto choice = DiamondPlan::Choose(diamondOptions_, rate);
    if (!choice) return;
    const double before = Diamonds();
    const double cashBefore = CurrencyMgr::Instance().Gold();
    if (!DiamondPlan::Buy(*choice)) return;
    report_.diamondsSpent += before - Diamonds();
    if (choice->kind == DiamondKind::TimeWarp) {
      // A time warp pays straight into the balance, so its cash is the difference across the
      // purchase.
      const double cash = CurrencyMgr::Instance().Gold() - cashBefore;
      report_.warpCash += cash;
      report_.earned += cash;
    }
    switch (choice->kind) {
      // Here continue goes on to the next purchase and skips the milestone below, so farm steps
      // are only counted; break leaves just the switch.
      case DiamondKind::FarmPiece: ++report_.farmPieces; continue;
      case DiamondKind::FarmAnimal: ++report_.farmLevels; continue;
      case DiamondKind::CeoHire: ++report_.ceoHires; break;
      case DiamondKind::CeoLevel: ++report_.ceoPaidLevels; break;
      case DiamondKind::Boost: ++report_.boosts; break;
      case DiamondKind::TimeWarp: break;
    }
    const std::string text = OptionText(*choice);
    ++report_.diamondBuys[text];
    Milestone m;
    m.time = now;
    m.kind = MilestoneKind::Diamonds;
    m.world = FactoryMgr::Instance().CurWorldID();
    m.text = fmt::format("{} for {} diamonds", text, before - Diamonds());
    report_.milestones.push_back(m);
  }
}

void GoalsPlayer::Finish() {
  report_.diamondsEarned = report_.diamondsSpent + Diamonds() - startDiamonds_;
  report_.diamondsLeft = Diamonds();
}

}  // namespace game

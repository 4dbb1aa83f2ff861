#pragma once
// The bot's side of the goal systems and the farm, as a player who watches no
// advertisement: collects finished missions, claims the day's sign-in, takes
// each gift tip with its plain collect button, collects the farm, and spends
// diamonds on what pays back (DiamondPlan). Rewards behind an advertisement
// (the spin wheel, the doubled gift, the free farm pieces and diamonds, the
// free CEO levels) are left alone. It counts what it took in the SimReport.
#include <vector>

#include "core/send.h"
#include "sim/diamond_plan.h"
#include "sim/sim_report.h"

namespace game {

class TipGiftInfo;

class GoalsPlayer : public BusReceiver {
 public:
  explicit GoalsPlayer(SimReport& report);
  // Before the first decision: the diamonds the game starts with.
  void Start(double now);
  // Back from an absence: the calendar is looked at first.
  void Back(double now);
  // Every decision: the rewards waiting, then the diamonds spent.
  // playLeft: seconds before the player leaves (infinity for one who stays).
  void Play(double now, double playLeft);
  // The farm's pending cash and diamonds, as its collect button.
  void CollectFarm();
  // The totals for the report.
  void Finish();

 private:
  void ClaimMissions();
  void SignIn();
  void TakeTips();
  void Spend(double now, double playLeft);
  void OnShowTip(const Objs& objs);

  SimReport& report_;
  std::vector<TipGiftInfo*> offered_;
  // The diamond purchases of the last look, refilled on every one.
  std::vector<DiamondOption> diamondOptions_;
  double startDiamonds_ = 0;
  double startTime_ = 0;
  double nextSignCheck_ = 0;
  static constexpr double kSignCheckSeconds = 60;
};

}  // namespace game

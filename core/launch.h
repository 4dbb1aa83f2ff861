#pragma once
// The persistent start-up object: starts everything in one fixed order and
// drives the game's part of every frame.
//
// The order itself is a LaunchPlan made by the composition root (app/), so
// each subsystem adds its own line there and the core never includes the
// subsystems built on it.
#include <functional>
#include <string>
#include <vector>

#include "core/singleton_mono.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace game {

struct LaunchPlan {
  struct Step {
    std::string name;
    std::function<void()> run;
  };
  struct FrameStep {
    std::string name;
    std::function<void(const eng::Time&)> run;
  };

  // Components every game needs on the start-up object (sound player...).
  std::vector<std::function<void(eng::GameObject&)>> attach;
  // Start-up routine pieces; an empty one is skipped.
  std::function<void()> showFirstStartTip;
  std::function<eng::Routine()> loadTables;
  std::function<eng::Routine()> waitAgreement;
  // Every manager's Init, in order, then the views' Init, then what follows
  // the switch to the main state (the music).
  std::vector<Step> initLogic;
  std::vector<Step> initViews;
  std::vector<Step> afterMain;
  // Per frame: always, then only during play, then the views during play.
  std::vector<FrameStep> everyFrame;
  std::vector<FrameStep> playFrame;
  std::vector<FrameStep> viewFrame;
};

class Launch : public SingletonMonoBehavior<Launch> {
 public:
  // Installs the plan; call before the first frame.
  void SetPlan(LaunchPlan plan);
  const LaunchPlan& Plan() const { return plan_; }

  void Start() override;
  // The game's per-frame loop; the frame loop calls it with the frame time.
  void Tick(const eng::Time& time);

  void OnApplicationFocus(bool hasFocus);
  void OnApplicationQuit();
  // Sends SaveGame and writes the store at once.
  static void SaveData();

  // Seconds of real play time between two saves of the values kept in
  // memory between saves (cash boxes, boost times, achievement counts), so
  // a crash, a kill or a power cut loses at most this much play.
  static constexpr double kAutoSavePeriod = 5.0;

  // Set once the start-up routine has reached the main state.
  bool Started() const { return started_; }

 protected:
  void OnAwake() override;

 private:
  eng::Routine InitClient();
  void InitLogic();
  void RunSteps(const std::vector<LaunchPlan::Step>& steps);
  void AutoSave(double realSeconds);

  LaunchPlan plan_;
  bool started_ = false;
  double sinceSave_ = 0;
};

}  // namespace game

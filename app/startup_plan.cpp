#include "app/startup_plan.h"

#include "core/game_state_mgr.h"
#include "core/settings_mgr.h"
#include "core/time_mgr.h"
#include "refdata/language_mgr.h"
#include "refdata/object_pool.h"
#include "refdata/ref_data_mgr.h"
#include "ui/sound_mgr.h"

namespace game {

LaunchPlan MakeStartupPlan() {
  LaunchPlan plan;
  plan.attach = {
      [](eng::GameObject& go) { go.AddMissingComponent<SoundMgr>(); },
  };

  plan.loadTables = [] { return RefDataMgr::Instance().Init(); };

  // The managers, in start-up order. Later subsystems add their line in place.
  plan.initLogic = {
      {"LanguageMgr", [] { LanguageMgr::Instance().Init(); }},
      {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
      {"ObjectPool", [] { ObjectPool::Instance().Init(); }},
      {"BattleMgr", [] { BattleMgr::Instance().Init(); }},
      {"GradeMgr", [] { GradeMgr::Instance().Init(); }},
      {"TimeMgr", [] { TimeMgr::Instance().Init(); }},
  };
  plan.afterMain = {
      {"Music", [] { SoundMgr::Instance().PlayMusic("BGM"); }},
  };
  plan.everyFrame = {
      {"TimeMgr", [](const eng::Time& t) { TimeMgr::Instance().Update(t); }},
  };
  return plan;
}

}  // namespace game

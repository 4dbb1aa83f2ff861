#include "app/startup_plan.h"

#include "core/game_hooks.h"
#include "core/game_state_mgr.h"
#include "core/settings_mgr.h"
#include "core/time_mgr.h"
#include "economy/boost_mgr.h"
#include "economy/ceo_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/model_hooks.h"
#include "economy/offline_mgr.h"
#include "economy/upgrade_mgr.h"
#include "farm/farm_mgr.h"
#include "farm_scene/farm_ctrl.h"
#include "farm_scene/farm_random_reward_mgr.h"
#include "goals/achievement_mgr.h"
#include "goals/goals_hooks.h"
#include "goals/mission_mgr.h"
#include "goals/not_ads_mgr.h"
#include "goals/rate_mgr.h"
#include "goals/tip_mgr.h"
#include "goals/shop_mgr.h"
#include "goals/sign_mgr.h"
#include "goals/spin_mgr.h"
#include "model_windows/sign_window.h"
#include "monetization/my_ad_manager.h"
#include "monetization/my_iap_manager.h"
#include "monetization/not_ads_window.h"
#include "refdata/language_mgr.h"
#include "refdata/object_pool.h"
#include "refdata/ref_data_mgr.h"
#include "scene/camera_view_mgr.h"
#include "scene/factory_view.h"
#include "scene/factory_view_mgr.h"
#include "scene/scene_stage.h"
#include "sdk/platform_config.h"
#include "sdk/platform_manager.h"
#include "ui/msg_tip_window.h"
#include "ui/sound_mgr.h"
#include "ui/window_hooks.h"
#include "ui/window_mgr.h"
#include "windows/char_window.h"
#include "windows/offline_window.h"

namespace game {
namespace {

std::string& IAPTypeOverride() {
  static std::string type;
  return type;
}

// The purchase mode and the catalogue, when play starts.
void InitIAP() {
  MyIAPManager::ApplySettings(PlatformConfig::Instance(), IAPTypeOverride());
  MyIAPManager::Instance().InitData();
}

// The upward calls of the core and the model, filled with the subsystems of
// this build.
void WireHooks() {
  auto& core = GameHooks::Get();
  core.factorysPerSecondIncome = [] { return FactoryMgr::Instance().FactorysPerSecondIncome; };
  core.offlinePause = [](bool pause) { OfflineMgr::Instance().OnPause(pause); };
  core.resetRewardPlusCount = [] { NotAdsMgr::Instance().ResetRewardPlusCount(); };
  core.iapInitData = [] { InitIAP(); };
  auto& model = ModelHooks::Instance();
  model.achievementProfit = [](int32_t worldID) { return AchievementMgr::Instance().GetProfit(worldID); };
  model.addOil = [] { FactoryViewMgr::Instance().AddOil(); };
  model.notAdsPush = [] {
    auto& notAds = NotAdsMgr::Instance();
    notAds.SetNotAdsPushCount(notAds.NotAdsPushCount() + 1);
  };
  // The welcome-back offer.
  model.openOfflineWindow = [](int64_t off) { OfflineWindow::OpenWindow(off); };
  auto& goals = GoalsHooks::Instance();
  goals.isRemoveADPlus = [] { return MyAdManager::Instance().removeADType == RemoveADType::Plus; };
  // The ad-removal offer, only where purchases are sold through a store.
  goals.openNotAdsWindow = [] {
    if (MyIAPManager::iapType == IAPType::Purchase) WindowMgr::Instance().OpenWindow<NotAdsWindow>();
  };
  goals.showMsgTip = [](std::string_view key, const Objs& args) {
    if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip(key, args);
  };
  // The special worker hired in CharWindow joins the factory on screen.
  CharWindow::hireAction = [] {
    if (auto* view = dynamic_cast<FactoryView*>(FactoryViewMgr::Instance().CurrentFactoryView())) view->AddSPWorker();
  };
  // The state switch's windows and the rating prompt.
  WireWindowHooks();
  MyAdManager::Instance().showMsgTip = [](std::string_view key) {
    if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip(key, {});
  };
}

}  // namespace

void SetIAPTypeOverride(std::string type) { IAPTypeOverride() = std::move(type); }

LaunchPlan MakeStartupPlan() {
  WireHooks();
  LaunchPlan plan;
  plan.attach = {
      [](eng::GameObject& go) { go.AddMissingComponent<SoundMgr>(); },
  };

  // The privacy dialog shows while the tables load; the game waits for the
  // player's agreement, then the ad SDK starts and the strategy is fetched.
  // The player must read the terms in their language, so the language table
  // and the language choice (the saved one, else the device's) come first.
  plan.showFirstStartTip = [] {
    RefDataMgr::LoadLanguageTable();
    LanguageMgr::Instance().Init();
    PlatformManager::Instance().showFirstStartTip();
  };
  plan.loadTables = [] { return RefDataMgr::Instance().Init(); };
  plan.waitAgreement = [] { return PlatformManager::Instance().waitAgreement(); };

  // The managers, in start-up order. Later subsystems add their line in place.
  plan.initLogic = {
      {"LanguageMgr", [] { LanguageMgr::Instance().Init(); }},
      {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
      {"ObjectPool", [] { ObjectPool::Instance().Init(); }},
      {"BattleMgr", [] { BattleMgr::Instance().Init(); }},
      {"GradeMgr", [] { GradeMgr::Instance().Init(); }},
      {"CurrencyMgr", [] { CurrencyMgr::Instance().Init(); }},
      {"MissionMgr", [] { MissionMgr::Instance().Init(); }},
      {"CEOMgr", [] { CEOMgr::Instance().Init(); }},
      {"UpgradeMgr", [] { UpgradeMgr::Instance().Init(); }},
      {"AchievementMgr.InitDic", [] { AchievementMgr::Instance().InitDic(); }},
      {"AchievementMgr.InitMsg", [] { AchievementMgr::Instance().InitMsg(); }},
      {"BoostMgr", [] { BoostMgr::Instance().Init(); }},
      {"ShopMgr", [] { ShopMgr::Instance().Init(); }},
      {"SpinMgr", [] { SpinMgr::Instance().Init(); }},
      {"SignMgr", [] { SignMgr::Instance().Init(); }},
      {"OfflineMgr", [] { OfflineMgr::Instance().Init(); }},
      {"FactoryMgr", [] { FactoryMgr::Instance().Init(); }},
      {"FarmMgr", [] { FarmMgr::Instance().Init(); }},
      {"RateMgr", [] { RateMgr::Instance().Init(); }},
      {"TimeMgr", [] { TimeMgr::Instance().Init(); }},
      {"TipMgr", [] { TipMgr::Instance().Init(); }},
      {"MyAdManager", [] { MyAdManager::Instance().Init(); }},
      {"NotAdsMgr", [] { NotAdsMgr::Instance().Init(); }},
  };
  // The factory scene: its camera and light, the camera manager (which
  // takes the main camera), then the view of the current factory.
  plan.initViews = {
      {"SceneStage", [] { SetUpSceneStage(); }},
      {"CameraViewMgr", [] { CameraViewMgr::Instance().Init(); }},
      {"FactoryViewMgr", [] { FactoryViewMgr::Instance().Init(); }},
      {"FarmCtrl", [] { FarmCtrl::Instance().Init(); }},
      {"FarmRandomRewardMgr", [] { FarmRandomRewardMgr::Instance().Init(); }},
  };
  plan.afterMain = {
      {"Music", [] { SoundMgr::Instance().PlayMusic("BGM"); }},
      // The day's sign-in, once a start, for a player who already earns (a
      // first game starts at its factory).
      {"SignWindow",
       [] {
         if (FactoryMgr::Instance().HasIncome() && SignMgr::Instance().HasCanSign())
           WindowMgr::Instance().OpenWindow<SignWindow>();
       }},
  };
  plan.everyFrame = {
      {"TimeMgr", [](const eng::Time& t) { TimeMgr::Instance().Update(t); }},
      {"NotAdsMgr", [](const eng::Time& t) { NotAdsMgr::Instance().m_Update(static_cast<float>(t.Delta())); }},
      // Timed placements, the log copy and the adapter's own step.
      {"PlatformManager", [](const eng::Time& t) { PlatformManager::Instance().Tick(t); }},
      // Windows that count time while shown (the message tips).
      {"WindowMgr", [](const eng::Time& t) { WindowMgr::Instance().Update(t); }},
  };
  // During play only.
  plan.playFrame = {
      {"FactoryMgr", [](const eng::Time& t) { FactoryMgr::Instance().Update(static_cast<float>(t.Delta())); }},
      {"FarmMgr", [](const eng::Time& t) { FarmMgr::Instance().m_Update(static_cast<float>(t.Delta())); }},
      {"FarmRandomRewardMgr",
       [](const eng::Time& t) { FarmRandomRewardMgr::Instance().Update(static_cast<float>(t.Delta())); }},
      {"BoostMgr", [](const eng::Time& t) { BoostMgr::Instance().Update(static_cast<float>(t.Delta())); }},
      {"TipMgr", [](const eng::Time& t) { TipMgr::Instance().Update(static_cast<float>(t.Delta())); }},
  };
  // The scene during play, after the model: the factory on screen, then the camera.
  plan.viewFrame = {
      {"FactoryViewMgr", [](const eng::Time& t) { FactoryViewMgr::Instance().Update(static_cast<float>(t.Delta())); }},
      {"CameraViewMgr", [](const eng::Time& t) { CameraViewMgr::Instance().Update(static_cast<float>(t.Delta())); }},
      {"FarmCtrl", [](const eng::Time& t) { FarmCtrl::Instance().Update(static_cast<float>(t.Delta())); }},
  };
  return plan;
}

}  // namespace game

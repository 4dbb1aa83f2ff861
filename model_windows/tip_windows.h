#pragma once
// The windows of the tips: the cash gift (collect, or ten times as much for
// a rewarded advertisement), the golden product to sell, and a guide that
// points to a feature.
#include <cstdint>

#include "goals/tip_gift.h"
#include "goals/tip_guide.h"
#include "model_windows/tip_info_window.h"

namespace game {

class TipGiftWindow : public TipInfoWindow<TipGiftWindow> {
 public:
  // Game seconds before the collect button shows, on the first opening.
  static constexpr float kOKDelay = 2.0f;
  static constexpr int32_t kFlyCoins = 10;

  // Opens the window with a gift tip; another kind is logged and refused.
  static void OpenWindow(TipInfo* tip);

  TipGiftInfo* tipGiftInfo = nullptr;
  eng::Image* imgRewardIcon = nullptr;
  eng::Image* imgCountIcon = nullptr;
  eng::Text* txtDesc = nullptr;
  eng::Text* txtRewardCount = nullptr;
  int32_t factoryID = 0;
  double reward = 0;
  float adMul = 10.0f;
  eng::Button* btnAD = nullptr;
  eng::Image* imgAD = nullptr;
  eng::Text* txtAdMul = nullptr;
  eng::Text* txtADReward = nullptr;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnPreClose() override;
  void Tick(float deltaTime) override;
  void Refresh() override;
  void OnCloseClick() override;
  void OnOKClick() override;
  void OnADClick();

 private:
  void Collect(double amount);

  // Seconds until the OK button shows; below 0 when no delay runs.
  float okDelay_ = -1;
  uint32_t openSerial_ = 0;
  bool paid_ = false;
};

class GoldItemWindow : public BaseWindowWrapper<GoldItemWindow> {
 public:
  static constexpr int32_t kFlyCoins = 10;

  static void OpenWindow(TipInfo* tip, int32_t factoryID);

  eng::Button* btnSell = nullptr;
  eng::Text* txtTitle = nullptr;
  eng::Text* txtDesc = nullptr;
  eng::Text* txtCount = nullptr;
  eng::Image* imgIcon = nullptr;
  TipGiftInfo* tipGiftInfo = nullptr;
  int32_t factoryID = 0;
  double reward = 0;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnPreClose() override;
  void OnClose() override;
  void OnSellClick();

 private:
  // Wide screens (tablets) fit the window by height while it is open.
  void MatchHeight(bool on);

  bool paid_ = false;
};

class TipGuideWindow : public TipInfoWindow<TipGuideWindow> {
 public:
  static void SetData(TipInfo* tip);

  TipGuideInfo* tipGuideInfo = nullptr;
  eng::Text* txtDesc = nullptr;

  void InitCtrl() override;
  void OnPreClose() override;
  void Refresh() override;
  void OnCloseClick() override;
  void OnOKClick() override;
};

}  // namespace game

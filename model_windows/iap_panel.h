#pragma once
// The shop's purchase panels. IAPPanel lists the diamond packs (hidden when
// nothing is sold; the price only in the Purchase mode, the video mark in the
// Video mode). NoAdsPanel offers the permanent ad removal and the seven-day
// period in the Purchase mode until Plus is owned, with the period's
// remaining time while it runs.
#include <optional>
#include <string_view>

#include "engine/ui/graphic.h"
#include "model_windows/shop_group_view.h"
#include "monetization/iap_data.h"

namespace game {

class IAPView : public GroupItemView {
 public:
  static constexpr int32_t kFlyDiamonds = 20;

  void SetIAPData(const IAPData& data);
  void Refresh() override;
  void OnClick() override;
  void Callback(bool ok);

  std::optional<IAPData> iapData;
};

class IAPPanel : public ShopGroupView {
 public:
  void RefreshList() override;
};

class NoAdsView {
 public:
  void Bind(eng::GameObject* _go);
  void SetData(const IAPData& data) { iapData = data; }
  void Refresh();
  void OnClick();

  eng::GameObject* go = nullptr;
  eng::Text* txtDesc = nullptr;
  eng::Text* txtCost = nullptr;
  eng::Button* btnBuy = nullptr;
  std::optional<IAPData> iapData;
};

class NoAdsPanel {
 public:
  void Init(eng::GameObject* _go, std::string_view window);
  void Refresh();
  void RefreshLimitTime();
  void RefreshLimit();
  // Every frame while the shop is open.
  void m_Update(float deltaTime);

  eng::GameObject* go = nullptr;
  NoAdsView noAdsView;
  NoAdsView noAdsPlusView;
  NoAdsView limitNotAdsView;
  eng::Text* txtLimitTime = nullptr;
  float curTime = 0.0f;
  float refreshTime = 1.0f;
};

// The remaining time of the no-ads period: whole hours (days included),
// minutes and seconds, "168:00:00". Negative seconds show "0:00:00".
std::string LimitTimeText(int64_t seconds);

}  // namespace game

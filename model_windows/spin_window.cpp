/*
 * Lays SpinMgr's rewards out around a wheel, turns it and pays the result. A click goes through
 * the rewarded video to StartSpin, which takes the index first and then starts a turn that only
 * leads to it; OnSpinDone pays when the turn completes. The tweener doubles as the lock that keeps
 * a second spin or a close from starting meanwhile.
 */
#include "model_windows/spin_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/vector3.h"
#include "economy/bus_args.h"
#include "economy/currency_mgr.h"
#include "engine/core/log.h"
#include "engine/motion/transform_tweens.h"
#include "goals/spin_mgr.h"
#include "monetization/my_ad_manager.h"
#include "refdata/tool_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {

constexpr std::string_view kName = "SpinWindow";
constexpr int32_t kCashCoins = 20;

}  // namespace

void SpinView::SetData(SpinInfo* info, float _angle) {
  // The pointer is kept, not a copy, and leads into SpinMgr's infoList. It holds only as long as
  // that vector keeps its elements in place, so refresh the views after changing the list.
  spinInfo = info;
  angle = _angle;
  if (!ItemGO) return;
  Util::SetRotZ(ItemGO, angle);
  if (info && info->refSpin) {
    const double value = info->GetRewardValue();
    switch (info->refSpin->RewardType) {
      case RewardType::Diamond:
        Util::SetSprite(imgIcon, "diamond", "UI");
        // The cast drops any fraction, so 5.9 reads 5. OnSpinDone converts the same way, which
        // keeps the number of flying icons equal to the label.
        Util::SetText(txtCount, fmt::format("{0}", static_cast<int64_t>(value)));
        break;
      case RewardType::Coin:
        Util::SetSprite(imgIcon, "coin_02", "UI");
        Util::SetText(txtCount, ToolMgr::Instance().ACNum(value, false, 3));
        break;
      case RewardType::Item:
        break;
    }
    Util::SetText(txtRate, info->GetRateString());
  }
  Util::SetActiveExpand(ItemGO, true);
}

void SpinView::Clear() {
  // Without an info the view is passed over when StartSpin looks for the drawn sector, so its old
  // angle does no harm.
  spinInfo = nullptr;
  Util::SetActiveExpand(ItemGO, false);
}

void SpinWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  btnSpin = FindCtrl<eng::Button>(root, kName, "Root/BG/btnHire");
  btnClose = FindCtrl<eng::Button>(root, kName, "Root/BG/btnClose");
  spinParent = FindCtrlObject(root, kName, "Root/BG/spinBg");
  // Emptied first, so that another call does not list the wheel's children twice.
  viewList.clear();
  if (spinParent) {
    for (eng::GameObject* child : spinParent->Children()) {
      SpinView view;
      view.ItemGO = child;
      view.imgIcon = Util::GetChildControl<eng::Image>(child, "Image");
      view.txtCount = Util::GetChildControl<eng::Text>(child, "Text");
      view.txtRate = Util::GetChildControl<eng::Text>(child, "Rate");
      viewList.push_back(view);
    }
  }
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnSpin, [self] {
    if (self) self->OnSpinClick();
  });
  Util::AddListener(btnClose, [self] {
    if (self) self->OnCloseClick();
  });
}

void SpinWindow::OnPreOpen() { RefreshList(); }

void SpinWindow::RefreshList() {
  std::vector<SpinInfo>& infos = SpinMgr::Instance().infoList;
  const size_t n = infos.size();
  if (n > viewList.size())
    eng::LogWarning(fmt::format("SpinWindow: {0} sectors on a wheel of {1}", n, viewList.size()));
  for (size_t i = 0; i < viewList.size(); ++i) {
    // With 8 infos, sector 2 sits at -45 x 2 = -90 degrees. The division runs only when i < n, so
    // n is at least 1 here.
    if (i < n) viewList[i].SetData(&infos[i], (-360.0f / static_cast<float>(n)) * static_cast<float>(i));
    else viewList[i].Clear();
  }
}

float SpinWindow::WheelAngle() const { return spinParent ? spinParent->GetTransform().LocalEulerAngles().z : 0.0f; }

void SpinWindow::OnSpinClick() {
  if (tweener.IsActive()) return;
  auto self = eng::MakeWeak(*this);
  MyAdManager::Instance().ShowRewardAD("Spin", [self] {
    if (self) self->StartSpin();
  });
}

void SpinWindow::StartSpin() {
  // A second grant while turning (a late answer of the ad network) does not
  // start a second turn.
  if (tweener.IsActive() || !spinParent) return;
  const int32_t index = SpinMgr::Instance().GetSpinIndex();
  eng::LogInfo(fmt::format("Get Spin: {0}", index));
  // A sector at -90 degrees reaches the top when the wheel stands at 90, hence the minus sign. If
  // no view has the drawn index, the target stays 0.
  float target = 0.0f;
  for (const SpinView& view : viewList)
    if (view.spinInfo && view.spinInfo->refSpin && view.spinInfo->refSpin->Index == index) target = -view.angle;
  // The wheel's angle is kept within one turn, so the turns do not pile up
  // over many spins.
  eng::Transform& wheel = spinParent->GetTransform();
  const float current = std::fmod(WheelAngle(), 360.0f);
  Util::SetRotZ(spinParent, current);
  auto self = eng::MakeWeak(*this);
  // The turn is relative to the angle just set. From 30 to a target of 90 it is 60 + 1080 = 1140
  // degrees, ending at 1170, which is three turns and 90.
  tweener = eng::DoLocalRotate(wheel, glm::vec3(0.0f, 0.0f, (target - current) + kFullTurns), kSpinSeconds)
                .SetRelative(true)
                .OnComplete([self, index] {
                  if (self) self->OnSpinDone(index);
                });
}

void SpinWindow::OnSpinDone(int32_t index) {
  // The lock is released before the early return below, so the buttons work again even when the
  // index has no info.
  tweener = eng::Tween();
  lastIndex_ = index;
  SpinInfo* info = SpinMgr::Instance().GetSpinInfo(index);
  if (!info || !info->refSpin) return;
  info->GetReward();
  const glm::vec3 at = GetTransform().Position();
  const Vector3 from{at.x, at.y, at.z};
  if (info->refSpin->RewardType == RewardType::Diamond)
    Send::SendMsg(SendType::ShowFlyCoin,
                  {CurrencyType::Diamond, from, static_cast<int32_t>(std::max(0.0, info->GetRewardValue()))});
  else Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, kCashCoins});
}

void SpinWindow::OnCloseClick() {
  if (tweener.IsActive()) return;
  // Set before the close call, since OnClose may run inside it. A close that does not come from
  // this button leaves the flag false and asks for no interstitial.
  interAfterClose_ = true;
  WindowMgr::Instance().CloseWindow<SpinWindow>();
}

void SpinWindow::OnClose() {
  if (!interAfterClose_) return;
  interAfterClose_ = false;
  MyAdManager::Instance().ShowInterstitialAD();
}

}  // namespace game

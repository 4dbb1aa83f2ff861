#pragma once
// The daily sign-in calendar: one card per day of the sign table with its
// reward (cash or diamonds), and by state the claimed mark, the claim button (today's day) or the
// lock. Cards are cloned from the hidden day template in "panelDay".
#include <cstdint>
#include <vector>

#include "core/send.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class SignInfo;

struct SignItemView {
  eng::GameObject* signGo = nullptr;
  int32_t day = 0;
  eng::GameObject* imgGet = nullptr;
  eng::Button* btnCanGet = nullptr;
  eng::Button* btnLock = nullptr;
  eng::Text* txtDay = nullptr;
  eng::Text* txtReward = nullptr;
  // The reward's icon ("Icon"): cash or diamonds.
  eng::Image* imgIcon = nullptr;
  // Its claim button's listener is added.
  bool wired = false;

  void SetData(const SignInfo& info);
};

class SignWindow : public BaseWindowWrapper<SignWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void RefreshList();
  void OnClaim(int32_t day);
  size_t DayCount() const { return shown_; }
  const SignItemView& Day(size_t i) const { return signProxyList[i]; }

  std::vector<SignItemView> signProxyList;
  eng::GameObject* transListParent = nullptr;
  eng::Button* btnClose = nullptr;

 private:
  void OnSignDayChange(const Objs&) { RefreshList(); }
  SignItemView* ViewAt(size_t i);

  eng::GameObject* dayTemplate_ = nullptr;
  size_t shown_ = 0;
};

}  // namespace game

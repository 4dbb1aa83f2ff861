/*
 * Keeps two kinds of free-reward display current: a text line and a button with three looks. Both
 * redraw when enabled and then on each RewadPlusCountChange message until disabled; the button
 * also takes its time text from RefreshRewardPlusTime. RewardPlusTextFor and RewardPlusLookFor
 * choose what to show from the ad type and the Plus removal, and the code here applies the choice.
 */
#include "monetization/reward_plus_proxy.h"

#include "core/time_mgr.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "goals/reward_plus_logic.h"
#include "ui/util_ui.h"

namespace game {
namespace {

bool RemovePlus() { return MyAdManager::Instance().removeADType == RemoveADType::Plus; }

eng::GameObject* OwnerOf(eng::Text* text) { return text ? &text->Owner() : nullptr; }

}  // namespace

void RewardPlusProxy::Awake() { txtPlus = Owner().GetComponent<eng::Text>(); }

void RewardPlusProxy::OnEnable() {
  // Drawn before listening, because count changes sent while the component was disabled were not
  // heard.
  Refresh();
  Send::RegisterMsg(SendType::RewadPlusCountChange, BroadcastCallBack(this, &RewardPlusProxy::OnRewadPlusCountChange));
}

void RewardPlusProxy::OnDisable() {
  Send::UnregisterMsg(SendType::RewadPlusCountChange,
                      BroadcastCallBack(this, &RewardPlusProxy::OnRewadPlusCountChange));
}

void RewardPlusProxy::OnRewadPlusCountChange(const Objs&) { Refresh(); }

void RewardPlusProxy::Refresh() {
  RewardPlusText line = RewardPlusTextFor(eng::ToString(adType), RemovePlus());
  Util::SetTextFormat(txtPlus, line.key, {line.part});
}

void RewardPlusBtnProxy::Awake() {
  imgAD = Owner().Find("imgAd");
  eng::GameObject* des = Owner().Find("txt");
  txtDes = des ? des->GetComponent<eng::Text>() : nullptr;
  eng::GameObject* timeText = Owner().Find("txtTime");
  txtTime = timeText ? timeText->GetComponent<eng::Text>() : nullptr;
  // The label's designed position is read once here, before a Free look can move it, so that the
  // Ad look can put it back.
  if (des)
    if (auto* rt = des->GetComponent<eng::RectTransform>()) originPos = rt->AnchoredPosition();
  // txtTime is left out of this check: a button may lack it, and Refresh passes that fact on.
  if (!imgAD || !txtDes) eng::LogError("RewardPlusBtnProxy  is null : " + Owner().Name());
}

void RewardPlusBtnProxy::OnEnable() {
  Refresh(TimeMgr::Instance().GetNexDayIntervalDes());
  Send::RegisterMsg(SendType::RewadPlusCountChange,
                    BroadcastCallBack(this, &RewardPlusBtnProxy::OnRewadPlusCountChange));
  Send::RegisterMsg(SendType::RefreshRewardPlusTime, BroadcastCallBack(this, &RewardPlusBtnProxy::OnRefreshRewardPlus));
}

void RewardPlusBtnProxy::OnDisable() {
  // A skip lasts until the next disable, so the following OnEnable draws the button again.
  firstSkip = false;
  Send::UnregisterMsg(SendType::RewadPlusCountChange,
                      BroadcastCallBack(this, &RewardPlusBtnProxy::OnRewadPlusCountChange));
  Send::UnregisterMsg(SendType::RefreshRewardPlusTime,
                      BroadcastCallBack(this, &RewardPlusBtnProxy::OnRefreshRewardPlus));
}

void RewardPlusBtnProxy::OnRewadPlusCountChange(const Objs&) { Refresh(""); }

void RewardPlusBtnProxy::OnRefreshRewardPlus(const Objs& objs) {
  const std::string* text = TextArg(objs, 0);
  Refresh(text ? *text : "");
}

void RewardPlusBtnProxy::PlaceLabel(glm::vec2 position) {
  if (!txtDes) return;
  if (auto* rt = txtDes->Owner().GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition(position);
}

void RewardPlusBtnProxy::Refresh(const std::string& text) {
  // While the skip is set, messages leave the button as it is too.
  if (firstSkip) return;
  // The Countdown case uses txtTime without a test, so it relies on RewardPlusLookFor choosing
  // that look only when told the text exists.
  switch (RewardPlusLookFor(eng::ToString(adType), txtTime != nullptr, RemovePlus())) {
    case RewardPlusLook::Countdown:
      Util::SetExpandActive(imgAD, false);
      Util::SetExpandActive(OwnerOf(txtTime), true);
      Util::SetExpandActive(OwnerOf(txtDes), false);
      txtTime->SetText(text);
      break;
    case RewardPlusLook::Ad:
      Util::SetExpandActive(OwnerOf(txtTime), false);
      Util::SetExpandActive(imgAD, true);
      Util::SetExpandActive(OwnerOf(txtDes), true);
      PlaceLabel(originPos);
      break;
    case RewardPlusLook::Free:
      Util::SetExpandActive(imgAD, false);
      Util::SetExpandActive(OwnerOf(txtTime), false);
      Util::SetExpandActive(OwnerOf(txtDes), true);
      // Only x changes: with originPos (40, -5) and rewardX 12 the label goes to (12, -5).
      PlaceLabel({rewardX, originPos.y});
      break;
  }
}

}  // namespace game

/*
 * Runs a tapping contest between the player and a draining bar. StartBox sets the goal and clears
 * the state, OnTap raises value, and Step lowers it and moves the shown bar after it. Reaching the
 * goal sets waiting_, which stops both taps and draining until the ad's answer leads to Finish.
 */
#include "sdk/video_box.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "sdk/platform_manager.h"

namespace game {

void VideoBox::Awake() {
  if (eng::GameObject* models = Owner().Find("Models"))
    modelList.assign(models->Children().begin(), models->Children().end());
  if (eng::GameObject* bar = Owner().Find("Progress")) scrollbar = bar->GetComponent<eng::Image>();
  if (eng::GameObject* tap = Owner().Find("Click")) click = tap->GetComponent<eng::Button>();
  if (eng::GameObject* chicken = Owner().Find("Chicken")) animChicken = chicken->GetComponent<eng::Animator>();
  if (click) click->onClick.AddListener([this] { OnTap(); });
}

void VideoBox::StartBox(int index, std::function<void()> done) {
  Owner().SetActive(true);
  // An index outside the list hides every model.
  for (size_t i = 0; i < modelList.size(); ++i) modelList[i]->SetActive(static_cast<int>(i) == index);
  videoTimes = static_cast<float>(eng::GetRandom().RangeInclusive(5, 7));
  time = 0.0f;
  value = 0.0f;
  slider = 0.0f;
  if (scrollbar) scrollbar->SetFillAmount(0.0f);
  cb = std::move(done);
  waiting_ = false;
}

void VideoBox::OnTap() {
  // One video per filled bar: taps while it plays would start more.
  if (waiting_) return;
  // Restarting the timer puts off the next drain, so value drops only after autoReduceTime without
  // a tap.
  time = 0.0f;
  // Taps count less from 3 upwards. Without drains, eight taps give 0.8, 1.6, 2.4, 3.2, 3.7, 4.2,
  // 4.7 and 5.2, which passes a goal of 5.
  value = std::min(value + (value < 3.0f ? 0.8f : 0.5f), kSliderMax);
  if (animChicken) animChicken->SetTrigger("Birth");
  if (value < videoTimes) return;
  waiting_ = true;
  // The answer may come after the box is destroyed; the weak reference then makes it do nothing.
  eng::WeakRef<VideoBox> self(this, Life());
  auto finish = [self] {
    if (VideoBox* box = self.Get()) box->Finish();
  };
  PlatformManager::Instance().showAd("hideBox", {"rewardedAd"}, finish, [finish](const std::string&) { finish(); });
}

void VideoBox::Finish() {
  waiting_ = false;
  Owner().SetActive(false);
  // The callback is moved out before it runs, so it may call StartBox and store a new one.
  if (auto done = std::move(cb)) done();
}

void VideoBox::Step(float dt) {
  if (!Owner().ActiveInHierarchy()) return;
  time += dt;
  if (time >= autoReduceTime && !waiting_) {
    time = 0.0f;
    value = std::clamp(value - 1.0f, 0.0f, kSliderMax);
  }
  // Closes a share of the gap, 20% for a dt of 0.1; the clamp keeps a long frame from overshooting
  // value.
  slider += (value - slider) * std::clamp(2.0f * dt, 0.0f, 1.0f);
  if (scrollbar) scrollbar->SetFillAmount(slider / kSliderMax);
}

}  // namespace game

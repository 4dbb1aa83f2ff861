#pragma once
// The tap-the-box overlay: the player taps to fill a bar that drains on its
// own; a full bar plays a rewarded video, and either result closes the box.
//
// Template contract (children of the box's root): "Models" holds the
// alternative box models (one shown per box index), "Progress" an image
// whose fill shows the bar, "Click" the tap button, "Chicken" an animator
// that gets "Birth" on each tap. Any of them may be missing.
#include <functional>
#include <vector>

#include "engine/scene/game_object.h"

namespace eng {
class Animator;
class Button;
class Image;
}  // namespace eng

namespace game {

class VideoBox : public eng::Component {
 public:
  static constexpr float kSliderMax = 10.0f;

  std::vector<eng::GameObject*> modelList;
  eng::Image* scrollbar = nullptr;
  eng::Button* click = nullptr;
  eng::Animator* animChicken = nullptr;
  float videoTimes = 8.0f;
  float autoReduceTime = 0.2f;
  float time = 0.0f;
  float value = 0.0f;
  // The bar as shown, following value (0 to 10).
  float slider = 0.0f;
  std::function<void()> cb;

  void Awake() override;
  // Shows the box with the model of index and a goal of 5 to 7.
  void StartBox(int index, std::function<void()> done);
  void OnTap();
  void Step(float dt);
  // The goal was reached and the video is playing: taps wait for it.
  bool WaitingForVideo() const { return waiting_; }

 private:
  void Finish();
  bool waiting_ = false;
};

}  // namespace game

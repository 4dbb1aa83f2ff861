/*
 * Exercises the component tween helpers, first on small local components and then on the UI
 * widgets. The fixture owns a scene with one object and a TweenManager; a test adds components,
 * starts tweens on that manager and then moves time by hand. Nothing here depends on a real clock,
 * so the values expected after a step can be worked out from start, end and duration.
 */
#include "engine/motion/component_tweens.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

// Stand-ins shaped like a canvas group (accessors) and an image (fields).
class GroupLike : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

 private:
  float alpha_ = 1;
};

struct ImageLike : Component {
  glm::vec4 color{1, 0.5f, 0.25f, 1};
  float fillAmount = 0;
};

struct PanelLike : Component {
  glm::vec2 AnchoredPosition() const { return pos; }
  void SetAnchoredPosition(glm::vec2 p) { pos = p; }
  glm::vec2 pos{0};
};

class ComponentTweens : public ::testing::Test {
 protected:
  // Passes the same time as scaled and as unscaled, so both kinds of tween advance alike. Tests
  // about pausing call Update directly.
  void Step(double dt) { tweens.Update(dt, dt); }
  Scene scene;
  TweenManager tweens;
  // Members are built in the order they are declared, so scene has to stay above this line.
  GameObject& object = scene.CreateObject("panel");
};

TEST_F(ComponentTweens, FadeUsesTheAlphaAccessorOrTheColoursAlpha) {
  auto& group = object.AddComponent<GroupLike>();
  auto& image = object.AddComponent<ImageLike>();
  DoFade(group, 0, 1, tweens).SetEase(Ease::Linear);
  // Alpha runs from 1 to 0.5 in one second, so after half of it the value is 1 - 0.5 * 0.5 = 0.75.
  DoFade(image, 0.5f, 1, tweens).SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_NEAR(group.Alpha(), 0.5f, 1e-5f);
  EXPECT_NEAR(image.color.a, 0.75f, 1e-5f);
  EXPECT_EQ(image.color.r, 1);  // only alpha moves
  Step(0.5);
  EXPECT_EQ(group.Alpha(), 0);
  EXPECT_EQ(image.color, glm::vec4(1, 0.5f, 0.25f, 0.5f));
}

TEST_F(ComponentTweens, ColourFillAndAnchoredPosition) {
  auto& image = object.AddComponent<ImageLike>();
  auto& panel = object.AddComponent<PanelLike>();
  // The colour is read only at the end, where the ease no longer matters. The fill is read after
  // one of its two seconds, so it needs the linear ease to be at exactly half.
  DoColor(image, {0, 0, 0, 1}, 1, tweens);
  DoFillAmount(image, 1, 2, tweens).SetEase(Ease::Linear);
  DoAnchorPos(panel, {100, -50}, 1, tweens);
  Step(1);
  EXPECT_EQ(image.color, glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(image.fillAmount, 0.5f, 1e-5f);
  EXPECT_EQ(panel.pos, glm::vec2(100, -50));
}

TEST_F(ComponentTweens, UnscaledFadeRunsWhileTheGameIsPaused) {
  auto& group = object.AddComponent<GroupLike>();
  group.SetAlpha(0);
  DoFade(group, 1, 0.3f, tweens).SetUnscaled();
  // The first argument is scaled time and stays zero, as in a paused game; the second carries the
  // 0.3 seconds that the unscaled fade runs on.
  tweens.Update(0.0, 0.3);
  EXPECT_EQ(group.Alpha(), 1);
}

TEST_F(ComponentTweens, FadeOfADestroyedObjectEndsQuietly) {
  auto& group = object.AddComponent<GroupLike>();
  bool completed = false;
  Tween fade = DoFade(group, 0, 1, tweens).OnComplete([&] { completed = true; });
  Step(0.5);
  // The object goes away halfway through the fade. The handle must then turn inactive without the
  // completion callback, and group must not be read any more.
  object.Destroy();
  Step(1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(ComponentTweens, BindsToTheUiWidgets) {
  auto& group = object.AddComponent<CanvasGroup>();
  auto& image = object.AddComponent<Image>();
  image.color = {1, 0.5f, 0, 1};
  image.SetFillAmount(0);
  GameObject& label = scene.CreateObject("label");
  auto& text = label.AddComponent<Text>();
  auto& rect = label.AddComponent<RectTransform>();
  DoFade(group, 0.25f, 1, tweens);
  // Fade and fill run on the same image, so this also shows that neither disturbs the field of the
  // other.
  DoFade(image, 0, 1, tweens);
  DoColor(text, {0, 1, 0, 1}, 1, tweens);
  DoFillAmount(image, 2, 1, tweens);  // the image clamps to 1
  DoAnchorPos(rect, {30, 40}, 1, tweens);
  Step(1);
  EXPECT_EQ(group.alpha, 0.25f);
  EXPECT_EQ(image.color, (Color{1, 0.5f, 0, 0}));
  EXPECT_EQ(text.color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(image.FillAmount(), 1);
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(30, 40));
}

}  // namespace
}  // namespace eng

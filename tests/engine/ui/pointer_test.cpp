/*
 * Drives presses, moves and releases through the UI and checks which button listeners run and how
 * far a scroll list moves. Points come from Px, measured in canvas units from the centre with y
 * upwards. Click counters passed to ButtonBox are the evidence in the button tests, while the
 * scroll tests also read the content position. The last test sends the same gesture through the
 * Input queue instead of calling the UI directly.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace {

class PointerTest : public uitest::UiFixture {};

TEST_F(PointerTest, PressAndReleaseOverAButtonClicksItOnce) {
  int clicks = 0;
  ButtonBox(Canvas("C"), "Btn", {0, 0}, {100, 100}, &clicks);
  Tap(Px(10, 10));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ACoveredButtonGetsNoClick) {
  int clicks = 0;
  auto& c = Canvas("C");
  ButtonBox(c, "Btn", {0, 0}, {100, 100}, &clicks);
  ImageBox(c, "Cover", {0, 0}, {300, 300});
  Tap(Px(0, 0));
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, ClickOnAChildGoesToTheButtonAbove) {
  int clicks = 0;
  eng::Button& b = ButtonBox(Canvas("C"), "Btn", {0, 0}, {100, 100}, &clicks);
  // The icon is the topmost hit but has no button of its own, so the click has to climb to its
  // parent.
  ImageBox(b.Owner(), "Icon", {0, 0}, {40, 40});
  Tap(Px(0, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ReleasingElsewhereOrOnAnotherButtonIsNoClick) {
  int a = 0, b = 0;
  auto& c = Canvas("C");
  ButtonBox(c, "A", {-100, 0}, {80, 80}, &a);
  ButtonBox(c, "B", {100, 0}, {80, 80}, &b);
  Layout();
  ui.PointerDown(Px(-100, 0));
  ui.PointerUp(Px(100, 0));
  // The second gesture starts on a button and ends on empty canvas, which must not click either.
  ui.PointerDown(Px(100, 0));
  ui.PointerUp(Px(0, 300));
  EXPECT_EQ(a + b, 0);
}

TEST_F(PointerTest, NonInteractableButtonsAndGroupsIgnoreClicks) {
  int clicks = 0;
  auto& c = Canvas("C");
  eng::Button& b = ButtonBox(c, "Btn", {0, 0}, {100, 100}, &clicks);
  b.SetInteractable(false);
  Tap(Px(0, 0));
  b.SetInteractable(true);
  // The group sits on the canvas, so it blocks the button through an ancestor while the button's
  // own flag is on.
  auto& group = c.AddComponent<eng::CanvasGroup>();
  group.interactable = false;
  Tap(Px(0, 0));
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  Tap(Px(0, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ListenersMayRemoveThemselvesOrDestroyTheButton) {
  int later = 0;
  auto& c = Canvas("C");
  eng::Button& b = ButtonBox(c, "Btn", {0, 0}, {100, 100}, &later);
  eng::ListenerId self = 0;
  int once = 0;
  // The listener captures the id by reference because AddListener returns it only after the lambda
  // has been made.
  self = b.onClick.AddListener([&] {
    ++once;
    b.onClick.RemoveListener(self);
  });
  eng::ListenerId removedByOther = 0;
  // This runs before the listener it removes, so the removal must take effect within the delivery
  // in progress. On the second tap the id is already gone and removing it again must do no harm.
  b.onClick.AddListener([&] { b.onClick.RemoveListener(removedByOther); });
  removedByOther = b.onClick.AddListener([] { ADD_FAILURE() << "removed listener called"; });
  Tap(Px(0, 0));
  Tap(Px(0, 0));
  EXPECT_EQ(once, 1);
  EXPECT_EQ(later, 2);

  b.onClick.AddListener([&] { b.Owner().Destroy(); });
  b.onClick.AddListener([] { ADD_FAILURE() << "delivered after the button went"; });
  Tap(Px(0, 0));
  EXPECT_EQ(scene.Find("Btn"), nullptr);
}

TEST_F(PointerTest, RemovingListenersByOwner) {
  eng::UiEvent e;
  int calls = 0;
  int owner = 0;
  e.AddListener([&] { ++calls; }, &owner);
  e.AddListener([&] { ++calls; }, &owner);
  // Adding 10 tells the outcomes apart: 10 means only the two owned listeners went, 12 that none
  // did, 0 that all did.
  e.AddListener([&] { calls += 10; });
  EXPECT_EQ(e.RemoveListeners(&owner), 2u);
  e.Invoke(eng::MakeLifeToken());
  EXPECT_EQ(calls, 10);
}

// Ten rows of 100 units in a 400-unit view leave a scroll range of 600. The rows share one
// counter, so it tells that a row was clicked but not which.
class ScrollTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    auto& c = Canvas("C");
    auto& viewRt = Box(c, "List", {0, 0}, {300, 400});
    list = &viewRt.Owner();
    list->AddComponent<eng::Image>();
    scroll = &list->AddComponent<eng::ScrollRect>();
    scroll->viewport = "";
    scroll->content = "Content";
    list->AddComponent<eng::RectMask>();
    content = &Box(*list, "Content", {0, 0}, {300, 0});
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->Owner().AddComponent<eng::VerticalLayoutGroup>();
    content->Owner().AddComponent<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i)
      ButtonBox(content->Owner(), "Row" + std::to_string(i), {0, 0}, {300, 100}, &clicks);
    Layout();
  }
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
    ui.PointerDown(from);
    // The last move lands exactly on the end point, so the release adds no distance.
    for (int i = 1; i <= steps; ++i) ui.PointerMove(from + (to - from) * (float(i) / float(steps)));
    ui.PointerUp(to);
  }
  int clicks = 0;
  eng::GameObject* list = nullptr;
  eng::ScrollRect* scroll = nullptr;
  eng::RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DraggingScrollsTheContentAndCancelsTheClick) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
  // The content follows the pointer, so the release is over the row that was pressed; only the
  // drag itself can cancel the click.
  Drag(Px(0, 0), Px(0, 150));
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 150.0f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 150.0f / 600.0f, 1e-4f);
}

TEST_F(ScrollTest, ATapWithinTheThresholdStillClicks) {
  // The pointer moves about 5.8 units and stays on row 0, which spans y 100 to 200.
  Drag(Px(0, 180), Px(3, 185));
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 0.0f);
}

TEST_F(ScrollTest, ContentStopsAtTheEnds) {
  Drag(Px(0, 0), Px(0, -200));
  EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 0.0f);
  // One drag inside the view covers 340 units, so two are needed to pass the 600 limit.
  Drag(Px(0, -150), Px(0, 190));
  Drag(Px(0, -150), Px(0, 190));
  EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 600.0f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollTest, RowsScrolledOutOfTheViewCannotBeClicked) {
  // Row 4 sits just below the view (rows 0..3 fill its 400 units).
  Tap(Px(0, -250));
  EXPECT_EQ(clicks, 0);
  scroll->SetVerticalNormalizedPosition(0.0f);
  // With the content at its end, rows 6 to 9 fill the view and this point is on row 9.
  Tap(Px(0, -150));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, InertiaGlidesAndSlowsDown) {
  Drag(Px(0, -100), Px(0, 0), 10);
  const float afterDrag = scroll->ContentPosition().y;
  scroll->Step(1.0f / 60.0f);
  const float v1 = scroll->Velocity().y;
  EXPECT_GT(scroll->ContentPosition().y, afterDrag);
  for (int i = 0; i < 30; ++i) scroll->Step(1.0f / 60.0f);
  EXPECT_LT(scroll->Velocity().y, v1);
  EXPECT_LE(scroll->ContentPosition().y, 600.0f);
}

TEST_F(PointerTest, InputEventsOfOneFrameAreHandledInOrder) {
  int clicks = 0;
  ButtonBox(Canvas("C"), "Btn", {0, 0}, {100, 100}, &clicks);
  eng::Input input;
  input.SetScreenSize({750, 1334});
  // Both events arrive before NewFrame, so the button is never seen as held; the click depends on
  // replaying the queued events in order.
  input.PointerDown(Px(0, 0));
  input.PointerUp(Px(0, 0));
  input.NewFrame();
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerHeld());
  ui.Update(input, 1.0f / 60.0f);
  EXPECT_EQ(clicks, 1);
  input.NewFrame();
  EXPECT_FALSE(input.PointerPressed());
  EXPECT_TRUE(input.Events().empty());
}

}  // namespace

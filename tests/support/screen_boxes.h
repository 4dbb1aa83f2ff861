#pragma once
// World-anchored UI as a player sees it: the screen rectangles of the parts
// that the last layout put on the screen, and whether any two of them cover
// each other.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace testsupport {

struct ScreenBox {
  std::string owner;  // one canvas: its parts may touch each other
  std::string name;
  eng::UiRect rect;
};

inline bool Overlap(const eng::UiRect& a, const eng::UiRect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min);
  const glm::vec2 hi = glm::min(a.min + a.size, b.min + b.size);
  return hi.x > lo.x && hi.y > lo.y;
}

inline std::string Describe(const ScreenBox& b) {
  return b.owner + "/" + b.name + " [" + std::to_string(b.rect.min.x) + ", " + std::to_string(b.rect.min.y) + " | " +
         std::to_string(b.rect.size.x) + " x " + std::to_string(b.rect.size.y) + "]";
}

// Adds the part `path` of the world-anchored canvas on `canvasObject` when it
// shows and is at least partly on the screen. A missing canvas or part fails.
inline void AddShownPart(std::vector<ScreenBox>& out, eng::GameObject* canvasObject, const std::string& owner,
                         std::string_view path, const glm::vec2& screen) {
  ASSERT_NE(canvasObject, nullptr) << owner;
  if (!canvasObject->ActiveInHierarchy()) return;
  const auto* canvas = canvasObject->GetComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr) << owner;
  if (!canvas->OnScreen()) return;
  eng::Transform* t = canvasObject->GetTransform().Find(path);
  ASSERT_NE(t, nullptr) << owner << "/" << path;
  if (!t->Owner().ActiveInHierarchy()) return;
  const auto* rect = t->Owner().GetComponent<eng::RectTransform>();
  ASSERT_NE(rect, nullptr) << owner << "/" << path;
  const eng::UiRect r = rect->WorldRect();
  // Wholly off the screen: nothing to see.
  if (r.min.x >= screen.x || r.min.y >= screen.y || r.min.x + r.size.x <= 0 || r.min.y + r.size.y <= 0) return;
  out.push_back({owner, std::string(path), r});
}

// No two boxes of different owners cover each other.
inline void ExpectNoneCoversAnother(const std::vector<ScreenBox>& boxes) {
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      if (boxes[a].owner == boxes[b].owner) continue;
      EXPECT_FALSE(Overlap(boxes[a].rect, boxes[b].rect)) << Describe(boxes[a]) << " covers " << Describe(boxes[b]);
    }
  }
}

}  // namespace testsupport

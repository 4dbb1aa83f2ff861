#pragma once
// The hidden log viewer of the SDK overlay ("Log"): every line the platform
// layer collected this run, in a scrolling list that keeps only the rows on
// screen (rows are reused as the list scrolls). Tapping a row shows its
// whole entry in the detail box; the close button hides the viewer (the
// platform manager shows it again on the next opening).
#include <cstddef>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace game {

// A row of the viewer: a tap copies the entry the row shows into target.
class SetLogText : public eng::Component {
 public:
  eng::Text* target = nullptr;

  void Awake() override;
  void Show(const std::string& entry);
  void OnTap();

 private:
  eng::Text* text_ = nullptr;
};

class LogView : public eng::Component {
 public:
  static constexpr const char* kScroll = "Scroll View";
  static constexpr const char* kRow = "Scroll View/Viewport/Content/Row";
  static constexpr const char* kDetail = "Detail/Text";
  static constexpr const char* kClose = "btnClose";

  float rowHeight = 56;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  size_t ShownCount() const { return shown_; }
  // The entry index each pooled row shows (-1: hidden), for the tests.
  const std::vector<long>& RowIndices() const { return rowIndex_; }

 private:
  void Refresh();
  void EnsureRows(size_t count);

  eng::ScrollRect* scroll_ = nullptr;
  eng::RectTransform* content_ = nullptr;
  eng::GameObject* rowTemplate_ = nullptr;
  eng::Text* detail_ = nullptr;
  std::vector<SetLogText*> rows_;
  std::vector<long> rowIndex_;
  size_t shown_ = 0;
  bool stickToEnd_ = true;
};

}  // namespace game

/*
 * Shows the platform log as a scrolling list that reuses a small set of row objects. Each Update
 * sizes the content for all lines when their count changes, creates enough rows for the visible
 * height, then moves those rows over the lines in view and fills in their text. The scroll
 * position decides whether the list follows new lines. Tapping a row copies its text to the detail
 * text.
 */
#include "ui/log_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/template_library.h"
#include "sdk/platform_manager.h"
#include "ui/util_ui.h"

namespace game {

void SetLogText::Awake() {
  text_ = Owner().GetComponentInChildren<eng::Text>(true);
  Util::AddListener(Owner().GetComponent<eng::Button>(), [self = eng::MakeWeak(*this)] {
    if (SetLogText* row = self.Get()) row->OnTap();
  });
}

void SetLogText::Show(const std::string& entry) {
  // Refresh calls this on every pass, so unchanged text is not set again.
  if (text_ && text_->GetText() != entry) text_->SetText(entry);
}

void SetLogText::OnTap() {
  if (target && text_) target->SetText(text_->GetText());
}

void LogView::Awake() {
  eng::GameObject& root = Owner();
  scroll_ = Util::GetChildControl<eng::ScrollRect>(&root, kScroll);
  rowTemplate_ = root.Find(kRow);
  detail_ = Util::GetChildControl<eng::Text>(&root, kDetail);
  if (scroll_) content_ = scroll_->Content();
  if (rowTemplate_) rowTemplate_->SetActive(false);
  Util::AddListener(Util::GetChildControl<eng::Button>(&root, kClose), [self = eng::MakeWeak(root)] {
    if (eng::GameObject* view = self.Get()) view->SetActive(false);
  });
}

void LogView::OnEnable() {
  stickToEnd_ = true;
  // No real line count equals this value, so the next Refresh with a laid-out view resizes the
  // content and scrolls to the end.
  shown_ = static_cast<size_t>(-1);
}

void LogView::EnsureRows(size_t count) {
  if (!rowTemplate_ || !content_) return;
  while (rows_.size() < count) {
    eng::GameObject* go = eng::Clone(*rowTemplate_, &content_->GetTransform());
    if (!go) return;
    go->SetName("Row" + std::to_string(rows_.size()));
    SetLogText& row = go->AddMissingComponent<SetLogText>();
    row.target = detail_;
    rows_.push_back(&row);
    rowIndex_.push_back(-1);
  }
}

void LogView::Update() { Refresh(); }

void LogView::Refresh() {
  if (!scroll_ || !content_) return;
  const auto& lines = PlatformManager::Instance().logList();
  const eng::RectTransform* viewport = scroll_->Viewport();
  const float viewHeight = viewport ? viewport->Size().y : 0.0f;
  // Not laid out yet (opened this frame): where the end of the list is, and
  // so whether to follow it, is known after the layout.
  if (!(viewHeight > 0.0f)) return;
  if (lines.size() != shown_) {
    // A reader at the end of the list keeps following new lines.
    stickToEnd_ = stickToEnd_ || scroll_->VerticalNormalizedPosition() <= 0.001f;
    shown_ = lines.size();
    // The end test above has to come first, since a new height shifts the normalized position.
    content_->SetSizeDelta({content_->SizeDelta().x, rowHeight * static_cast<float>(shown_)});
    if (stickToEnd_) scroll_->SetVerticalNormalizedPosition(0.0f);
  } else {
    stickToEnd_ = scroll_->VerticalNormalizedPosition() <= 0.001f;
  }
  // The spare row covers a partly scrolled first line: a view 300 high with rows of 40 gives 8 + 1
  // = 9.
  EnsureRows(static_cast<size_t>(std::ceil(viewHeight / rowHeight)) + 1);
  const float top = std::max(0.0f, content_->AnchoredPosition().y);
  // Scrolled down by 100 with rows of 40, first is 2, and the first row object is placed at y =
  // -80.
  const long first = static_cast<long>(top / rowHeight);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const long index = first + static_cast<long>(i);
    SetLogText* row = rows_[i];
    // Rows that fall past the last line are hidden and keep index -1.
    const bool visible = index < static_cast<long>(lines.size());
    Util::SetActiveExpand(&row->Owner(), visible);
    rowIndex_[i] = visible ? index : -1;
    if (!visible) continue;
    auto* rect = row->Owner().GetComponent<eng::RectTransform>();
    if (rect) rect->SetAnchoredPosition({0.0f, -rowHeight * static_cast<float>(index)});
    row->Show(lines[static_cast<size_t>(index)]);
  }
}

}  // namespace game

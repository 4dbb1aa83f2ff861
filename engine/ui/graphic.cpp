#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_info.h"

namespace eng {

bool RaycastFiltersAccept(const Graphic& graphic, const glm::vec2& screenPoint) {
  for (const GameObject* o = &graphic.Owner(); o != nullptr; o = o->Parent()) {
    const RaycastFilter* filter = o->GetComponent<RaycastFilter>();
    if (filter && filter->Enabled() && !filter->IsRaycastLocationValid(screenPoint)) return false;
    if (o->GetComponent<Canvas>()) break;
  }
  return true;
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

bool Image::SetNativeSize() {
  auto size = SpriteSize(sprite_);
  RectTransform* rt = Owner().GetComponent<RectTransform>();
  if (!size || !rt) return false;
  rt->SetSize(*size);
  return true;
}

std::vector<TextRun> ParseRichText(const std::string& text) {
  static constexpr std::string_view kOpen = "<color=";
  static constexpr std::string_view kClose = "</color>";
  std::vector<TextRun> runs;
  std::vector<Color> stack;
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    std::optional<Color> c;
    if (!stack.empty()) c = stack.back();
    if (!runs.empty() && runs.back().color == c)
      runs.back().text += current;
    else
      runs.push_back({current, c});
    current.clear();
  };
  const std::string_view t(text);
  size_t i = 0;
  while (i < t.size()) {
    if (t.compare(i, kOpen.size(), kOpen) == 0) {
      const size_t end = t.find('>', i);
      if (end != std::string_view::npos) {
        std::string_view value = t.substr(i + kOpen.size(), end - i - kOpen.size());
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
          value = value.substr(1, value.size() - 2);
        if (auto c = ParseHexColor(value)) {
          flush();
          stack.push_back(*c);
          i = end + 1;
          continue;
        }
      }
    } else if (!stack.empty() && t.compare(i, kClose.size(), kClose) == 0) {
      flush();
      stack.pop_back();
      i += kClose.size();
      continue;
    }
    current += t[i];
    ++i;
  }
  flush();
  return runs;
}

std::vector<TextRun> TextBase::Runs() const {
  if (!richText) return text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, std::nullopt}};
  return ParseRichText(text_);
}

std::string TextBase::PlainText() const {
  std::string out;
  for (const TextRun& r : Runs()) out += r.text;
  return out;
}

}  // namespace eng

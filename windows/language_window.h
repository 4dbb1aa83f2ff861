#pragma once
// The language list: one button per offered language, made once from the
// template button; a press switches every bound text at once.
#include <cstdint>
#include <vector>

#include "core/send.h"
#include "engine/ui/button.h"
#include "ui/base_window_wrapper.h"

namespace game {

class LanguageWindow : public BaseWindowWrapper<LanguageWindow>, public BusReceiver {
 public:
  struct Entry {
    int32_t language = 0;
    eng::Button* button = nullptr;
  };

  eng::Button* btnClose = nullptr;
  // In list order; empty when the template has no button to copy.
  std::vector<Entry> entries;

  void OnLanguageClick(int32_t language);
  // Marks the current language's button.
  void RefreshMarks();

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

 private:
  void BuildButtons(eng::GameObject& button);
  void OnLangChange(const Objs&) { RefreshMarks(); }
};

}  // namespace game

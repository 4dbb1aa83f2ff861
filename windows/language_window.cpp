/*
 * Builds a row of language buttons from one template button and keeps a mark on the current one.
 * InitCtrl fills entries, and a click asks LanguageMgr to switch. The marks follow from CurLang,
 * read before each opening and again when LangChange arrives.
 */
#include "windows/language_window.h"

#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "refdata/language_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "LanguageWindow";
}  // namespace

void LanguageWindow::InitCtrl() {
  eng::GameObject& root = Owner();
  btnClose = FindCtrl<eng::Button>(&root, kName, "Root/BG/btnClose");
  Util::AddListener(btnClose, [self = eng::MakeWeak(*this)] {
    if (self) WindowMgr::Instance().CloseWindow<LanguageWindow>();
  });
  if (eng::GameObject* button = FindCtrlObject(&root, kName, "Root/BG/Bg/Layout/Button")) BuildButtons(*button);
}

void LanguageWindow::BuildButtons(eng::GameObject& button) {
  eng::Transform* layout = button.GetTransform().Parent();
  const auto& offered = LanguageMgr::Instance().languageDic;
  bool first = true;
  for (const auto& [language, name] : offered) {
    // The template itself serves the first language and the rest get clones: three languages need
    // two clones.
    eng::GameObject* go = first ? &button : eng::Clone(button, layout);
    first = false;
    if (!go) continue;
    go->SetName("Button_" + std::to_string(language));
    // Each language's name in its own script, never translated.
    if (auto* label = Util::GetChildControl<eng::Text>(go, "Text")) label->SetText(name);
    Entry entry{language, go->GetComponent<eng::Button>()};
    // The init-capture gives the listener its own copy of the language, so it does not depend on
    // the loop variable.
    Util::AddListener(entry.button, [self = eng::MakeWeak(*this), language = language] {
      if (LanguageWindow* w = self.Get()) w->OnLanguageClick(language);
    });
    entries.push_back(entry);
  }
  // Still true only if no language is offered; the unused template is then hidden.
  if (first) button.SetActive(false);
}

void LanguageWindow::OnPreOpen() { RefreshMarks(); }

void LanguageWindow::InitMsg() {
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &LanguageWindow::OnLangChange));
}

void LanguageWindow::ClearMsg() {
  // Must name the same message, object and method as InitMsg.
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(this, &LanguageWindow::OnLangChange));
}

void LanguageWindow::OnLanguageClick(int32_t language) {
  if (language == LanguageMgr::Instance().CurLang()) return;
  // The marks are not touched here; OnLangChange moves them.
  LanguageMgr::Instance().SwitchLanguage(language);
}

void LanguageWindow::RefreshMarks() {
  const int32_t current = LanguageMgr::Instance().CurLang();
  for (const Entry& entry : entries) {
    // An object without a Button component still gets an entry, with a null button.
    if (!entry.button) continue;
    Util::SetActiveExpand(entry.button->Owner().Find("Check"), entry.language == current);
  }
}

}  // namespace game

/*
 * Keeps translated texts current by showing their keys again when the language changes. Awake
 * settles a binding's key, shows it and joins the hub; the hub's single LangChange handler then
 * calls the live bindings, which go through Show again. OnDestroy takes the binding out. A binding
 * whose object has no text never joins.
 */
#include "ui/lang_proxy.h"

#include <algorithm>
#include <vector>

#include "core/singleton.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_components.h"
#include "ui/util_ui.h"

namespace game {

namespace {

// Hears LangChange once and hands it to every live binding.
class LangBindingHub : public Singleton<LangBindingHub> {
 public:
  LangBindingHub() { Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &LangBindingHub::OnLangChange)); }
  ~LangBindingHub() {
    // At shutdown the message bus may be gone before the hub.
    if (Send::HasInstance())
      Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(this, &LangBindingHub::OnLangChange));
  }
  void Add(LangBinding& b) { bindings_.push_back(eng::MakeWeak(b)); }
  void Remove(const LangBinding& b) {
    std::erase_if(bindings_, [&](const auto& w) { return !w.Alive() || w.Get() == &b; });
  }

 private:
  void OnLangChange(const Objs& objs) {
    // Iterates a copy because a handler may create or destroy bindings, which changes bindings_
    // under the loop.
    const std::vector<eng::WeakRef<LangBinding>> snapshot = bindings_;
    for (const auto& w : snapshot)
      if (LangBinding* b = w.Get()) b->OnLangChange(objs);
  }
  std::vector<eng::WeakRef<LangBinding>> bindings_;
};

void ShowKey(eng::Text* t, const std::string& k) { Util::SetText(t, k); }
void ShowKey(eng::RichText* t, const std::string& k) { Util::SetTextLang(t, k); }

}  // namespace

void LangBinding::Join() { LangBindingHub::Instance().Add(*this); }

void LangBinding::OnDestroy() {
  // Checked first so that a late teardown does not bring up a hub just to remove from it.
  if (LangBindingHub::HasInstance()) LangBindingHub::Instance().Remove(*this);
}

template <class TextT>
void LangProxyOf<TextT>::Awake() {
  txt = Owner().template GetComponent<TextT>();
  if (!txt) return;
  text_ = eng::MakeWeak(*txt);
  if (!isDynamic) {
    // With an empty key and a text reading "Play", langKey becomes "Play".
    langKey = key.empty() ? txt->GetText() : key;
    Show();
  }
  Join();
}

template <class TextT>
void LangProxyOf<TextT>::OnLangChange(const Objs&) {
  if (!text_.Alive()) return;
  Show();
}

template <class TextT>
void LangProxyOf<TextT>::Show() {
  TextT* t = text_.Get();
  if (!t) return;
  // Copies: the Util calls write these fields back.
  const std::string k = langKey;
  if (langValue) {
    const Objs args = *langValue;
    Util::SetTextFormat(t, k, args);
  } else {
    ShowKey(t, k);
  }
}

// The template bodies are defined here and not in the header, so both uses must be instantiated
// explicitly.
template class LangProxyOf<eng::Text>;
template class LangProxyOf<eng::RichText>;

void RegisterViewComponents() {
  static const bool done = [] {
    eng::RegisterUiComponents();
    eng::RegisterComponent<LangProxy>("LangProxy").Field("key", &LangProxy::key);
    eng::RegisterComponent<TMPUILangProxy>("TMPUILangProxy").Field("key", &TMPUILangProxy::key);
    return true;
  }();
  (void)done;
}

}  // namespace game

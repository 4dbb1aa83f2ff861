#pragma once
// Language bindings: one component on a text element that keeps it showing
// its language key in the current language. LangProxy serves plain texts,
// TMPUILangProxy rich texts.
//
// When it wakes it finds the text on its object; unless code already bound
// it (isDynamic), it shows its template key, or the element's own text when
// the key is empty. On every LangChange it shows langKey again (formatted
// with langValue when present).
//
// Bindings hear LangChange through one hub that holds them weakly, so a
// binding destroyed while the message is being delivered is skipped instead
// of being called after it is gone.
#include <optional>
#include <string>

#include "core/send.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace game {

class LangBinding : public eng::Component {
 public:
  std::string key;
  std::string langKey;
  std::optional<Objs> langValue;
  bool isDynamic = false;

  virtual void OnLangChange(const Objs& objs) = 0;
  void OnDestroy() override;

 protected:
  void Join();
};

template <class TextT>
class LangProxyOf : public LangBinding {
 public:
  TextT* txt = nullptr;

  void Awake() override;
  void OnLangChange(const Objs& objs) override;

 private:
  void Show();
  eng::WeakRef<TextT> text_;
};

class LangProxy : public LangProxyOf<eng::Text> {};
class TMPUILangProxy : public LangProxyOf<eng::RichText> {};

// Registers the game's view components ("LangProxy", "TMPUILangProxy") and
// the engine's UI components for templates. Safe to call more than once.
void RegisterViewComponents();

}  // namespace game

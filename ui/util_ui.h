#pragma once
// The game's helpers for UI elements and scene objects. Every helper ignores
// an absent element (nullptr).
//
// Texts show language keys: SetText / SetTextLang / SetTextFormat bind the
// element to the key (through its LangProxy or TMPUILangProxy, added when
// missing), so the text follows every language switch.
#include <functional>
#include <string_view>

#include "engine/ui/color.h"
#include "core/send.h"
#include "engine/core/date_time.h"
#include "engine/render/render_components.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game::Util {

// Binds a plain text element to the key str and shows RefLanguage::GetValue(str).
void SetText(eng::Text* text, std::string_view str);
// The same for a rich text element.
void SetTextLang(eng::RichText* text, std::string_view str);
// Binds to the key with format arguments and shows GetValueParam(str, objs).
void SetTextFormat(eng::Text* text, std::string_view str, const Objs& objs);
void SetTextFormat(eng::RichText* text, std::string_view str, const Objs& objs);
// Shows "year-month-day" without zero padding and without a binding.
void SetText(eng::Text* text, const eng::DateTime& date);

// Shows the sprite "Atlas/<atlasName>/<spriteName>"; a missing one logs
// "Sprite is null <atlasName>/<spriteName>" and leaves the image without a
// sprite. setNative sizes the image to the sprite's own size.
void SetSprite(eng::Image* image, std::string_view spriteName, std::string_view atlasName, bool setNative = false);
// The same for a sprite in the scene (its size comes from the sprite).
void SetSprite(eng::SpriteRenderer* sprite, std::string_view spriteName, std::string_view atlasName);

// Show or hide only when the state differs (no needless enable callbacks).
void SetActiveExpand(eng::GameObject* go, bool active);
void SetExpandActive(eng::GameObject* go, bool isActive);

// The component of kind T on the child at the slash path _target, or nullptr.
template <class T>
T* GetChildControl(eng::GameObject* _obj, std::string_view _target) {
  if (!_obj) return nullptr;
  eng::GameObject* child = _obj->Find(_target);
  return child ? child->GetComponent<T>() : nullptr;
}

// The component of kind T on go, added when missing.
template <class T>
T* AddMissingComponent(eng::GameObject* go) {
  return go ? &go->AddMissingComponent<T>() : nullptr;
}

// One coordinate of the local position, one local Euler angle (degrees), or
// a uniform local scale.
void SetPosX(eng::GameObject* go, float x);
void SetPosY(eng::GameObject* go, float y);
void SetPosZ(eng::GameObject* go, float z);
void SetRotX(eng::GameObject* go, float x);
void SetRotY(eng::GameObject* go, float y);
void SetRotZ(eng::GameObject* go, float z);
void SetScale(eng::GameObject* go, float scale);

// The alpha of a graphic or a canvas group; the colour of a graphic without
// touching its alpha.
void SetAlpha(eng::Graphic* graphic, float alpha);
void SetAlpha(eng::CanvasGroup* group, float alpha);
void SetRGB(eng::Graphic* graphic, const eng::Color& color);

// Click handlers of a button; 0 for an absent button.
eng::ListenerId AddListener(eng::Button* button, std::function<void()> callback);
bool RemoveListener(eng::Button* button, eng::ListenerId id);

}  // namespace game::Util

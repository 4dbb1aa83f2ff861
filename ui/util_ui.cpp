/*
 * Sets text, sprites, transforms, colours and click handlers on UI elements. Text given by key
 * passes through Bind, which stores the key and arguments on a proxy component beside the text and
 * then shows the translation at once; a date is written directly. Sprite names become logical
 * paths in SpritePath, which remembers successful lookups for the current content root. That
 * memory is shared by both SetSprite overloads and has no lock, so their calls must not overlap
 * across threads.
 */
#include "ui/util_ui.h"

#include <fmt/format.h>

#include <string>
#include <unordered_set>

#include "core/short_text.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "refdata/local_asset_mgr.h"
#include "refdata/ref_language.h"
#include "ui/lang_proxy.h"

namespace game::Util {

namespace {

template <class Proxy, class TextT>
void Bind(TextT* text, std::string_view str, const Objs* objs) {
  if (!text) return;
  Proxy& proxy = text->Owner().template AddMissingComponent<Proxy>();
  proxy.langKey = std::string(str);
  // No arguments and an empty list are kept apart: nullopt goes with a plain GetValue lookup,
  // while an empty Objs still goes through GetValueParam.
  proxy.langValue = objs ? std::optional<Objs>(*objs) : std::nullopt;
  proxy.isDynamic = true;
  text->SetText(objs ? RefLanguage::GetValueParam(str, *objs) : RefLanguage::GetValue(str));
}

void SetLocal(eng::GameObject* go, int axis, float v) {
  if (!go) return;
  // Changes a copy and writes the whole vector back, so the other axes keep their values:
  // SetPosY(go, 5) turns (1, 2, 3) into (1, 5, 3). The axis must be 0, 1 or 2.
  glm::vec3 p = go->GetTransform().LocalPosition();
  p[axis] = v;
  go->GetTransform().SetLocalPosition(p);
}

void SetAngle(eng::GameObject* go, int axis, float v) {
  if (!go) return;
  glm::vec3 e = go->GetTransform().LocalEulerAngles();
  e[axis] = v;
  go->GetTransform().SetLocalEulerAngles(e);
}

// The sprites found so far (their logical paths) in the content root they
// were found in: setting a sprite again (a pooled icon, each payout) looks
// for no file and builds no text. Bounded by the sprites the content holds.
struct FoundSprites {
  // The is_transparent tag here and std::equal_to<> together let find take a string_view, so a hit
  // creates no std::string.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string root;
  std::unordered_set<std::string, Hash, std::equal_to<>> paths;
};

// The sprite's logical path, or empty (logged) when there is none.
const std::string& SpritePath(std::string_view spriteName, std::string_view atlasName) {
  // The returned reference may point into this set. Its elements stay in place as it grows, but a
  // change of content root clears them, so callers must not hold on to it.
  static FoundSprites found;
  static const std::string kNone;
  const std::string& root = eng::GetContent().Root().native();
  if (found.root != root) {
    found.root = root;
    found.paths.clear();
  }
  // A hit needs the stored logicalPath to equal this text; a sprite whose path reads differently
  // is still returned, but by a full lookup each time.
  const ShortText logical("Atlas/{0}/{1}", atlasName, spriteName);
  if (auto it = found.paths.find(logical.View()); it != found.paths.end()) return *it;
  AssetOpt sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
  if (!sprite) {
    eng::LogError("Sprite is null " + std::string(atlasName) + "/" + std::string(spriteName));
    // Misses are not remembered, so the next call searches and logs again. The static empty string
    // keeps the returned reference valid.
    return kNone;
  }
  return *found.paths.insert(sprite->logicalPath).first;
}

}  // namespace

void SetText(eng::Text* text, std::string_view str) { Bind<LangProxy>(text, str, nullptr); }

void SetTextLang(eng::RichText* text, std::string_view str) { Bind<TMPUILangProxy>(text, str, nullptr); }

void SetTextFormat(eng::Text* text, std::string_view str, const Objs& objs) { Bind<LangProxy>(text, str, &objs); }

void SetTextFormat(eng::RichText* text, std::string_view str, const Objs& objs) {
  Bind<TMPUILangProxy>(text, str, &objs);
}

void SetText(eng::Text* text, const eng::DateTime& date) {
  if (text) text->SetText(fmt::format("{0}-{1}-{2}", date.Year(), date.Month(), date.Day()));
}

void SetSprite(eng::Image* image, std::string_view spriteName, std::string_view atlasName, bool setNative) {
  if (!image) return;
  image->SetSprite(SpritePath(spriteName, atlasName));
  // Comes after SetSprite because the size is taken from the sprite just set.
  if (setNative) image->SetNativeSize();
}

void SetSprite(eng::SpriteRenderer* sprite, std::string_view spriteName, std::string_view atlasName) {
  if (sprite) sprite->sprite = SpritePath(spriteName, atlasName);
}

void SetActiveExpand(eng::GameObject* go, bool active) {
  if (go && go->ActiveSelf() != active) go->SetActive(active);
}

void SetExpandActive(eng::GameObject* go, bool isActive) { SetActiveExpand(go, isActive); }

void SetPosX(eng::GameObject* go, float x) { SetLocal(go, 0, x); }
void SetPosY(eng::GameObject* go, float y) { SetLocal(go, 1, y); }
void SetPosZ(eng::GameObject* go, float z) { SetLocal(go, 2, z); }
void SetRotX(eng::GameObject* go, float x) { SetAngle(go, 0, x); }
void SetRotY(eng::GameObject* go, float y) { SetAngle(go, 1, y); }
void SetRotZ(eng::GameObject* go, float z) { SetAngle(go, 2, z); }

void SetScale(eng::GameObject* go, float scale) {
  if (go) go->GetTransform().SetLocalScale(glm::vec3(scale));
}

void SetAlpha(eng::Graphic* graphic, float alpha) {
  if (graphic) graphic->color.a = alpha;
}

void SetAlpha(eng::CanvasGroup* group, float alpha) {
  if (group) group->alpha = alpha;
}

void SetRGB(eng::Graphic* graphic, const eng::Color& color) {
  if (!graphic) return;
  graphic->color.r = color.r;
  graphic->color.g = color.g;
  graphic->color.b = color.b;
}

eng::ListenerId AddListener(eng::Button* button, std::function<void()> callback) {
  return button ? button->onClick.AddListener(std::move(callback)) : 0;
}

bool RemoveListener(eng::Button* button, eng::ListenerId id) { return button && button->onClick.RemoveListener(id); }

}  // namespace game::Util

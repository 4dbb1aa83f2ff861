/*
 * Reads and writes an object's text through one interface for both kinds of text component. When
 * an object carries both, the UI text is the one used.
 */
#include "scene/scene_text.h"

#include "engine/render/render_components.h"
#include "engine/ui/graphic.h"

namespace game {

bool SetSceneText(eng::GameObject* go, std::string_view text) {
  if (!go) return false;
  if (auto* ui = go->GetComponent<eng::TextBase>()) {
    if (ui->GetText() != text) ui->SetText(std::string(text));
    // True also when nothing was written: it reports that a text exists, not that it changed.
    return true;
  }
  if (auto* mesh = go->GetComponent<eng::TextMesh>()) {
    if (mesh->text != text) mesh->text.assign(text);
    return true;
  }
  return false;
}

std::string SceneTextOf(const eng::GameObject* go) {
  if (!go) return {};
  if (auto* ui = go->GetComponent<eng::TextBase>()) return ui->PlainText();
  if (auto* mesh = go->GetComponent<eng::TextMesh>()) return mesh->text;
  return {};
}

}  // namespace game

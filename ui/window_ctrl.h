#pragma once
// Finding a window's controls: a control the template lacks is logged,
// "<window>: no control <path>", once per window name and path for the run
// (a window opened a hundred times names its gap once), and the window works
// on without it (every Util helper ignores nullptr). Windows look their
// controls up once, in InitCtrl; a list checks its row template and binds
// the rows it clones from it without logging again.
#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "ui/util_ui.h"

namespace game {

// Logs "<window>: no control <path>" the first time this window and path miss.
void ReportMissingCtrl(std::string_view window, std::string_view path);

template <class T>
T* FindCtrl(eng::GameObject* root, std::string_view window, std::string_view path) {
  T* ctrl = Util::GetChildControl<T>(root, path);
  if (!ctrl) ReportMissingCtrl(window, path);
  return ctrl;
}

// The object at the path (no component needed), logged the same way.
inline eng::GameObject* FindCtrlObject(eng::GameObject* root, std::string_view window, std::string_view path) {
  eng::GameObject* go = root ? root->Find(path) : nullptr;
  if (!go) ReportMissingCtrl(window, path);
  return go;
}

// The i-th row of a list cloned from its template row: rows are made on
// first need, beside the template, named `prefix` + their number, bound to
// their view by `bind(go)`, and kept for reuse. None without a template or
// when a clone fails.
template <class View, class Bind>
View* GrowRows(std::vector<View>& pool, eng::GameObject* rowTemplate, size_t i, std::string_view prefix, Bind bind) {
  if (!rowTemplate) return nullptr;
  while (pool.size() <= i) {
    eng::GameObject* go = eng::Clone(*rowTemplate, rowTemplate->GetTransform().Parent());
    if (!go) return nullptr;
    go->SetName(fmt::format("{0}{1}", prefix, pool.size()));
    pool.push_back(bind(go));
  }
  return &pool[i];
}

}  // namespace game

#pragma once
// Reads the JSON of one template file (*.prefab.json) into a TemplateNode:
//
//   { "name": "Panel", "active": true, "layer": 5, "tag": "UI",
//     "transform": { "pos": [0, 0, 0], "rot": [0, 0, 0], "scale": [1, 1, 1] },
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//               "pos": [0, 0], "size": [0, 0] },
//     "components": [ { "type": "Image", "sprite": "Atlas/UI/panel" } ],
//     "children": [ { ... },
//                   { "use": "ui/Prefab/Button", "name": "BtnOk",
//                     "overrides": { "Label": { "components": [
//                         { "type": "Text", "text": "OK" } ] } } } ] }
//
// "rect" is shorthand for a RectTransform component. A node with "use" is the
// named template with the node's own keys laid over its root ("components"
// amend the used template's components of the same type or add new ones;
// "children" are added after its children) and "overrides" laid over its
// descendants, keyed by slash path.
//
// A fault never stops the read: an unknown component type drops that
// component, an unknown field or a value of the wrong type drops that field,
// a missing or self-using nested template drops that child. Each fault is
// logged as one error line naming the file and the JSON pointer of the value:
//   Template ui/Demo.prefab.json: /children/0/components/1/type: unknown component type "Foo"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/template_node.h"

namespace eng {

// Finds a nested template by logical path; on failure returns nullptr and
// says why ("missing template ui/Prefab/X").
using TemplateResolver =
    std::function<std::shared_ptr<const TemplateNode>(std::string_view logical, std::string& why)>;

struct TemplateReadResult {
  // Null only when the text is not a JSON object at all.
  std::shared_ptr<TemplateNode> root;
  std::vector<std::string> errors;  // as logged
};

// defaultName names the root when the file gives no "name" (the file name).
TemplateReadResult ReadTemplate(std::string_view text, std::string_view file, std::string_view defaultName,
                                const TemplateResolver& resolve);

// Limits that keep a hostile or broken file from exhausting the stack or memory.
inline constexpr int kMaxTemplateDepth = 64;
inline constexpr size_t kMaxTemplateObjects = 20000;

}  // namespace eng

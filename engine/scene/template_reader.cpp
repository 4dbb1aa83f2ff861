/*
 * Turns template JSON into a tree of plain nodes, expanding nested templates and checking each
 * field on the way. ReadNode either fills a fresh node or, for "use", copies the resolved template
 * and lays the node's keys and overrides over the copy. Both ways go through ApplyKeys, which
 * comes back to ReadNode for children. Faults are logged and collected in the shared result while
 * reading goes on with the next key or item. The object count also belongs to the whole read, so
 * one branch can use up the limit for the rest.
 */
#include "engine/scene/template_reader.h"

#include "engine/core/log.h"

namespace eng {

// Fields are matched by the address of their FieldInfo. A later value replaces the earlier one, so
// a patched field is stored, and later written, only once.
void TemplateComponent::Set(const FieldInfo& field, Json value) {
  for (TemplateField& f : fields) {
    if (f.field == &field) {
      f.value = std::move(value);
      return;
    }
  }
  fields.push_back({&field, std::move(value)});
}

// Walks one name per step: "A/B" gives "A" with "B" left over, then "B" with nothing left. Empty
// parts are skipped, so an empty path returns this node itself. Among children with equal names
// the first one wins.
TemplateNode* TemplateNode::Find(std::string_view path) {
  TemplateNode* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    TemplateNode* next = nullptr;
    for (TemplateNode& c : at->children) {
      if (c.name == name) {
        next = &c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

// Counts the node itself too, so a node without children gives 1.
size_t TemplateNode::CountNodes() const {
  size_t n = 1;
  for (const TemplateNode& c : children) n += c.CountNodes();
  return n;
}

namespace {

// JSON pointer escaping: "~" -> "~0", "/" -> "~1".
std::string Escape(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string Quote(std::string_view text) { return DescribeJson(Json(std::string(text))); }

// The whole subtree is marked, not just the root, because overrides can patch components of any
// descendant.
void MarkInherited(TemplateNode& node) {
  for (TemplateComponent& c : node.components) c.inherited = true;
  for (TemplateNode& c : node.children) MarkInherited(c);
}

// Holds the state of one read. A nested template that is not cached yet is read by a Reader of its
// own, with its own depth and count. The resolver and the result are held by reference and must
// outlive it.
class Reader {
 public:
  Reader(std::string_view file, const TemplateResolver& resolve, TemplateReadResult& result)
      : file_(file), resolve_(resolve), result_(result) {}

  bool ReadNode(const Json& j, const std::string& path, int depth, TemplateNode& out);

 private:
  void Error(const std::string& path, const std::string& what) {
    // The root's JSON pointer is the empty string, which is shown as "/".
    std::string line = "Template " + file_ + ": " + (path.empty() ? "/" : path) + ": " + what;
    LogError(line);
    result_.errors.push_back(std::move(line));
  }
  // Adds n before comparing and never takes it back. With 19990 objects counted, a nested template
  // of 20 gives 20010 and is refused, and so is everything after it. The fault is logged once, by
  // the first refusal.
  bool CountObjects(size_t n, const std::string& path) {
    objects_ += n;
    if (objects_ <= kMaxTemplateObjects) return true;
    if (!overLimit_) Error(path, "more than " + std::to_string(kMaxTemplateObjects) + " objects; the rest is left out");
    overLimit_ = true;
    return false;
  }
  // On a type mismatch the readers used here for names, flags, numbers and vectors leave out
  // alone, so the node keeps its default or the value from the used template.
  template <class T>
  bool Value(const Json& j, const std::string& path, T& out) {
    std::string expected;
    if (FromJson(j, out, expected)) return true;
    Error(path, "expected " + expected + ", got " + DescribeJson(j));
    return false;
  }
  bool ReadUse(const Json& j, const std::string& path, int depth, TemplateNode& out);
  void ApplyKeys(TemplateNode& node, const Json& j, const std::string& path, int depth, bool isOverride);
  void ReadTransform(TemplateNode& node, const Json& j, const std::string& path);
  void ReadRect(TemplateNode& node, const Json& j, const std::string& path);
  void ReadComponent(TemplateNode& node, const Json& j, const std::string& path);
  void ReadFields(TemplateComponent& target, const Json& j, const std::string& path);
  void ReadChildren(TemplateNode& node, const Json& j, const std::string& path, int depth);
  void ReadOverrides(TemplateNode& node, const Json& j, const std::string& path, int depth, const std::string& use);

  std::string file_;
  const TemplateResolver& resolve_;
  TemplateReadResult& result_;
  size_t objects_ = 0;
  bool overLimit_ = false;
};

// Returns false when the node is to be dropped, in which case the caller must not use out. Depth
// 64 is still read and 65 is refused. The depth check comes first, so it also bounds the
// recursion.
bool Reader::ReadNode(const Json& j, const std::string& path, int depth, TemplateNode& out) {
  if (depth > kMaxTemplateDepth) {
    Error(path, "nested deeper than " + std::to_string(kMaxTemplateDepth) + " levels; left out");
    return false;
  }
  if (!j.is_object()) {
    Error(path, "expected an object, got " + DescribeJson(j));
    return false;
  }
  if (j.contains("use")) return ReadUse(j, path, depth, out);
  // Only plain nodes count as one here. ReadUse counts the full size of the template it expands.
  if (!CountObjects(1, path)) return false;
  out = TemplateNode{};
  ApplyKeys(out, j, path, depth, false);
  if (j.contains("overrides")) Error(path + "/overrides", "\"overrides\" needs \"use\"");
  return true;
}

// The order of steps matters. Components are marked inherited before the node's own keys are
// applied, so that those keys amend them. Overrides come last, so they can also reach children
// this node has just added.
bool Reader::ReadUse(const Json& j, const std::string& path, int depth, TemplateNode& out) {
  std::string use;
  // ReadNode has checked that "use" exists; operator[] on a const object needs the key to be
  // there.
  if (!Value(j["use"], path + "/use", use)) return false;
  std::string why;
  std::shared_ptr<const TemplateNode> base = resolve_ ? resolve_(use, why) : nullptr;
  if (!base) {
    Error(path + "/use", why.empty() ? "missing template " + use : why);
    return false;
  }
  if (!CountObjects(base->CountNodes(), path + "/use")) return false;
  // A deep copy, because the resolved template is shared with the cache and other users and must
  // stay unchanged.
  out = *base;
  MarkInherited(out);
  ApplyKeys(out, j, path, depth, false);
  if (j.contains("overrides")) ReadOverrides(out, j["overrides"], path + "/overrides", depth, use);
  return true;
}

// The library's default object type keeps its keys sorted, so they are applied in alphabetical
// order whatever the file's order: "children", then "components", then "rect". With isOverride
// set, "use" and "overrides" are reported as unknown keys.
void Reader::ApplyKeys(TemplateNode& node, const Json& j, const std::string& path, int depth, bool isOverride) {
  for (const auto& [key, value] : j.items()) {
    const std::string at = path + "/" + Escape(key);
    if (key == "name") {
      Value(value, at, node.name);
    } else if (key == "active") {
      Value(value, at, node.active);
    } else if (key == "layer") {
      Value(value, at, node.layer);
    } else if (key == "tag") {
      Value(value, at, node.tag);
    } else if (key == "transform") {
      ReadTransform(node, value, at);
    } else if (key == "rect") {
      ReadRect(node, value, at);
    } else if (key == "components") {
      if (!value.is_array()) {
        Error(at, "expected an array, got " + DescribeJson(value));
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i) ReadComponent(node, value[i], at + "/" + std::to_string(i));
    } else if (key == "children") {
      ReadChildren(node, value, at, depth);
    } else if ((key == "use" || key == "overrides") && !isOverride) {
      // handled by the caller
    } else {
      Error(at, "unknown key " + Quote(key));
    }
  }
}

// Each part is optional. One that is absent or bad keeps the value the node already had, which
// lets a patch change "pos" alone.
void Reader::ReadTransform(TemplateNode& node, const Json& j, const std::string& path) {
  if (!j.is_object()) {
    Error(path, "expected an object, got " + DescribeJson(j));
    return;
  }
  for (const auto& [key, value] : j.items()) {
    const std::string at = path + "/" + Escape(key);
    if (key == "pos")
      Value(value, at, node.pos);
    else if (key == "rot")
      Value(value, at, node.rot);
    else if (key == "scale")
      Value(value, at, node.scale);
    else
      Error(at, "unknown key " + Quote(key));
  }
}

void Reader::ReadRect(TemplateNode& node, const Json& j, const std::string& path) {
  const ComponentType* type = ComponentRegistry::Get().Find("RectTransform");
  if (!type) {
    Error(path, "unknown component type \"RectTransform\"");
    return;
  }
  if (!j.is_object()) {
    Error(path, "expected an object, got " + DescribeJson(j));
    return;
  }
  // Unlike ReadComponent, this takes a RectTransform whether or not it is inherited. "components"
  // is applied before "rect", so one listed there is amended and the values from "rect" win.
  TemplateComponent* target = nullptr;
  for (TemplateComponent& c : node.components)
    if (c.type == type) target = &c;
  if (!target) {
    // Put in front because objects get their components in list order. Marking it inherited lets
    // an override that lists a RectTransform for this node amend it and not add a second one. The
    // insert moves the elements, so target is taken afterwards.
    node.components.insert(node.components.begin(), TemplateComponent{type, {}, true});
    target = &node.components.front();
  }
  ReadFields(*target, j, path);
}

void Reader::ReadComponent(TemplateNode& node, const Json& j, const std::string& path) {
  if (!j.is_object()) {
    Error(path, "expected an object, got " + DescribeJson(j));
    return;
  }
  auto typeIt = j.find("type");
  if (typeIt == j.end()) {
    Error(path, "component without \"type\"");
    return;
  }
  std::string typeName;
  if (!Value(*typeIt, path + "/type", typeName)) return;
  const ComponentType* type = ComponentRegistry::Get().Find(typeName);
  if (!type) {
    Error(path + "/type", "unknown component type " + Quote(typeName));
    return;
  }
  // Only inherited components are amended. In a plain node two entries of type "Image" therefore
  // give two components, while over a used template that has an "Image" both entries patch that
  // one.
  TemplateComponent* target = nullptr;
  for (TemplateComponent& c : node.components)
    if (c.inherited && c.type == type) target = &c;
  if (!target) {
    node.components.push_back(TemplateComponent{type, {}, false});
    target = &node.components.back();
  }
  ReadFields(*target, j, path);
}

void Reader::ReadFields(TemplateComponent& target, const Json& j, const std::string& path) {
  for (const auto& [key, value] : j.items()) {
    // "type" chose the component and is not one of its fields.
    if (key == "type") continue;
    const std::string at = path + "/" + Escape(key);
    const FieldInfo* field = target.type->Field(key);
    if (!field) {
      Error(at, "unknown field " + Quote(key) + " of " + target.type->name);
      continue;
    }
    std::string expected;
    // Checked now so that the later write during instantiation gets a value of the right kind. A
    // refused value leaves an inherited one in place.
    if (!field->check(value, expected)) {
      Error(at, "expected " + expected + ", got " + DescribeJson(value));
      continue;
    }
    target.Set(*field, value);
  }
}

void Reader::ReadChildren(TemplateNode& node, const Json& j, const std::string& path, int depth) {
  if (!j.is_array()) {
    Error(path, "expected an array, got " + DescribeJson(j));
    return;
  }
  // Once the limit is passed, each further child would be refused as well, so the loop stops.
  for (size_t i = 0; i < j.size() && !overLimit_; ++i) {
    TemplateNode child;
    if (ReadNode(j[i], path + "/" + std::to_string(i), depth + 1, child)) node.children.push_back(std::move(child));
  }
}

// Paths are looked up in the tree as it stands after the earlier entries, and entries run in
// sorted order. If the entry "A" renames its child to "Z", a following "A/Label" is not found, but
// "Z/Label" is.
void Reader::ReadOverrides(TemplateNode& node, const Json& j, const std::string& path, int depth,
                           const std::string& use) {
  if (!j.is_object()) {
    Error(path, "expected an object, got " + DescribeJson(j));
    return;
  }
  for (const auto& [key, value] : j.items()) {
    const std::string at = path + "/" + Escape(key);
    TemplateNode* target = node.Find(key);
    if (!target) {
      Error(at, "no child " + Quote(key) + " in " + use);
      continue;
    }
    if (!value.is_object()) {
      Error(at, "expected an object, got " + DescribeJson(value));
      continue;
    }
    ApplyKeys(*target, value, at, depth + 1, true);
  }
}

// Finds where and why a text is not JSON, without exceptions.
class JsonFault : public nlohmann::json_sax<Json> {
 public:
  // The callbacks that only return true tell the parser to go on; the values themselves are of no
  // interest here.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    byte = position;
    // 406: a number too large for a double.
    overflow = e.id == 406;
    // Returning false ends the parse at the first fault.
    return false;
  }
  std::size_t byte = 0;
  bool overflow = false;
};

// A second pass over the text, made only after a parse has failed, since the parse without
// exceptions reports failure but no position.
std::string WhyNotJson(std::string_view text) {
  JsonFault fault;
  Json::sax_parse(text, &fault);
  return std::string(fault.overflow ? "a number out of range" : "not valid JSON") + " (byte " +
         std::to_string(fault.byte) + ")";
}

}  // namespace

// The root stays null whenever ReadNode refuses the top node, for example when its own "use"
// cannot be resolved. The errors are returned in either case.
TemplateReadResult ReadTemplate(std::string_view text, std::string_view file, std::string_view defaultName,
                                const TemplateResolver& resolve) {
  TemplateReadResult result;
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    const std::string what = WhyNotJson(text);
    std::string line = "Template " + std::string(file) + ": " + what;
    LogError(line);
    result.errors.push_back(std::move(line));
    return result;
  }
  Reader reader(file, resolve, result);
  auto root = std::make_shared<TemplateNode>();
  if (!reader.ReadNode(j, "", 0, *root)) return result;
  // This also replaces the name a root with "use" took from the used template. It asks whether the
  // key is present, so a "name" of the wrong type does not bring in the default.
  if (!j.contains("name")) root->name = std::string(defaultName);
  result.root = std::move(root);
  return result;
}

}  // namespace eng

#include "engine/assets/SceneLoader.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/GameFiles.h"

namespace engine {

using nlohmann::json;

namespace {

bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// How deeply a document nests, counted without recursion (a hostile file must not be able to
// exhaust the stack while it is measured); stops counting past limit.
int NestingDepth(const json& doc, int limit) {
  std::vector<std::pair<const json*, int>> todo{{&doc, 1}};
  int deepest = 0;
  while (!todo.empty()) {
    auto [node, depth] = todo.back();
    todo.pop_back();
    if (!node->is_structured()) continue;
    deepest = std::max(deepest, depth);
    if (deepest > limit) return deepest;
    for (const json& child : *node)
      todo.push_back({&child, depth + 1});
  }
  return deepest;
}

// The overrides one template instance gives: by object path inside the template ("." for its
// root), a map of object properties ("name", "active"...) and component fields ("Image.sprite").
// They are read with the file and path root of the instance, so messages and references speak
// of the file the override is written in.
struct Overrides {
  const json* byPath = nullptr;
  std::string templateName;
  std::string file;
  SceneObject* pathRoot = nullptr;
  std::set<std::string> foundPaths;
  std::set<std::pair<std::string, std::string>> used;  // (path, key)

  const json* For(const std::string& path) {
    auto it = byPath->find(path);
    if (it == byPath->end()) return nullptr;
    foundPaths.insert(path);
    return &*it;
  }
};

const std::set<std::string>& ObjectProperties() {
  static const std::set<std::string> names = {"name",     "tag",   "active",     "position",
                                              "rotation", "scale", "components", "children"};
  return names;
}

// The properties an override may change on an object (its structure stays the template's).
bool IsOverridableProperty(const std::string& key) {
  return key != "components" && key != "children" && ObjectProperties().count(key);
}

std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() || parent == "." ? name : parent + "/" + name;
}

struct Builder {
  std::string file;
  Scene* scene = nullptr;
  std::vector<std::function<void()>> deferred;
  std::vector<std::string> templateStack;         // to refuse a template that includes itself
  Overrides* overrides = nullptr;                 // of the template instance being built, if any
  std::map<SceneObject*, std::string> rootNames;  // instance root -> name in its template file

  LoadContext Context(SceneObject* object, SceneObject* pathRoot) {
    LoadContext ctx;
    ctx.file = file;
    ctx.objectPath = object ? object->Path() : std::string();
    ctx.object = object;
    ctx.pathRoot = pathRoot;
    if (auto it = rootNames.find(pathRoot); it != rootNames.end()) ctx.pathRootName = it->second;
    ctx.scene = scene;
    ctx.deferred = &deferred;
    return ctx;
  }
  // The context an override value is read in: the instance's file and path root.
  LoadContext OverrideContext(SceneObject& object, const std::string& key) {
    LoadContext ctx = Context(&object, overrides->pathRoot);
    ctx.file = overrides->file;
    ctx.field = key;
    return ctx;
  }

  static void ReadPlacement(const json& spec, SceneObject& o, LoadContext& ctx) {
    auto vec = [&](const char* key, Vec3 fallback, bool uniformNumber) {
      ctx.field = key;
      const json& v = spec[key];
      if (uniformNumber && v.is_number()) {
        float f = 0;
        FieldCodec<float>::Read(v, f, ctx);
        return std::string(key) == "rotation" ? Vec3{0, 0, f} : Vec3{f, f, f};
      }
      Vec3 out = fallback;
      FieldCodec<Vec3>::Read(v, out, ctx);
      if (v.is_array() && v.size() == 2) out.z = fallback.z;
      return out;
    };
    if (spec.contains("position")) o.transform.SetLocalPosition(vec("position", {}, false));
    if (spec.contains("rotation")) o.transform.SetLocalEulerAngles(vec("rotation", {}, true));
    if (spec.contains("scale")) o.transform.SetLocalScale(vec("scale", {1, 1, 1}, true));
    ctx.field.clear();
  }

  // Name, tag, activity and placement given in spec.
  static void ReadProperties(const json& spec, SceneObject& o, LoadContext& ctx) {
    if (spec.contains("name")) {
      ctx.field = "name";
      std::string name;
      FieldCodec<std::string>::Read(spec["name"], name, ctx);
      o.SetName(name);
    }
    if (spec.contains("tag")) {
      ctx.field = "tag";
      std::string tag;
      FieldCodec<std::string>::Read(spec["tag"], tag, ctx);
      o.SetTag(tag);
    }
    if (spec.contains("active")) {
      ctx.field = "active";
      bool active = true;
      FieldCodec<bool>::Read(spec["active"], active, ctx);
      o.SetActive(active);
    }
    ReadPlacement(spec, o, ctx);
  }

  static void ReadField(Component& c, const TypeInfo& info, const std::string& key,
                        const json& value, LoadContext& ctx) {
    if (key == "enabled") {
      if (!value.is_boolean()) ctx.Fail("expected true or false");
      c.SetEnabled(value.get<bool>());
      return;
    }
    auto f = info.fields.find(key);
    if (f == info.fields.end()) ctx.Fail("unknown field of " + info.name);
    f->second.read(c, value, ctx);
  }

  // ov: the overrides of this object (its first component of each type takes them).
  void ReadComponent(const json& spec, SceneObject& o, SceneObject* pathRoot, const json* ov,
                     const std::string& here, std::set<std::string>& typesSeen) {
    LoadContext ctx = Context(&o, pathRoot);
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string())
      ctx.Fail("a component needs a \"type\"");
    std::string type = spec["type"].get<std::string>();
    const TypeInfo* info = Registry::Find(type);
    if (!info) {
      ctx.field = type;
      ctx.Fail("unknown component type '" + type + "'");
    }
    if (!typesSeen.insert(type).second) ov = nullptr;
    auto handle = o.AdoptComponent(info->create());
    Component& c = *handle;
    const std::string prefix = type + ".";
    // Each field is read once: an overridden one only from its override, so that references
    // and lists are never filled twice.
    for (auto& [key, value] : spec.items()) {
      if (key == "type" || (ov && ov->contains(prefix + key))) continue;
      ctx.field = prefix + key;
      ReadField(c, *info, key, value, ctx);
    }
    if (!ov) return;
    for (auto& [key, value] : ov->items()) {
      if (key.rfind(prefix, 0) != 0) continue;
      LoadContext octx = OverrideContext(o, key);
      ReadField(c, *info, key.substr(prefix.size()), value, octx);
      overrides->used.insert({here, key});
    }
  }

  // Builds one object (or template instance) under parent, or as a root of the scene. here is
  // the path of its parent inside the template being built.
  SceneObject& ReadObject(const json& spec, SceneObject* parent, SceneObject* pathRoot,
                          const std::string& parentHere = ".") {
    LoadContext ctx = Context(parent, pathRoot);
    if (!spec.is_object()) ctx.Fail("an object must be a JSON object");
    if (spec.contains("template")) return ReadTemplate(spec, parent, pathRoot);

    std::string name = "Object";
    if (spec.contains("name")) {
      ctx.field = "name";
      FieldCodec<std::string>::Read(spec["name"], name, ctx);
    }
    SceneObject* o = parent ? parent->CreateChild(name).Get() : scene->CreateRoot(name).Get();
    FillObject(spec, *o, pathRoot, JoinPath(parentHere, name));
    return *o;
  }

  // Reads an object's properties, children and components onto an existing object; here is
  // its path inside the template being built (overrides are looked up by it).
  void FillObject(const json& spec, SceneObject& o, SceneObject* pathRoot,
                  const std::string& here) {
    LoadContext ctx = Context(&o, pathRoot);
    for (auto& [key, value] : spec.items())
      if (!ObjectProperties().count(key)) {
        ctx.field = key;
        ctx.Fail("unknown object property");
      }
    const json* ov = overrides ? overrides->For(here) : nullptr;
    json props = spec;
    props.erase("name");  // already given when the object was made
    ReadProperties(props, o, ctx);
    if (spec.contains("children")) {
      ctx.field = "children";
      if (!spec["children"].is_array()) ctx.Fail("expected an array of objects");
      for (auto& child : spec["children"])
        ReadObject(child, &o, pathRoot, here);
    }
    // Components after children, so that their references can name the children.
    if (spec.contains("components")) {
      ctx.field = "components";
      if (!spec["components"].is_array()) ctx.Fail("expected an array of components");
      std::set<std::string> typesSeen;
      for (auto& c : spec["components"])
        ReadComponent(c, o, pathRoot, ov, here, typesSeen);
    }
    if (ov) {
      LoadContext octx = OverrideContext(o, "");
      json given;
      for (auto& [key, value] : ov->items())
        if (IsOverridableProperty(key)) {
          given[key] = value;
          overrides->used.insert({here, key});
        }
      ReadProperties(given, o, octx);
    }
  }

  // Checks an instance's "overrides" before the template is built: every key is an object
  // property or a field of a known component type.
  static void CheckOverrides(const json& byPath, LoadContext& ctx) {
    ctx.field = "overrides";
    if (!byPath.is_object())
      ctx.Fail("expected {\"object path in the template\": {\"Type.field\": value}}");
    for (auto& [path, fields] : byPath.items()) {
      ctx.field = "overrides/" + path;
      if (!fields.is_object()) ctx.Fail("expected {\"Type.field\": value}");
      for (auto& [key, value] : fields.items()) {
        ctx.field = "overrides/" + path + "/" + key;
        if (IsOverridableProperty(key)) continue;
        size_t dot = key.find('.');
        if (dot == std::string::npos) ctx.Fail("expected an object property or \"Type.field\"");
        std::string type = key.substr(0, dot), field = key.substr(dot + 1);
        const TypeInfo* info = Registry::Find(type);
        if (!info) ctx.Fail("unknown component type '" + type + "'");
        if (field != "enabled" && !info->fields.count(field)) ctx.Fail("unknown field of " + type);
      }
    }
  }

  SceneObject& ReadTemplate(const json& spec, SceneObject* parent, SceneObject* pathRoot) {
    LoadContext ctx = Context(parent, pathRoot);
    ctx.field = "template";
    if (!spec["template"].is_string()) ctx.Fail("expected a template name");
    std::string name = spec["template"].get<std::string>();
    if (name.find("..") != std::string::npos || name.find('/') == 0)
      ctx.Fail("template names stay inside the templates folder");
    for (auto& t : templateStack)
      if (t == name) ctx.Fail("template '" + name + "' includes itself");
    static const std::set<std::string> known = {"template", "name",      "active",
                                                "position", "rotation",  "scale",
                                                "tag",      "overrides", "children"};
    for (auto& [key, value] : spec.items())
      if (!known.count(key)) {
        ctx.field = key;
        ctx.Fail("unknown template instance property");
      }
    // The root carries the instance's name from the start, so that messages name it.
    std::string instanceName;
    if (spec.contains("name")) {
      ctx.field = "name";
      FieldCodec<std::string>::Read(spec["name"], instanceName, ctx);
    }
    Overrides given;
    if (spec.contains("overrides")) {
      LoadContext octx = ctx;
      if (!instanceName.empty()) octx.objectPath = JoinPath(ctx.objectPath, instanceName);
      CheckOverrides(spec["overrides"], octx);
      given.byPath = &spec["overrides"];
      given.templateName = name;
      given.file = file;
      given.pathRoot = pathRoot;
    }
    std::string path = SceneLoader::AssetDir() + "/templates/" + name + ".json";
    std::string text;
    if (!ReadText(path, text)) ctx.Fail("no template '" + name + "' (" + path + ")");
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) ctx.Fail("template '" + name + "' is not valid JSON");
    if (NestingDepth(doc, SceneLoader::kMaxNesting) > SceneLoader::kMaxNesting)
      ctx.Fail("template '" + name + "' nests more than " +
               std::to_string(SceneLoader::kMaxNesting) + " levels deep");

    std::string outerFile = file;
    Overrides* outerOverrides = overrides;
    file = "templates/" + name + ".json";
    overrides = given.byPath ? &given : nullptr;
    templateStack.push_back(name);
    // The instance root is the path root of everything inside the template.
    SceneObject* root = nullptr;
    {
      LoadContext inner = Context(parent, nullptr);
      if (!doc.is_object() || doc.contains("template")) inner.Fail("a template holds one object");
      std::string rootName = name;
      if (doc.contains("name")) {
        inner.field = "name";
        FieldCodec<std::string>::Read(doc["name"], rootName, inner);
      }
      root = parent ? parent->CreateChild(rootName).Get() : scene->CreateRoot(rootName).Get();
      rootNames[root] = rootName;
      if (spec.contains("name")) root->SetName(instanceName);
      FillObject(doc, *root, root, ".");
    }
    templateStack.pop_back();
    overrides = outerOverrides;
    file = outerFile;

    // Properties given at the instance override the template's root.
    ctx = Context(root, pathRoot);
    json props = spec;
    props.erase("template");
    props.erase("name");
    props.erase("overrides");
    props.erase("children");
    ReadProperties(props, *root, ctx);
    // Children given at the instance are added to those the template has.
    if (spec.contains("children")) {
      ctx.field = "children";
      if (!spec["children"].is_array()) ctx.Fail("expected an array of objects");
      for (auto& child : spec["children"])
        ReadObject(child, root, pathRoot);
    }
    if (given.byPath) CheckOverridesUsed(given, ctx);
    return *root;
  }

  // Refuses overrides that reached nothing: a path the template does not hold, or a component
  // its object does not carry.
  static void CheckOverridesUsed(const Overrides& given, LoadContext& ctx) {
    for (auto& [path, fields] : given.byPath->items()) {
      ctx.field = "overrides/" + path;
      if (!given.foundPaths.count(path))
        ctx.Fail("template '" + given.templateName + "' has no object '" + path + "'");
      for (auto& [key, value] : fields.items())
        if (!given.used.count({path, key})) {
          ctx.field = "overrides/" + path + "/" + key;
          ctx.Fail("object '" + path + "' of template '" + given.templateName + "' has no " +
                   key.substr(0, key.find('.')) + " component");
        }
    }
  }

  void ResolveAll() {
    // Resolving may queue more (nothing does today), so run until none are left.
    for (size_t i = 0; i < deferred.size(); ++i)
      deferred[i]();
    deferred.clear();
  }
};

}  // namespace

std::string SceneLoader::AssetDir() { return GameFiles::AssetDir(); }

std::unique_ptr<Scene> SceneLoader::LoadText(const std::string& text, const std::string& file,
                                             int buildIndex, std::string& error) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file + ": not a valid scene file (JSON object expected)";
    return nullptr;
  }
  // Objects are built by recursion: a file nested past any real scene is refused before it.
  if (NestingDepth(doc, kMaxNesting) > kMaxNesting) {
    error = file + ": not a valid scene file (it nests more than " +
            std::to_string(kMaxNesting) + " levels deep)";
    return nullptr;
  }
  std::string name = std::filesystem::path(file).stem().string();
  if (doc.contains("name")) {
    if (!doc["name"].is_string()) {
      error = file + ": field 'name': expected a string";
      return nullptr;
    }
    name = doc["name"].get<std::string>();
  }
  auto scene = std::make_unique<Scene>(name, buildIndex);
  Builder b;
  b.file = file;
  b.scene = scene.get();
  try {
    for (auto& [key, value] : doc.items())
      if (key != "name" && key != "objects") {
        LoadContext ctx = b.Context(nullptr, nullptr);
        ctx.field = key;
        ctx.Fail("unknown scene property");
      }
    if (doc.contains("objects")) {
      if (!doc["objects"].is_array()) b.Context(nullptr, nullptr).Fail("objects must be an array");
      for (auto& o : doc["objects"])
        b.ReadObject(o, nullptr, nullptr);
    }
    b.ResolveAll();
  } catch (const SceneFileError& e) {
    error = e.what();
    return nullptr;
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
    return nullptr;
  }
  return scene;
}

std::unique_ptr<Scene> SceneLoader::LoadFile(const std::string& file, int buildIndex,
                                             std::string& error) {
  std::string path = AssetDir() + "/" + file;
  std::string text;
  if (!ReadText(path, text)) {
    error = file + ": cannot read " + path;
    return nullptr;
  }
  return LoadText(text, file, buildIndex, error);
}

SceneManager::Loader SceneLoader::ManagerLoader() {
  return [](const BuildEntry& entry, int index, std::string& error) {
    return LoadFile(entry.file, index, error);
  };
}

Handle<SceneObject> SceneLoader::Instantiate(const std::string& templateName,
                                             const Handle<SceneObject>& parent) {
  Engine& e = Engine::Current();
  Scene* scene = parent ? parent->GetScene() : e.Scenes().ActiveScene();
  if (!scene) scene = &e.Scenes().Survivors();
  Builder b;
  b.file = "instantiate";
  b.scene = scene;
  // Built detached from hooks: a holder object that is inactive keeps the new objects asleep
  // until their references are resolved.
  SceneObject* holder = parent ? parent->CreateChild("(instantiating)").Get()
                               : scene->CreateRoot("(instantiating)").Get();
  holder->SetActive(false);
  SceneObject* made = nullptr;
  try {
    json spec = {{"template", templateName}};
    made = &b.ReadTemplate(spec, holder, nullptr);
    b.ResolveAll();
  } catch (const SceneFileError& ex) {
    Log::Error(ex.what());
    DestroyImmediate(*holder);
    return {};
  }
  made->SetParent(parent, false);
  DestroyImmediate(*holder);
  return Handle<SceneObject>(made);
}

}  // namespace engine

#include "engine/assets/SceneLoader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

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

struct Builder {
  std::string file;
  Scene* scene = nullptr;
  std::vector<std::function<void()>> deferred;
  std::vector<std::string> templateStack;  // to refuse a template that includes itself

  LoadContext Context(SceneObject* object, SceneObject* pathRoot) {
    LoadContext ctx;
    ctx.file = file;
    ctx.objectPath = object ? object->Path() : std::string();
    ctx.object = object;
    ctx.pathRoot = pathRoot;
    ctx.scene = scene;
    ctx.deferred = &deferred;
    return ctx;
  }

  static void ReadPlacement(const json& spec, SceneObject& o, LoadContext& ctx) {
    auto vec = [&](const char* key, Vec3 fallback, bool uniformNumber) {
      ctx.field = key;
      const json& v = spec[key];
      if (uniformNumber && v.is_number()) {
        float f = v.get<float>();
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

  void ReadComponent(const json& spec, SceneObject& o, SceneObject* pathRoot) {
    LoadContext ctx = Context(&o, pathRoot);
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string())
      ctx.Fail("a component needs a \"type\"");
    std::string type = spec["type"].get<std::string>();
    const TypeInfo* info = Registry::Find(type);
    if (!info) {
      ctx.field = type;
      ctx.Fail("unknown component type '" + type + "'");
    }
    auto handle = o.AdoptComponent(info->create());
    Component& c = *handle;
    for (auto& [key, value] : spec.items()) {
      if (key == "type") continue;
      ctx.field = type + "." + key;
      if (key == "enabled") {
        if (!value.is_boolean()) ctx.Fail("expected true or false");
        c.SetEnabled(value.get<bool>());
        continue;
      }
      auto f = info->fields.find(key);
      if (f == info->fields.end()) ctx.Fail("unknown field of " + type);
      f->second.read(c, value, ctx);
    }
  }

  // Builds one object (or template instance) under parent, or as a root of the scene.
  SceneObject& ReadObject(const json& spec, SceneObject* parent, SceneObject* pathRoot) {
    LoadContext ctx = Context(parent, pathRoot);
    if (!spec.is_object()) ctx.Fail("an object must be a JSON object");
    if (spec.contains("template")) return ReadTemplate(spec, parent, pathRoot);

    static const std::set<std::string> known = {"name",     "tag",   "active",     "position",
                                                "rotation", "scale", "components", "children"};
    std::string name = spec.value("name", std::string("Object"));
    SceneObject* o = parent ? parent->CreateChild(name).Get() : scene->CreateRoot(name).Get();
    ctx = Context(o, pathRoot);
    for (auto& [key, value] : spec.items())
      if (!known.count(key)) {
        ctx.field = key;
        ctx.Fail("unknown object property");
      }
    if (spec.contains("tag")) {
      ctx.field = "tag";
      std::string tag;
      FieldCodec<std::string>::Read(spec["tag"], tag, ctx);
      o->SetTag(tag);
    }
    if (spec.contains("active")) {
      ctx.field = "active";
      bool active = true;
      FieldCodec<bool>::Read(spec["active"], active, ctx);
      o->SetActive(active);
    }
    ReadPlacement(spec, *o, ctx);
    if (spec.contains("children")) {
      if (!spec["children"].is_array()) {
        ctx.field = "children";
        ctx.Fail("expected an array of objects");
      }
      for (auto& child : spec["children"])
        ReadObject(child, o, pathRoot);
    }
    // Components after children, so that their references can name the children.
    if (spec.contains("components")) {
      if (!spec["components"].is_array()) {
        ctx.field = "components";
        ctx.Fail("expected an array of components");
      }
      for (auto& c : spec["components"])
        ReadComponent(c, *o, pathRoot);
    }
    return *o;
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
    std::string path = SceneLoader::AssetDir() + "/templates/" + name + ".json";
    std::string text;
    if (!ReadText(path, text)) ctx.Fail("no template '" + name + "' (" + path + ")");
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) ctx.Fail("template '" + name + "' is not valid JSON");

    std::string outerFile = file;
    file = "templates/" + name + ".json";
    templateStack.push_back(name);
    // The instance root is the path root of everything inside the template.
    SceneObject* root = nullptr;
    {
      json rootSpec = doc;
      LoadContext inner = Context(parent, nullptr);
      if (!rootSpec.is_object() || rootSpec.contains("template"))
        inner.Fail("a template holds one object");
      std::string rootName = rootSpec.value("name", name);
      root = parent ? parent->CreateChild(rootName).Get() : scene->CreateRoot(rootName).Get();
      json body = rootSpec;
      body.erase("name");
      // Build the body's content on the created root.
      FillObject(body, *root, root);
    }
    templateStack.pop_back();
    file = outerFile;

    // Properties given at the instance override the template's root.
    ctx = Context(root, pathRoot);
    static const std::set<std::string> known = {"template", "name",  "active", "position",
                                                "rotation", "scale", "tag"};
    for (auto& [key, value] : spec.items())
      if (!known.count(key)) {
        ctx.field = key;
        ctx.Fail("unknown template instance property");
      }
    if (spec.contains("name") && spec["name"].is_string()) root->SetName(spec["name"]);
    if (spec.contains("tag") && spec["tag"].is_string()) root->SetTag(spec["tag"]);
    if (spec.contains("active")) {
      ctx.field = "active";
      bool active = true;
      FieldCodec<bool>::Read(spec["active"], active, ctx);
      root->SetActive(active);
    }
    ReadPlacement(spec, *root, ctx);
    return *root;
  }

  // Reads an object's properties, children and components onto an existing object.
  void FillObject(const json& spec, SceneObject& o, SceneObject* pathRoot) {
    LoadContext ctx = Context(&o, pathRoot);
    static const std::set<std::string> known = {"tag",   "active",     "position", "rotation",
                                                "scale", "components", "children"};
    for (auto& [key, value] : spec.items())
      if (!known.count(key)) {
        ctx.field = key;
        ctx.Fail("unknown object property");
      }
    if (spec.contains("tag") && spec["tag"].is_string()) o.SetTag(spec["tag"]);
    if (spec.contains("active")) {
      ctx.field = "active";
      bool active = true;
      FieldCodec<bool>::Read(spec["active"], active, ctx);
      o.SetActive(active);
    }
    ReadPlacement(spec, o, ctx);
    if (spec.contains("children"))
      for (auto& child : spec["children"])
        ReadObject(child, &o, pathRoot);
    if (spec.contains("components"))
      for (auto& c : spec["components"])
        ReadComponent(c, o, pathRoot);
  }

  void ResolveAll() {
    // Resolving may queue more (nothing does today), so run until none are left.
    for (size_t i = 0; i < deferred.size(); ++i)
      deferred[i]();
    deferred.clear();
  }
};

}  // namespace

std::string SceneLoader::AssetDir() {
  if (const char* env = std::getenv("PELLOWIN_ASSETS"); env && *env) return env;
  return PELLOWIN_ASSET_DIR;
}

std::unique_ptr<Scene> SceneLoader::LoadText(const std::string& text, const std::string& file,
                                             int buildIndex, std::string& error) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file + ": not a valid scene file (JSON object expected)";
    return nullptr;
  }
  std::string name = doc.value("name", std::filesystem::path(file).stem().string());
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

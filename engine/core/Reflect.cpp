/*
 * Turns JSON field values into C++ values and resolves the object references among them in a
 * second pass. Plain codecs check shape and range and write at once, while a reference hands a
 * closure to Defer, which runs after the whole scene is read and can therefore name objects that
 * come later in it. Failures in both passes leave through LoadContext::Fail as a SceneFileError
 * naming file, object and field.
 */
#include "engine/core/Reflect.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void LoadContext::Fail(const std::string& message) const {
  std::string text = file + ": object '" + objectPath + "'";
  if (!field.empty()) text += ": field '" + field + "'";
  throw SceneFileError(text + ": " + message);
}

SceneObject& LoadContext::Resolve(const std::string& path) const {
  Handle<SceneObject> found;
  if (path == ".") {
    found = Handle<SceneObject>(object);
  } else if (path.rfind("./", 0) == 0) {
    if (object) found = object->FindChild(path.substr(2));
  } else if (!path.empty() && path[0] == '/') {
    if (scene) found = scene->FindPath(path.substr(1));
  } else if (pathRoot) {
    // Inside a template the first name may be the instance root itself.
    size_t slash = path.find('/');
    // With no slash, substr(0, npos) takes the whole path. For a root named "Door", "Door/Knob"
    // searches the root for "Knob"; if that finds nothing, the full "Door/Knob" is tried below the
    // root, so a child may share the root's name.
    std::string first = path.substr(0, slash);
    if (first == pathRoot->Name() || first == pathRootName)
      found = slash == std::string::npos ? Handle<SceneObject>(pathRoot)
                                         : pathRoot->FindChild(path.substr(slash + 1));
    if (!found) found = pathRoot->FindChild(path);
  } else if (scene) {
    found = scene->FindPath(path);
  }
  if (!found) Fail("no object at path '" + path + "'");
  return *found;
}

void LoadContext::Defer(std::function<void(const LoadContext&)> fn) const {
  // fn runs later, so it gets its own copy of the context, and a late failure still names the
  // right field. The copy has no queue: fn must not call Defer on it.
  LoadContext copy = *this;
  copy.deferred = nullptr;
  deferred->push_back([copy, fn = std::move(fn)] { fn(copy); });
}

namespace {
float Number(const nlohmann::json& j, const LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  std::optional<float> v = CheckedNumber<float>(j);
  if (!v) ctx.Fail("the number is out of range");
  return *v;
}
}  // namespace

void FieldCodec<Vec2>::Read(const nlohmann::json& j, Vec2& out, const LoadContext& ctx) {
  if (!j.is_array() || j.size() != 2) ctx.Fail("expected [x, y]");
  out = {Number(j[0], ctx), Number(j[1], ctx)};
}

void FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& out, const LoadContext& ctx) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) ctx.Fail("expected [x, y] or [x, y, z]");
  // A missing z becomes 0, so [2, 5] reads as (2, 5, 0).
  out = {Number(j[0], ctx), Number(j[1], ctx), j.size() == 3 ? Number(j[2], ctx) : 0.0f};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, const LoadContext& ctx) {
  if (j.is_string()) {
    if (!Color::FromHex(j.get<std::string>().c_str(), out))
      ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4)
    ctx.Fail("expected [r, g, b, a] or \"#RRGGBB\"");
  // Three entries leave alpha at 1.
  out = {Number(j[0], ctx), Number(j[1], ctx), Number(j[2], ctx),
         j.size() == 4 ? Number(j[3], ctx) : 1.0f};
}

void FieldCodec<MethodRef>::Read(const nlohmann::json& j, MethodRef& out, const LoadContext& ctx) {
  // {"target": "Path", "method": "Name", "arg": 3}; the target defaults to the object itself.
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
    ctx.Fail("expected {\"target\": path, \"method\": name, \"arg\": optional int}");
  out.method = j["method"].get<std::string>();
  out.hasArgument = j.contains("arg");
  if (out.hasArgument) {
    if (!j["arg"].is_number_integer()) ctx.Fail("the argument of a method call must be an integer");
    std::optional<int> arg = CheckedNumber<int>(j["arg"]);
    if (!arg) ctx.Fail("the argument of a method call is out of range");
    out.argument = *arg;
  }
  std::string target = ".";
  if (j.contains("target") && !j["target"].is_string())
    ctx.Fail("the target must be an object path");
  if (j.contains("target")) target = j["target"].get<std::string>();
  // The closure writes through this address later, so out must stay where it is until the deferred
  // calls have run.
  MethodRef* ref = &out;
  ctx.Defer([ref, target](const LoadContext& c) {
    SceneObject& o = c.Resolve(target);
    ref->target = Handle<SceneObject>(&o);
    // SendMessage answers SetActive on the object itself, so no component needs such a method.
    if (ref->method == "SetActive") return;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      const TypeInfo* t = o.ComponentAt(i)->Type();
      if (t && t->FindMethod(ref->method)) return;
    }
    c.Fail("no component of '" + target + "' has a method '" + ref->method + "'");
  });
}

void MethodRef::Invoke() const {
  if (!target) {
    Log::Error("Method " + method + " called on a destroyed object");
    return;
  }
  if (hasArgument)
    target->SendMessage(method, argument);
  else
    target->SendMessage(method);
}

}  // namespace engine

#pragma once
// Registration of component types for scene files, and the codecs that read field values.
//
//   PELLOWIN_COMPONENT(LoadingScene) {
//     type.Field("fillBar", &LoadingScene::fillBar);
//     type.Method("FillBarFilling", &LoadingScene::FillBarFilling);
//   }
//
// A field's C++ type decides how its JSON value is read (FieldCodec below). References to
// objects are object paths resolved after the whole scene is read.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Numbers.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene;

// A scene file or template that cannot be used; the message names file, object and field.
class SceneFileError : public std::runtime_error {
 public:
  explicit SceneFileError(const std::string& what) : std::runtime_error(what) {}
};

// What a codec knows while reading one field.
struct LoadContext {
  std::string file;
  std::string objectPath;
  std::string field;
  SceneObject* object = nullptr;    // the object being read
  SceneObject* pathRoot = nullptr;  // template instance root; null: the scene root
  std::string pathRootName;         // the root's name as its template file gives it
  Scene* scene = nullptr;
  std::vector<std::function<void()>>* deferred = nullptr;

  [[noreturn]] void Fail(const std::string& message) const;
  // Resolves an object path: "A/B" from the path root (whose first name may be the root's own,
  // as the instance or the template file names it), "/A/B" from the scene root,
  // "." the object itself, "./A" below it. Fails when nothing is found.
  SceneObject& Resolve(const std::string& path) const;
  // Runs fn once the whole scene has been read (for references).
  void Defer(std::function<void(const LoadContext&)> fn) const;
};

template <class T, class Enable = void>
struct FieldCodec;  // static void Read(const nlohmann::json&, T&, const LoadContext&)

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& out, const LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    std::optional<T> v = CheckedNumber<T>(j);
    if (!v) ctx.Fail("the number is out of range");
    out = *v;
  }
};
template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& out, const LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    out = j.get<bool>();
  }
};
template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, const LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string");
    out = j.get<std::string>();
  }
};
template <>
struct FieldCodec<Vec2> {
  static void Read(const nlohmann::json& j, Vec2& out, const LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const nlohmann::json& j, Vec3& out, const LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& out, const LoadContext& ctx);
};

// Enumerations: a number, or a name when EnumNames<E> is specialised with a names table.
template <class E>
struct EnumNames {
  static constexpr const char* const* names = nullptr;
  static constexpr int count = 0;
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& out, const LoadContext& ctx) {
    if (j.is_number_integer()) {
      std::optional<int> v = CheckedNumber<int>(j);
      if (!v) ctx.Fail("the number is out of range");
      out = static_cast<E>(*v);
      return;
    }
    if (j.is_string() && EnumNames<E>::count > 0) {
      for (int i = 0; i < EnumNames<E>::count; ++i)
        if (j.get<std::string>() == EnumNames<E>::names[i]) {
          out = static_cast<E>(i);
          return;
        }
    }
    ctx.Fail("expected one of the enumeration's values");
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& out, const LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    out.clear();
    out.resize(j.size());
    // Elements may be filled later (references), so the vector must not move afterwards.
    for (size_t i = 0; i < j.size(); ++i)
      FieldCodec<T>::Read(j[i], out[i], ctx);
  }
};

// References: an object path (or null). A component reference names the object that carries it.
template <class T>
struct FieldCodec<Handle<T>> {
  static void Read(const nlohmann::json& j, Handle<T>& out, const LoadContext& ctx) {
    out.Reset();
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected an object path or null");
    std::string path = j.get<std::string>();
    Handle<T>* target = &out;
    ctx.Defer([target, path](const LoadContext& c) {
      SceneObject& o = c.Resolve(path);
      if constexpr (std::is_same_v<T, SceneObject>) {
        *target = Handle<SceneObject>(&o);
      } else {
        *target = o.GetComponent<T>();
        if (!*target) c.Fail("object '" + path + "' has no component of the field's type");
      }
    });
  }
};

// A method to call by name on an object, with an optional int argument (button handlers,
// animation events). Checked when the scene is read: some component of the target (or the
// object itself, for "SetActive") must answer to the name.
struct MethodRef {
  Handle<SceneObject> target;
  std::string method;
  bool hasArgument = false;
  int argument = 0;
  void Invoke() const;
};
template <>
struct FieldCodec<MethodRef> {
  static void Read(const nlohmann::json& j, MethodRef& out, const LoadContext& ctx);
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class C, class M>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields[name].read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
    };
    return *this;
  }
  // A key bound to one element of an array member: numbered keys of a scene file (a_1, a_2 ...)
  // read into one array.
  template <class C, class M, size_t N>
  TypeBuilder& Field(const char* name, M (C::*array)[N], size_t index) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields[name].read = [array, index](Component& c, const nlohmann::json& j,
                                             LoadContext& ctx) {
      FieldCodec<M>::Read(j, (static_cast<T&>(c).*array)[index], ctx);
    };
    return *this;
  }
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*fn)()) {
    info_.methods[name].call = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
    return *this;
  }
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*fn)(int)) {
    info_.methods[name].callInt = [fn](Component& c, int v) { (static_cast<T&>(c).*fn)(v); };
    return *this;
  }
  // A by-name method bound to a callable, for names that come from data (a table of scenes).
  TypeBuilder& BoundMethod(const std::string& name, std::function<void(T&)> fn) {
    info_.methods[name].call = [fn](Component& c) { fn(static_cast<T&>(c)); };
    return *this;
  }
  // Takes over the fields and methods a registered base type declared.
  template <class Base>
  TypeBuilder& Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    if (const TypeInfo* base = Registry::Find(typeid(Base))) {
      for (auto& [k, v] : base->fields)
        info_.fields.emplace(k, v);
      for (auto& [k, v] : base->methods)
        info_.methods.emplace(k, v);
    }
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
bool RegisterComponent(const char* name, void (*build)(TypeBuilder<T>&)) {
  return Registry::Add(
      name, typeid(T), [] { return std::unique_ptr<Component>(new T()); },
      [build](TypeInfo& info) {
        TypeBuilder<T> b(info);
        build(b);
      });
}

}  // namespace engine

#define PELLOWIN_CONCAT_INNER(a, b) a##b
#define PELLOWIN_CONCAT(a, b) PELLOWIN_CONCAT_INNER(a, b)
// Registers a component type under its C++ name; the block that follows fills `type`.
// PELLOWIN_COMPONENT_AS registers it under the name scene files bind it by.
#define PELLOWIN_COMPONENT(T)                                                         \
  static void PELLOWIN_CONCAT(PellowinRegister_, T)(::engine::TypeBuilder<T> & type); \
  [[maybe_unused]] static const bool PELLOWIN_CONCAT(pellowinRegistered_, T) =        \
      ::engine::RegisterComponent<T>(#T, &PELLOWIN_CONCAT(PellowinRegister_, T));     \
  static void PELLOWIN_CONCAT(PellowinRegister_,                                      \
                              T)([[maybe_unused]] ::engine::TypeBuilder<T> & type)
#define PELLOWIN_COMPONENT_AS(T, NAME)                                                \
  static void PELLOWIN_CONCAT(PellowinRegister_, T)(::engine::TypeBuilder<T> & type); \
  [[maybe_unused]] static const bool PELLOWIN_CONCAT(pellowinRegistered_, T) =        \
      ::engine::RegisterComponent<T>(NAME, &PELLOWIN_CONCAT(PellowinRegister_, T));   \
  static void PELLOWIN_CONCAT(PellowinRegister_,                                      \
                              T)([[maybe_unused]] ::engine::TypeBuilder<T> & type)

#pragma once
// Registry: every component type that scene files can name, with its fields and the methods
// that can be called by name (buttons, delayed calls, animation events). Each type registers in
// one place next to its class (see Reflect.h).
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
struct LoadContext;

struct FieldInfo {
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
};

struct MethodInfo {
  std::function<void(Component&)> call;          // may be empty when only the int form exists
  std::function<void(Component&, int)> callInt;  // may be empty when only the plain form exists
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::map<std::string, FieldInfo> fields;
  std::map<std::string, MethodInfo> methods;
  const MethodInfo* FindMethod(const std::string& method) const {
    auto it = methods.find(method);
    return it == methods.end() ? nullptr : &it->second;
  }
};

class Registry {
 public:
  using Builder = std::function<void(TypeInfo&)>;
  // Records a type; its fields are built on first lookup, so registration order across files
  // does not matter.
  static bool Add(const std::string& name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> create, Builder build);
  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(std::type_index type);
  static std::vector<const TypeInfo*> All();
};

// Calls a method by name on one component; false when its type has no such method.
bool CallMethod(Component& component, const std::string& method);
bool CallMethod(Component& component, const std::string& method, int argument);

}  // namespace engine

/*
 * Keeps component types findable by name and by C++ type, and calls their methods by name. Add
 * only stores a builder; the lookups go through Ensure, which runs that builder the first time an
 * entry is asked for, so a derived type can copy from a base registered after it. The tables are
 * shared by the whole program and have no lock.
 */
#include "engine/core/Registry.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Entry {
  TypeInfo info;
  Registry::Builder build;
  bool built = false;
};
struct Tables {
  std::map<std::string, Entry> byName;  // stable nodes: entries never move
  std::map<std::type_index, Entry*> byType;
};
// A function-local static is built on first use, so Add works even while other files' static
// variables are still being initialised.
Tables& T() {
  static Tables t;
  return t;
}
const TypeInfo* Ensure(Entry& e) {
  if (!e.built) {
    e.built = true;  // set first: a type inheriting from itself must not recurse forever
    if (e.build) e.build(e.info);
  }
  return &e.info;
}
}  // namespace

bool Registry::Add(const std::string& name, std::type_index type,
                   std::function<std::unique_ptr<Component>()> create, Builder build) {
  auto& t = T();
  auto [it, inserted] = t.byName.try_emplace(name);
  // The first registration of a name wins; the second leaves both tables untouched.
  if (!inserted) {
    Log::Error("Component type registered twice: " + name);
    return false;
  }
  it->second.info.name = name;
  it->second.info.type = type;
  it->second.info.create = std::move(create);
  it->second.build = std::move(build);
  t.byType[type] = &it->second;
  return true;
}

const TypeInfo* Registry::Find(const std::string& name) {
  auto& t = T();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : Ensure(it->second);
}

const TypeInfo* Registry::Find(std::type_index type) {
  auto& t = T();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : Ensure(*it->second);
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, e] : T().byName)
    out.push_back(Ensure(e));
  return out;
}

bool CallMethod(Component& component, const std::string& method) {
  const TypeInfo* type = component.Type();
  const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
  if (!m) return false;
  // A method with only the int form gets 0 here.
  if (m->call)
    m->call(component);
  else
    m->callInt(component, 0);
  return true;
}

bool CallMethod(Component& component, const std::string& method, int argument) {
  const TypeInfo* type = component.Type();
  const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
  if (!m) return false;
  // The argument is dropped when only the plain form exists.
  if (m->callInt)
    m->callInt(component, argument);
  else
    m->call(component);
  return true;
}

}  // namespace engine

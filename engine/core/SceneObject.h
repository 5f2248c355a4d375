#pragma once
// SceneObject: a node of a scene's tree, with a name, a tag, an active flag, a transform and
// components. Objects and their components are owned by their scene; everything else refers to
// them through Handle, which reads empty once they are destroyed.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Lifetime {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject() override;

  Transform transform;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // Marked for destruction: it gets no further hooks and is gone at the end of the frame.
  bool IsDestroyed() const { return destroyed_; }
  Scene* GetScene() const { return scene_; }
  Handle<SceneObject> Self() { return Handle<SceneObject>(this); }
  std::string Path() const;  // "Root/Child/Name"

  // Hierarchy.
  Handle<SceneObject> Parent() const { return Handle<SceneObject>(parent_); }
  SceneObject* ParentRaw() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Handle<SceneObject> GetChild(size_t index) const;
  SceneObject* ChildRaw(size_t index) const { return children_[index].get(); }
  // Moves this object under parent (the scene root when empty). With worldPositionStays the
  // world position, rotation and scale are kept; otherwise the local values are.
  void SetParent(const Handle<SceneObject>& parent, bool worldPositionStays = true);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  void SetSiblingIndex(size_t index);
  size_t SiblingIndex() const;
  // A descendant by relative path ("Panel/Button"), active or not.
  Handle<SceneObject> FindChild(const std::string& path) const;
  Handle<SceneObject> CreateChild(std::string name);

  // Components.
  template <class T, class... Args>
  Handle<T> AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AdoptComponent(std::move(c));
    return Handle<T>(raw);
  }
  Handle<Component> AdoptComponent(std::unique_ptr<Component> component);
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t index) const { return components_[index].get(); }

  template <class T>
  Handle<T> GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = dynamic_cast<T*>(c.get())) return Handle<T>(t);
    return {};
  }
  template <class T>
  std::vector<Handle<T>> GetComponents() const {
    std::vector<Handle<T>> out;
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    return out;
  }
  // This object's and its descendants' components, depth first; inactive objects are skipped
  // unless includeInactive.
  template <class T>
  Handle<T> GetComponentInChildren(bool includeInactive = false) const {
    Handle<T> found;
    VisitTree(includeInactive, [&](const SceneObject& o) {
      if (!found) found = o.GetComponent<T>();
      return !found;
    });
    return found;
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Handle<T>> out;
    VisitTree(includeInactive, [&](const SceneObject& o) {
      for (auto& h : o.GetComponents<T>())
        out.push_back(h);
      return true;
    });
    return out;
  }
  template <class T>
  Handle<T> GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto h = o->GetComponent<T>()) return h;
    return {};
  }

  // Calls the method registered under this name on every component of this object that has
  // one. A name nothing answers to is logged; returns whether something answered.
  bool SendMessage(const std::string& method);
  bool SendMessage(const std::string& method, int argument);

  // Visits this object and its descendants depth first while fn returns true.
  bool VisitTree(bool includeInactive, const std::function<bool(const SceneObject&)>& fn) const;

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend void Destroy(SceneObject&, float);
  friend void DestroyImmediate(SceneObject&);
  std::unique_ptr<SceneObject> DetachFromOwner();
  void AttachTo(SceneObject* parent, Scene* scene, std::unique_ptr<SceneObject> self);
  void SetSceneRecursive(Scene* scene);
  void MarkDestroyedRecursive();

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Handle<T> Component::GetComponent() const {
  return object_->GetComponent<T>();
}

// Destroys an object (and its subtree) or a component at the end of the frame, or after a
// delay in game time.
void Destroy(SceneObject& object, float delay = 0);
void Destroy(Component& component, float delay = 0);
// Destroys now; memory is released at the end of the frame, so code iterating stays safe.
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);
// Keeps a root object (and its subtree) alive across scene loads.
void DontDestroyOnLoad(SceneObject& object);

// Finding among active objects of all loaded scenes.
Handle<SceneObject> Find(const std::string& nameOrPath);
Handle<SceneObject> FindWithTag(const std::string& tag);
std::vector<Handle<SceneObject>> FindObjectsWithTag(const std::string& tag);
// Visits every object of every loaded scene (depth first) while fn returns true.
void VisitAllObjects(bool includeInactive, const std::function<bool(const SceneObject&)>& fn);

template <class T>
Handle<T> FindObjectOfType(bool includeInactive = false) {
  Handle<T> found;
  VisitAllObjects(includeInactive, [&](const SceneObject& o) {
    for (auto& h : o.GetComponents<T>())
      if (includeInactive || h->Enabled()) {
        found = h;
        return false;
      }
    return true;
  });
  return found;
}
template <class T>
std::vector<Handle<T>> FindObjectsOfType(bool includeInactive = false) {
  std::vector<Handle<T>> out;
  VisitAllObjects(includeInactive, [&](const SceneObject& o) {
    for (auto& h : o.GetComponents<T>())
      if (includeInactive || h->Enabled()) out.push_back(h);
    return true;
  });
  return out;
}

// Creates an empty root object in the active scene.
Handle<SceneObject> CreateObject(std::string name);

}  // namespace engine

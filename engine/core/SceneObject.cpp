/*
 * Builds and changes the object tree, passes calls by name to components, and searches the loaded
 * scenes. Each object in a tree is owned by one unique_ptr, in its parent's child list or its
 * scene's root list, and moves between lists through DetachFromOwner and AttachTo. Changes of
 * activity or components reach the engine only in an activated scene; before that they are just
 * recorded. Destruction is handed to the engine, and objects marked destroyed are passed over by
 * searches and messages while they are still in the tree.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : transform(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children and components die with their object; their handles read empty from here on.
  components_.clear();
  children_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_ && scene_->Activated())
    if (Engine* e = Engine::CurrentOrNull()) e->RefreshLive(*this);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* p = parent_; p; p = p->parent_)
    path = p->name_ + "/" + path;
  return path;
}

Handle<SceneObject> SceneObject::GetChild(size_t index) const {
  if (index >= children_.size()) return {};
  return Handle<SceneObject>(children_[index].get());
}

// Hands ownership to the caller, who must attach or keep the result, or the object dies with it.
// The result is null when no list holds the object. scene_ still names the old scene afterwards.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
  auto take = [this](std::vector<std::unique_ptr<SceneObject>>& v) {
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it == v.end()) return std::unique_ptr<SceneObject>();
    // The pointer is moved out first, so erase removes an empty slot and doesn't delete the
    // object.
    auto self = std::move(*it);
    v.erase(it);
    return self;
  };
  std::unique_ptr<SceneObject> self;
  if (parent_)
    self = take(parent_->children_);
  else if (scene_)
    self = take(scene_->roots_);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_)
    c->SetSceneRecursive(scene);
}

// self must own this very object. A given parent decides the scene and the scene argument is then
// ignored; with neither, nothing would hold the object.
void SceneObject::AttachTo(SceneObject* parent, Scene* scene, std::unique_ptr<SceneObject> self) {
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
    SetSceneRecursive(parent->scene_);
  } else if (scene) {
    scene->roots_.push_back(std::move(self));
    SetSceneRecursive(scene);
  }
  transform.MarkDirty();
}

void SceneObject::SetParent(const Handle<SceneObject>& parent, bool worldPositionStays) {
  SceneObject* newParent = parent.Get();
  if (newParent == parent_) return;
  // Climbing from the new parent to its root catches the object itself as well as its descendants;
  // either would cut the subtree off in a cycle.
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("Cannot parent '" + name_ + "' under its own descendant");
      return;
    }
  Scene* scene = newParent ? newParent->scene_ : scene_;
  if (!scene) return;
  // Activity and world pose depend on the parent chain, so they are read before it changes.
  bool wasActive = ActiveInHierarchy();
  Vec3 pos = transform.Position();
  Quat rot = transform.Rotation();
  Vec3 scale = transform.LossyScale();

  auto self = DetachFromOwner();
  if (!self) return;
  AttachTo(newParent, scene, std::move(self));

  if (worldPositionStays) {
    transform.SetPosition(pos);
    transform.SetRotation(rot);
    // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. A zero
    // parent axis gives 0 instead of dividing by zero.
    Vec3 ps = newParent ? newParent->transform.LossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    transform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  if (wasActive != ActiveInHierarchy() && scene_->Activated())
    if (Engine* e = Engine::CurrentOrNull()) e->RefreshLive(*this);
}

// Needs a parent or a scene; SetAsLastSibling and SetAsFirstSibling test for that before coming
// here.
size_t SceneObject::SiblingIndex() const {
  const auto& v = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return i;
  return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
  auto& v = parent_ ? parent_->children_ : scene_->roots_;
  size_t from = SiblingIndex();
  // Too large an index means last, which SetAsLastSibling relies on by passing the largest size_t.
  if (index >= v.size()) index = v.size() - 1;
  if (from == index) return;
  auto self = std::move(v[from]);
  // index counts positions after the removal: in [A, B, C], moving A to 1 gives [B, C], then [B,
  // A, C].
  v.erase(v.begin() + long(from));
  v.insert(v.begin() + long(index), std::move(self));
}

void SceneObject::SetAsLastSibling() {
  if (parent_ || scene_) SetSiblingIndex(size_t(-1));
}

void SceneObject::SetAsFirstSibling() {
  if (parent_ || scene_) SetSiblingIndex(0);
}

// Takes one name per round: "Panel/Button" matches "Panel" among the children, then "Button" among
// that one's children. The first live match is final, so a second "Panel" isn't tried when the
// first has no "Button".
Handle<SceneObject> SceneObject::FindChild(const std::string& path) const {
  const SceneObject* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const SceneObject* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c.get();
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return Handle<SceneObject>(const_cast<SceneObject*>(cur));
}

Handle<SceneObject> SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = child.get();
  raw->AttachTo(this, scene_, std::move(child));
  return Handle<SceneObject>(raw);
}

Handle<Component> SceneObject::AdoptComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  components_.push_back(std::move(component));
  if (scene_ && scene_->Activated())
    if (Engine* e = Engine::CurrentOrNull()) e->ComponentAdded(*raw);
  return Handle<Component>(raw);
}

namespace {
template <class Call>
bool Send(SceneObject& o, const std::string& method, Call&& call) {
  if (o.IsDestroyed()) return false;
  // A called method may add or destroy components. Handles let the loop notice those that are
  // gone, and added ones don't get this message.
  std::vector<Handle<Component>> snapshot;
  for (size_t i = 0; i < o.ComponentCount(); ++i)
    snapshot.emplace_back(o.ComponentAt(i));
  bool answered = false;
  for (auto& h : snapshot) {
    Component* c = h.Get();
    if (!c || c->IsDestroyed()) continue;
    const TypeInfo* t = c->Type();
    if (!t || !t->FindMethod(method)) continue;
    answered = true;
    if (Engine* e = Engine::CurrentOrNull())
      e->Guard(*c, method.c_str(), [&] { call(*c); });
    else
      call(*c);
  }
  if (!answered) Log::Warning("SendMessage " + method + " has no receiver on '" + o.Name() + "'");
  return answered;
}
}  // namespace

bool SceneObject::SendMessage(const std::string& method) {
  // Without an argument the call switches the object on; nothing passes to the components.
  if (method == "SetActive") {
    SetActive(true);
    return true;
  }
  return Send(*this, method, [&](Component& c) { CallMethod(c, method); });
}

bool SceneObject::SendMessage(const std::string& method, int argument) {
  if (method == "SetActive") {
    SetActive(argument != 0);
    return true;
  }
  return Send(*this, method, [&](Component& c) { CallMethod(c, method, argument); });
}

bool SceneObject::VisitTree(bool includeInactive,
                            const std::function<bool(const SceneObject&)>& fn) const {
  // True means go on, so a skipped subtree doesn't end the walk. Testing activeSelf_ is enough
  // when the walk starts at a root, since a subtree under an inactive ancestor has already been
  // cut off.
  if (destroyed_ || (!includeInactive && !activeSelf_)) return true;
  if (!fn(*this)) return false;
  for (size_t i = 0; i < children_.size(); ++i)
    if (!children_[i]->VisitTree(includeInactive, fn)) return false;
  return true;
}

void SceneObject::MarkDestroyedRecursive() {
  destroyed_ = true;
  for (auto& c : children_)
    c->MarkDestroyedRecursive();
}

void Destroy(SceneObject& object, float delay) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  if (delay > 0) {
    // The handle reads empty if the object dies before the delay ends, and the call then does
    // nothing.
    Handle<SceneObject> h(&object);
    e->GetScheduler().After(&object, delay, false, [h] {
      if (h) Destroy(*h, 0);
    });
    return;
  }
  e->QueueDestroy(object);
}

void Destroy(Component& component, float delay) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  if (delay > 0) {
    Handle<Component> h(&component);
    e->GetScheduler().After(&component, delay, false, [h] {
      if (h) Destroy(*h, 0);
    });
    return;
  }
  e->QueueDestroy(component);
}

void DestroyImmediate(SceneObject& object) {
  if (Engine* e = Engine::CurrentOrNull()) e->DestroyNow(object);
}

void DestroyImmediate(Component& component) {
  if (Engine* e = Engine::CurrentOrNull()) e->DestroyNow(component);
}

void DontDestroyOnLoad(SceneObject& object) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  Scene& survivors = e->Scenes().Survivors();
  if (object.GetScene() == &survivors) return;
  // Only roots can move, so an object deep in a tree takes its whole tree along.
  SceneObject* root = &object;
  while (root->ParentRaw())
    root = root->ParentRaw();
  if (root->GetScene() == &survivors) return;
  e->Scenes().MoveToSurvivors(*root);
}

void VisitAllObjects(bool includeInactive, const std::function<bool(const SceneObject&)>& fn) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  auto visitScene = [&](const Scene& s) {
    for (size_t i = 0; i < s.RootCount(); ++i)
      if (!s.RootAt(i)->VisitTree(includeInactive, fn)) return false;
    return true;
  };
  // A false from fn ends everything, so later scenes and the survivors are skipped.
  for (auto& s : e->Scenes().Loaded())
    if (!visitScene(*s)) return;
  visitScene(e->Scenes().Survivors());
}

Handle<SceneObject> Find(const std::string& nameOrPath) {
  Handle<SceneObject> found;
  if (nameOrPath.find('/') != std::string::npos) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return {};
    std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
    for (auto& s : e->Scenes().Loaded()) {
      found = s->FindPath(path);
      // An inactive match doesn't end the search; the next scene may have an active one at the
      // same path.
      if (found && found->ActiveInHierarchy()) return found;
    }
    found = e->Scenes().Survivors().FindPath(path);
    return found && found->ActiveInHierarchy() ? found : Handle<SceneObject>();
  }
  VisitAllObjects(false, [&](const SceneObject& o) {
    if (o.Name() != nameOrPath) return true;
    found = Handle<SceneObject>(const_cast<SceneObject*>(&o));
    return false;
  });
  return found;
}

Handle<SceneObject> FindWithTag(const std::string& tag) {
  Handle<SceneObject> found;
  VisitAllObjects(false, [&](const SceneObject& o) {
    if (o.Tag() != tag) return true;
    found = Handle<SceneObject>(const_cast<SceneObject*>(&o));
    return false;
  });
  return found;
}

std::vector<Handle<SceneObject>> FindObjectsWithTag(const std::string& tag) {
  std::vector<Handle<SceneObject>> out;
  VisitAllObjects(false, [&](const SceneObject& o) {
    // Returning true even on a match keeps the walk going to collect the rest.
    if (o.Tag() == tag) out.emplace_back(const_cast<SceneObject*>(&o));
    return true;
  });
  return out;
}

Handle<SceneObject> CreateObject(std::string name) {
  Engine& e = Engine::Current();
  Scene* s = e.Scenes().ActiveScene();
  // With no active scene the object goes to the survivors and outlasts scene loads.
  if (!s) s = &e.Scenes().Survivors();
  return s->CreateRoot(std::move(name));
}

}  // namespace engine

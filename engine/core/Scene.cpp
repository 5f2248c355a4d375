#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() {
  roots_.clear();
}

Handle<SceneObject> Scene::CreateRoot(std::string name) {
  auto o = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = o.get();
  raw->AttachTo(nullptr, this, std::move(o));
  return Handle<SceneObject>(raw);
}

Handle<SceneObject> Scene::FindPath(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->IsDestroyed() || r->Name() != first) continue;
    if (slash == std::string::npos) return Handle<SceneObject>(r.get());
    if (auto h = r->FindChild(path.substr(slash + 1))) return h;
  }
  return {};
}

void Scene::Activate() {
  if (activated_) return;
  activated_ = true;
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  // Hooks may move a root out (to the survivors) while the roots are visited: go over a
  // snapshot, so that the roots after it are not skipped.
  std::vector<Handle<SceneObject>> roots;
  roots.reserve(roots_.size());
  for (auto& r : roots_)
    roots.emplace_back(r.get());
  for (auto& r : roots)
    if (r) e->ActivateTree(*r);
}

void Scene::DestroyAll() {
  Engine* e = Engine::CurrentOrNull();
  // Newest roots first would be arbitrary; tree order keeps teardown predictable.
  while (!roots_.empty()) {
    SceneObject& r = *roots_.front();
    if (e)
      e->DestroyNow(r);
    else
      roots_.erase(roots_.begin());
  }
  activated_ = false;
}

}  // namespace engine

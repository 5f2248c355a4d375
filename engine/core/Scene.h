#pragma once
// Scene: a loaded tree of scene objects, named, with its build index (-1 for the scene that holds
// the objects surviving scene changes).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  // Lifecycle hooks run only once a scene is activated (after loading finished).
  bool Activated() const { return activated_; }

  Handle<SceneObject> CreateRoot(std::string name);
  size_t RootCount() const { return roots_.size(); }
  SceneObject* RootAt(size_t i) const { return roots_[i].get(); }
  // A root by name, or a path from a root ("Canvas/Panel/Button"), active or not.
  Handle<SceneObject> FindPath(const std::string& path) const;

  // Wakes and enables every object, in tree order.
  void Activate();
  // Runs OnDisable/OnDestroy over the whole tree and releases it.
  void DestroyAll();

 private:
  friend class SceneObject;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  bool activated_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine

/*
 * Queues scene loads and unloads during a frame and carries them out in ProcessPending, in the
 * order asked. A load goes through LoadNow: read the new scene, unload the old ones unless
 * additive, take ownership, then activate. Survivors live in a scene outside scenes_, which is why
 * UnloadAll doesn't reach them.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager() : survivors_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  // SetActive and AdoptComponent tell the engine only about activated scenes, so this one must
  // count as activated from the start.
  survivors_->activated_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(int buildIndex) {
  pending_.push_back({Request::Kind::Load, buildIndex, {}});
}

void SceneManager::LoadSceneAdditive(const std::string& name) {
  pending_.push_back({Request::Kind::Additive, -1, name});
}

void SceneManager::UnloadScene(const std::string& name) {
  pending_.push_back({Request::Kind::Unload, -1, name});
}

int SceneManager::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return int(i);
  return -1;
}

Scene* SceneManager::ActiveScene() const {
  return active_;
}

int SceneManager::ActiveBuildIndex() const {
  return active_ ? active_->BuildIndex() : -1;
}

Scene* SceneManager::FindScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

void SceneManager::Unload(Scene& scene) {
  // The callback comes first, while the tree is still whole. The reference is dead once the scene
  // is erased below.
  if (onSceneUnloading) onSceneUnloading(scene);
  scene.DestroyAll();
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
    if (it->get() == &scene) {
      if (active_ == &scene) active_ = nullptr;
      scenes_.erase(it);
      break;
    }
  // The newest remaining scene takes over: with A and B loaded and B active, unloading B makes A
  // active.
  if (!active_ && !scenes_.empty()) active_ = scenes_.back().get();
}

void SceneManager::UnloadAll() {
  while (!scenes_.empty())
    Unload(*scenes_.back());
}

void SceneManager::MoveToSurvivors(SceneObject& root) {
  auto self = root.DetachFromOwner();
  if (self) root.AttachTo(nullptr, survivors_.get(), std::move(self));
}

bool SceneManager::LoadNow(int buildIndex, bool additive, std::string* errorOut) {
  if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
    std::string msg =
        "Scene with build index " + std::to_string(buildIndex) + " is not in the build list";
    Log::Error(msg);
    if (errorOut) *errorOut = msg;
    return false;
  }
  if (!loader_) {
    Log::Error("No scene loader set");
    return false;
  }
  std::string error;
  // Read the file before unloading anything: a refused file leaves the current scene running.
  auto scene = loader_(buildList_[size_t(buildIndex)], buildIndex, error);
  if (!scene) {
    Log::Error(error);
    if (errorOut) *errorOut = error;
    return false;
  }
  if (!additive) UnloadAll();
  Scene* raw = scene.get();
  // The scene is listed and made active before Activate, so its awake hooks can already find it
  // here.
  scenes_.push_back(std::move(scene));
  if (!additive || !active_) active_ = raw;
  raw->Activate();
  if (onSceneLoaded) onSceneLoaded(*raw);
  return true;
}

void SceneManager::ProcessPending() {
  // Requests made by the loads themselves (awake hooks) wait for the next frame.
  std::vector<Request> requests;
  requests.swap(pending_);
  for (auto& r : requests) {
    switch (r.kind) {
      case Request::Kind::Load:
        LoadNow(r.index, false);
        break;
      case Request::Kind::Additive: {
        int index = IndexOf(r.name);
        if (index < 0)
          Log::Error("Scene '" + r.name + "' is not in the build list");
        else
          LoadNow(index, true);
        break;
      }
      case Request::Kind::Unload:
        // Names are looked up only now, so an unload can hit a scene that an earlier request in
        // this batch loaded.
        if (Scene* s = FindScene(r.name))
          Unload(*s);
        else
          Log::Error("Scene '" + r.name + "' is not loaded");
        break;
    }
  }
}

}  // namespace engine

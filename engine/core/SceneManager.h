#pragma once
// SceneManager: the build list, the loaded scenes and the scene that keeps survivors. Loads and
// unloads asked for during a frame happen at its end, in the order asked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

struct BuildEntry {
  std::string name;  // the scene's name, used for loading by name
  std::string file;  // scene file, relative to the asset folder
};

class SceneManager {
 public:
  // Builds a scene from a file; returns null and sets error when the file is refused.
  using Loader =
      std::function<std::unique_ptr<Scene>(const BuildEntry&, int buildIndex, std::string& error)>;

  SceneManager();
  ~SceneManager();

  void SetBuildList(std::vector<BuildEntry> list) { buildList_ = std::move(list); }
  const std::vector<BuildEntry>& BuildList() const { return buildList_; }
  void SetLoader(Loader loader) { loader_ = std::move(loader); }

  // Replaces every loaded scene (survivors stay) with this build index, at the end of the frame.
  void LoadScene(int buildIndex);
  void LoadSceneAdditive(const std::string& name);
  void UnloadScene(const std::string& name);
  // Performs pending loads now (the engine calls this at the end of each frame).
  void ProcessPending();
  bool HasPending() const { return !pending_.empty(); }

  // The scene most recently loaded by index (or additively when nothing else is loaded).
  Scene* ActiveScene() const;
  int ActiveBuildIndex() const;
  Scene* FindScene(const std::string& name) const;
  Scene& Survivors() { return *survivors_; }
  const std::vector<std::unique_ptr<Scene>>& Loaded() const { return scenes_; }
  // Loads a scene now, bypassing the queue; for tests and start-up. Returns false on refusal.
  bool LoadNow(int buildIndex, bool additive, std::string* error = nullptr);
  void UnloadAll();
  // Re-homes a root object into the survivors' scene.
  void MoveToSurvivors(SceneObject& root);
  // Called after each completed load with the new scene.
  std::function<void(Scene&)> onSceneLoaded;
  std::function<void(Scene&)> onSceneUnloading;

 private:
  struct Request {
    enum class Kind { Load, Additive, Unload } kind;
    int index = -1;
    std::string name;
  };
  int IndexOf(const std::string& name) const;
  void Unload(Scene& scene);

  std::vector<BuildEntry> buildList_;
  Loader loader_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> survivors_;
  std::vector<Request> pending_;
  Scene* active_ = nullptr;
};

}  // namespace engine

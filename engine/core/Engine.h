#pragma once
// Engine: owns the scenes, the scheduler, the settings, the platform and the modules, and runs
// one frame per call of Frame(): input, each-frame hooks, timed sequences and delayed calls,
// tweens, physics, draw, end of frame (deferred destroys, end-of-frame waits, scene loads).
// One engine is current at a time; game code reaches it through Engine::Current().
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/MessageCatalogue.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"

namespace engine {

struct EngineOptions {
  std::string dataDir;  // settings and records; "" keeps settings in memory
  int width = 1280, height = 720;
  bool headless = true;
  uint64_t seed = 1;
};

class Engine {
 public:
  explicit Engine(EngineOptions options, std::unique_ptr<Platform> platform = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  const EngineOptions& Options() const { return options_; }
  SceneManager& Scenes() { return scenes_; }
  Scheduler& GetScheduler() { return scheduler_; }
  Settings& GetSettings() { return *settings_; }
  Platform& GetPlatform() { return *platform_; }
  // The texts a player reads, in the run's language (empty: English, the texts as written).
  const MessageCatalogue& Messages() const { return messages_; }
  void SetMessages(MessageCatalogue messages) { messages_ = std::move(messages); }

  // Modules, one per type, stepped in the order added.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systemIndex_[typeid(T)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  const std::vector<std::unique_ptr<System>>& Systems() const { return systems_; }

  // One frame of realDelta seconds of real time.
  void Frame(float realDelta);
  // Runs frames of 1/60 s until the game time has advanced by seconds (for tests).
  void RunSeconds(double seconds, float frame = 1.0f / 60.0f);
  void RunFrames(int frames, float frame = 1.0f / 60.0f);

  // Lifecycle plumbing used by SceneObject and Scene.
  void ComponentAdded(Component& c);
  void RefreshLive(SceneObject& o);  // after an active flag or an enabled flag changed
  void SetComponentEnabled(Component& c, bool enabled);
  void QueueDestroy(SceneObject& o);
  void QueueDestroy(Component& c);
  void DestroyNow(SceneObject& o);
  void DestroyNow(Component& c);
  void ActivateTree(SceneObject& o);  // wakes a freshly activated scene's object tree
  // Calls one hook, logging (not propagating) what it throws.
  template <class F>
  void Guard(Component& c, const char* hook, F&& f);

 private:
  void RunStarts();
  void RunUpdates();
  void FlushDestroys();
  void Teardown(SceneObject& o, bool disableFirst);
  void Teardown(Component& c);
  void LogHookFailure(Component& c, const char* hook, const char* what);

  EngineOptions options_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Settings> settings_;
  SceneManager scenes_;
  Scheduler scheduler_;
  MessageCatalogue messages_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemIndex_;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Component>> updateList_;  // reused each frame
  std::vector<Handle<SceneObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<std::unique_ptr<SceneObject>> graveObjects_;
  std::vector<std::unique_ptr<Component>> graveComponents_;
  Engine* previous_ = nullptr;
  int framesSinceSaveTry_ = 0;
};

template <class F>
void Engine::Guard(Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogHookFailure(c, hook, e.what());
  }
}

}  // namespace engine

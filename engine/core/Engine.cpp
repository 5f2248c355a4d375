/*
 * Runs the frame loop and moves components through their lifecycle. ComponentAdded and RefreshLive
 * wake components and queue them in pendingStart_; Frame then starts them, updates the live ones
 * and steps the modules. Destruction has two stages: QueueDestroy marks the target, and
 * FlushDestroys later tears it down through DestroyNow, which parks the memory in the grave lists
 * until the frame ends. Lifecycle hooks go through Guard, so a std::exception from one is logged
 * and the frame goes on.
 */
#include "engine/core/Engine.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// The newest engine. Each one keeps its predecessor in previous_ and restores it when destroyed,
// so nested engines must be destroyed in reverse order.
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options, std::unique_ptr<Platform> platform)
    : options_(std::move(options)), platform_(std::move(platform)) {
  if (!platform_) platform_ = std::make_unique<Platform>();
  platform_->SetScreenSize(options_.width, options_.height);
  std::string settingsPath;
  if (!options_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) Log::Error("Cannot create the data folder " + options_.dataDir + ": " + ec.message());
    settingsPath = (std::filesystem::path(options_.dataDir) / "settings.json").string();
  }
  settings_ = std::make_unique<Settings>(settingsPath);
  previous_ = current;
  current = this;
  Time::Reset();
  Random::Seed(options_.seed);
  scenes_.onSceneLoaded = [this](Scene& s) {
    for (auto& sys : systems_)
      sys->OnSceneLoaded(s);
  };
  scenes_.onSceneUnloading = [this](Scene& s) {
    for (auto& sys : systems_)
      sys->OnSceneUnloading(s);
  };
}

Engine::~Engine() {
  // Scenes and surviving objects go first, while the scheduler, the modules and Current() still
  // exist for the hooks their teardown runs.
  scenes_.UnloadAll();
  scenes_.Survivors().DestroyAll();
  scheduler_.Clear();
  graveComponents_.clear();
  graveObjects_.clear();
  systems_.clear();
  current = previous_;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

Engine* Engine::CurrentOrNull() {
  return current;
}

void Engine::LogHookFailure(Component& c, const char* hook, const char* what) {
  std::string obj = c.object_ ? c.object_->Path() : std::string("?");
  Log::Error(c.TypeName() + "." + hook + " on '" + obj + "' failed: " + what);
}

void Engine::Frame(float realDelta) {
  Time::BeginFrame(realDelta);
  for (auto& s : systems_)
    s->ProcessInput();
  // Starts come before updates, so a component gets its first Update in the frame of its Start;
  // one added during an Update waits for the next frame.
  RunStarts();
  RunUpdates();
  scheduler_.RunTimed();
  for (auto& s : systems_)
    s->UpdateTweens();
  for (auto& s : systems_)
    s->StepPhysics();
  for (auto& s : systems_)
    s->Draw();
  FlushDestroys();
  scheduler_.RunEndOfFrame();
  for (auto& s : systems_)
    s->EndOfFrame();
  FlushDestroys();
  scenes_.ProcessPending();
  graveComponents_.clear();
  graveObjects_.clear();
  // A save that failed (a full disk) is tried again every two seconds of play, so the progress
  // reaches the disk as soon as there is room, even if nothing changes meanwhile.
  if (settings_->Unsaved() && ++framesSinceSaveTry_ >= 120) {
    framesSinceSaveTry_ = 0;
    settings_->RetrySave();
  }
}

void Engine::RunSeconds(double seconds, float frame) {
  // Measured on the real-time clock. Taking off 1e-9 keeps a rounding error just short of the end
  // from costing one more frame.
  double end = Time::RealTime() + seconds - 1e-9;
  while (Time::RealTime() < end)
    Frame(frame);
}

void Engine::RunFrames(int frames, float frame) {
  for (int i = 0; i < frames; ++i)
    Frame(frame);
}

void Engine::RunStarts() {
  // Starts added while starting (a start that adds a component) run in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    // A component that went live, off and live again before its start is queued twice; started_
    // lets only the first entry through. It is set before the call, so a Start that throws is not
    // repeated.
    if (!c || c->started_ || !c->live_ || c->destroyed_ || c->object_->IsDestroyed()) continue;
    c->started_ = true;
    Guard(*c, "Start", [c] { c->Start(); });
  }
  // Components still waiting (disabled before their start) stay queued until they go live.
  std::erase_if(pendingStart_, [](const Handle<Component>& h) {
    Component* c = h.Get();
    return !c || c->started_;
  });
}

// Gathers handles first and calls afterwards, because an Update may add or destroy objects. Each
// entry is checked again before its call, since an earlier Update may have disabled or destroyed
// it.
void Engine::RunUpdates() {
  updateList_.clear();
  auto collect = [this](const Scene& s) {
    for (size_t i = 0; i < s.RootCount(); ++i)
      s.RootAt(i)->VisitTree(false, [this](const SceneObject& o) {
        for (size_t k = 0; k < o.ComponentCount(); ++k) {
          Component* c = o.ComponentAt(k);
          if (c->live_ && c->started_) updateList_.emplace_back(c);
        }
        return true;
      });
  };
  for (auto& s : scenes_.Loaded())
    collect(*s);
  collect(scenes_.Survivors());
  for (auto& h : updateList_) {
    Component* c = h.Get();
    if (!c || !c->live_ || c->destroyed_ || c->object_->IsDestroyed()) continue;
    Guard(*c, "Update", [c] { c->Update(); });
  }
}

void Engine::ComponentAdded(Component& c) {
  SceneObject& o = *c.object_;
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    Guard(c, "Awake", [&c] { c.Awake(); });
  }
  // Read only now because Awake may have disabled or destroyed the component. live_ is set before
  // OnEnable so that a RefreshLive reached from the hook does not deliver it twice.
  if (c.enabled_ && !c.live_ && !c.destroyed_) {
    c.live_ = true;
    Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.started_) pendingStart_.emplace_back(&c);
  }
}

void Engine::ActivateTree(SceneObject& o) {
  RefreshLive(o);
}

void Engine::RefreshLive(SceneObject& root) {
  if (!root.scene_ || !root.scene_->Activated()) return;
  // Visits the subtree with each object's current activity; hooks may change the tree, so
  // indices are re-read at every step.
  std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
    if (o.IsDestroyed()) return;
    bool active = o.ActiveInHierarchy();
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component* c = o.components_[i].get();
      if (c->destroyed_) continue;
      bool shouldLive = active && c->enabled_;
      if (active && !c->awoken_) {
        c->awoken_ = true;
        Guard(*c, "Awake", [c] { c->Awake(); });
        // Awake may have changed the component list; c is followed further only while this slot
        // still holds it.
        if (i >= o.components_.size() || o.components_[i].get() != c) continue;
        shouldLive = o.ActiveInHierarchy() && c->enabled_ && !c->destroyed_;
      }
      if (shouldLive && !c->live_) {
        c->live_ = true;
        Guard(*c, "OnEnable", [c] { c->OnEnable(); });
        if (!c->started_) pendingStart_.emplace_back(c);
      } else if (!shouldLive && c->live_) {
        c->live_ = false;
        Guard(*c, "OnDisable", [c] { c->OnDisable(); });
        // Disabling just the component does not stop its sequences here; an inactive object does.
        if (!active) scheduler_.StopAll(*c);
      }
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
      visit(*o.children_[i]);
  };
  visit(root);
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
  c.SetEnabled(enabled);
}

void Engine::QueueDestroy(SceneObject& o) {
  if (o.destroyed_) return;
  o.MarkDestroyedRecursive();
  destroyObjects_.emplace_back(&o);
}

void Engine::QueueDestroy(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  destroyComponents_.emplace_back(&c);
}

// A component that never woke gets neither hook, and one that is awake but disabled gets only
// OnDestroy. MarkDead comes last, so handles to the component still work inside its own hooks.
void Engine::Teardown(Component& c) {
  if (c.live_) {
    c.live_ = false;
    Guard(c, "OnDisable", [&c] { c.OnDisable(); });
  }
  if (c.awoken_) Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
  scheduler_.StopAll(c);
  scheduler_.CancelInvoke(c);
  c.MarkDead();
}

void Engine::Teardown(SceneObject& o, bool) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    c->destroyed_ = true;
    Teardown(*c);
  }
  // Children go before this object is marked dead, so their hooks can still reach it through a
  // handle, though its components already read as empty.
  for (size_t i = 0; i < o.children_.size(); ++i)
    Teardown(*o.children_[i], false);
  o.MarkDead();
}

void Engine::DestroyNow(SceneObject& o) {
  if (!o.Alive()) return;
  o.MarkDestroyedRecursive();
  Teardown(o, true);
  auto self = o.DetachFromOwner();
  // Parked rather than freed, because the call may come from a hook of this very object, which
  // must be able to return.
  if (self) graveObjects_.push_back(std::move(self));
}

void Engine::DestroyNow(Component& c) {
  if (!c.Alive()) return;
  c.destroyed_ = true;
  Teardown(c);
  auto& v = c.object_->components_;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == &c) {
      graveComponents_.push_back(std::move(*it));
      v.erase(it);
      break;
    }
}

void Engine::FlushDestroys() {
  // Destroy hooks may queue more destroys; keep going until none are left.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // The list is moved aside because hooks may queue more while it is walked; those wait for the
    // next round.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& h : comps)
      if (Component* c = h.Get()) DestroyNow(*c);
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& h : objs)
      if (SceneObject* o = h.Get()) DestroyNow(*o);
  }
}

}  // namespace engine

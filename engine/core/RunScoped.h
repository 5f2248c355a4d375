#pragma once
// RunScoped: what a part of the game keeps for the whole run (beyond any one scene) lives in an
// engine module of its own type, declared beside the part that owns it and made the first time
// it is asked for. A new engine starts with none, so each engine (each play test) is a new run.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {

// The current engine's module of type T (T derives from System), made on first use.
template <class T>
T& RunScoped() {
  Engine& engine = Engine::Current();
  if (T* state = engine.GetSystem<T>()) return *state;
  return engine.AddSystem(std::make_unique<T>());
}

// The single live instance of a service component T in this run (empty while there is none).
template <class T>
struct LiveInstance : System {
  Handle<T> instance;
};
template <class T>
Handle<T>& Live() {
  return RunScoped<LiveInstance<T>>().instance;
}

}  // namespace engine

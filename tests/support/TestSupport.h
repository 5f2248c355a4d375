#pragma once
// Shared test fixtures: an engine with a scene to build in, and a fresh folder (TempDir.h).
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// An engine (settings in memory, log echo off) with one activated scene to add objects to.
struct EngineFixture {
  explicit EngineFixture(engine::EngineOptions options = {});
  std::unique_ptr<engine::Engine> engine;
  // The scene loaded now (a test may load the scene again, which replaces it).
  engine::Scene& ActiveScene() const { return *engine->Scenes().ActiveScene(); }
  engine::Handle<engine::SceneObject> Make(const std::string& name);
  void Frames(int n) { engine->RunFrames(n); }
};

}  // namespace testing_support

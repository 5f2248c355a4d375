#pragma once
// Shared test fixtures: a fresh temporary folder, and an engine with a scene to build in.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace testing_support {

// A new empty folder, removed with its content when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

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

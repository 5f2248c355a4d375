#include "tests/support/TestSupport.h"

#include <unistd.h>
#include <atomic>
#include <random>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/Runtime.h"

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  path_ = base / ("pellowin-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                  "-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

EngineFixture::EngineFixture(engine::EngineOptions options) {
  engine::Log::SetEcho(false);
  engine = std::make_unique<engine::Engine>(options);
  engine::InstallStandardSystems(*engine);
  engine->Scenes().SetBuildList({{"Test", "test.json"}});
  // An empty scene, loaded through the manager so it counts as the active scene.
  engine->Scenes().SetLoader([](const engine::BuildEntry& e, int index, std::string&) {
    return std::make_unique<engine::Scene>(e.name, index);
  });
  engine->Scenes().LoadNow(0, false);
}

engine::Handle<engine::SceneObject> EngineFixture::Make(const std::string& name) {
  return ActiveScene().CreateRoot(name);
}

}  // namespace testing_support

#include "tests/support/TestSupport.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/Runtime.h"

namespace testing_support {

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

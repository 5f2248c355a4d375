// The scene manager: loads at the end of the frame, additive loads by name, survivors.
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/Runtime.h"

using namespace engine;

namespace {

// Asks for a scene from inside its own Update, and counts its updates so a test can see whether it
// still runs.
class SceneProbe : public Component {
 public:
  // A build index, with -1 for no request; 0 is a real scene, so the test for a request is >= 0.
  int loadOnUpdate = -1;
  int updates = 0;
  int counter = 0;
  void Update() override {
    ++updates;
    if (loadOnUpdate >= 0) {
      Engine::Current().Scenes().LoadScene(loadOnUpdate);
      // Cleared after asking, so one probe asks once even if it lives on, as it does when the load
      // is refused.
      loadOnUpdate = -1;
    }
  }
};

struct Scenes : ::testing::Test {
  void SetUp() override {
    Log::SetEcho(false);
    engine = std::make_unique<Engine>(EngineOptions{});
    InstallStandardSystems(*engine);
    engine->Scenes().SetBuildList({{"First", "first"}, {"Second", "second"}, {"Extra", "extra"}});
    // Reads the map when a scene is loaded, not now, so a test can replace a text up to that
    // moment.
    engine->Scenes().SetLoader([this](const BuildEntry& e, int index, std::string& error) {
      return SceneLoader::LoadText(files[e.file], e.file, index, error);
    });
  }
  // The requester stands before the witness, so the load is asked for while the frame still has an
  // object to update.
  std::map<std::string, std::string> files = {
      {"first", R"({"name": "First", "objects": [
          {"name": "Requester", "components": [{"type": "SceneProbe", "loadOnUpdate": 1}]},
          {"name": "Witness", "components": [{"type": "SceneProbe"}]}]})"},
      {"second", R"({"name": "Second", "objects": [{"name": "Two"}]})"},
      {"extra", R"({"name": "Extra", "objects": [{"name": "Bonus"}]})"},
  };
  // Declared after the texts, so it is destroyed before them; its loader refers to this fixture.
  std::unique_ptr<Engine> engine;
};

}  // namespace

PELLOWIN_COMPONENT(SceneProbe) {
  type.Field("loadOnUpdate", &SceneProbe::loadOnUpdate);
  type.Field("counter", &SceneProbe::counter);
}

TEST_F(Scenes, ALoadAskedMidFrameHappensAtItsEnd) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0, false));
  auto witness = Find("Witness")->GetComponent<SceneProbe>();
  engine->Frame(1 / 60.f);  // Start frame: the requester asks for scene 1 in its first Update
  EXPECT_FALSE(witness) << "the first scene is gone after the frame";
  EXPECT_EQ(engine->Scenes().ActiveBuildIndex(), 1);
  EXPECT_TRUE(Find("Two"));
}

TEST_F(Scenes, ASurvivorKeepsItsStateAcrossALoad) {
  files["first"] = R"({"name": "First", "objects": [
      {"name": "Keeper", "components": [{"type": "SceneProbe", "counter": 41}]}]})";
  ASSERT_TRUE(engine->Scenes().LoadNow(0, false));
  auto keeper = Find("Keeper");
  DontDestroyOnLoad(*keeper);
  // Makes 42 out of the file's 41: a keeper built again from its file would show 41.
  keeper->GetComponent<SceneProbe>()->counter++;
  engine->Scenes().LoadScene(1);
  // The load comes at the end of the first frame; the second shows the survivor updating in the
  // new scene.
  engine->RunFrames(2);
  ASSERT_TRUE(keeper);
  EXPECT_EQ(keeper->GetComponent<SceneProbe>()->counter, 42);
  EXPECT_GE(keeper->GetComponent<SceneProbe>()->updates, 2) << "a survivor keeps running";
  EXPECT_EQ(engine->Scenes().ActiveBuildIndex(), 1);
}

TEST_F(Scenes, AdditiveLoadAndUnloadByName) {
  ASSERT_TRUE(engine->Scenes().LoadNow(1, false));
  engine->Scenes().LoadSceneAdditive("Extra");
  engine->Frame(1 / 60.f);
  EXPECT_TRUE(Find("Two"));
  EXPECT_TRUE(Find("Bonus"));
  EXPECT_EQ(engine->Scenes().ActiveBuildIndex(), 1) << "an additive load keeps the active scene";
  engine->Scenes().UnloadScene("Extra");
  // Both requests wait for the same frame end and are carried out in the order asked. The other
  // way round, the scene would end up unloaded.
  engine->Scenes().LoadSceneAdditive("Extra");  // unload then reload, as a restart does
  engine->Frame(1 / 60.f);
  EXPECT_TRUE(Find("Bonus"));
  // Second and one Extra: the reload replaced the old copy and did not add another.
  EXPECT_EQ(engine->Scenes().Loaded().size(), 2u);
  LogCapture log;
  engine->Scenes().UnloadScene("Nowhere");
  engine->Frame(1 / 60.f);
  EXPECT_TRUE(log.ContainsError("Nowhere"));
}

TEST_F(Scenes, ARefusedSceneLeavesTheCurrentOneRunning) {
  // The component type is not registered, so the loader refuses the file that the requester asks
  // for.
  files["second"] =
      R"({"name": "Second", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
  ASSERT_TRUE(engine->Scenes().LoadNow(0, false));
  LogCapture log;
  // The first frame asks and is refused; the second runs with the old scene still in place.
  engine->RunFrames(2);
  EXPECT_TRUE(log.ContainsError("Nope"));
  EXPECT_EQ(engine->Scenes().ActiveBuildIndex(), 0);
  EXPECT_TRUE(Find("Witness"));
}

// Presentation components of the shell: position shuffle, safe-area notifications, aspect fix,
// the splash and the scene-flow guards.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/shell/AspectRatio.h"
#include "game/shell/GamePlay.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/RandomizePosition.h"
#include "game/shell/SafeAreaDetection.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SplashScreen.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// A build list of empty scenes named by index, so scene changes can be watched.
struct FlowFixture : EngineFixture {
  FlowFixture() {
    std::vector<BuildEntry> list;
    for (int i = 0; i < 14; ++i) list.push_back({"S" + std::to_string(i), "s"});
    engine->Scenes().SetBuildList(list);
    engine->Scenes().LoadNow(game::scenes::kSelection, false);
    scene = engine->Scenes().ActiveScene();
  }
  int Open() const { return engine->Scenes().ActiveBuildIndex(); }
};

}  // namespace

TEST(Shuffle, EveryToyLandsOnOneSlotAndAllAssignmentsOccur) {
  EngineFixture f;
  Random::Seed(7);
  std::map<std::string, int> seen;  // assignment (toy order on the slots) -> count
  for (int run = 0; run < 300; ++run) {
    auto holder = f.Make("Shuffler");
    auto shuffle = holder->AddComponent<game::RandomizePosition>();
    std::vector<Handle<SceneObject>> toys;
    for (int i = 0; i < 3; ++i) toys.push_back(f.Make("T" + std::to_string(i)));
    shuffle->toys = toys;
    shuffle->positionX = {-3, 0, 3, 9};  // one slot more than toys: never used
    shuffle->positionY = {1, 2, 3, 9};
    f.Frames(1);
    std::string order;
    std::set<float> used;
    for (int slot = 0; slot < 3; ++slot)
      for (auto& t : toys)
        if (t->transform.Position() == Vec3(shuffle->positionX[slot], shuffle->positionY[slot], 0)) {
          order += t->Name().back();
          used.insert(float(slot));
        }
    ASSERT_EQ(order.size(), 3u) << "each slot holds exactly one toy";
    ASSERT_EQ(used.size(), 3u);
    ++seen[order];
    Destroy(*holder);
    for (auto& t : toys) Destroy(*t);
    f.Frames(1);
  }
  // A uniform shuffle of three gives all six orders, each about 50 times in 300.
  EXPECT_EQ(seen.size(), 6u);
  for (auto& [order, count] : seen) EXPECT_GT(count, 20) << order;
}

TEST(Shuffle, TooFewSlotsIsLoggedNotFatal) {
  EngineFixture f;
  LogCapture log;
  auto shuffle = f.Make("Shuffler")->AddComponent<game::RandomizePosition>();
  shuffle->toys = {f.Make("A"), f.Make("B")};
  shuffle->positionX = {1};
  shuffle->positionY = {1};
  f.Frames(2);
  EXPECT_FALSE(log.Lines().empty());
}

TEST(SafeArea, AChangeRefitsSubscribersInTheFrameItIsSeen) {
  EngineFixture f;
  game::SafeAreaDetection::OnSafeAreaChanged = {};
  auto detector = f.Make("Safe")->AddComponent<game::SafeAreaDetection>();
  EXPECT_EQ(detector->_safeArea, (Rect{0, 0, 1280, 720}));
  std::vector<Rect> told;
  int owner = 0, other = 0;
  game::SafeAreaDetection::OnSafeAreaChanged.Subscribe(&owner, [&](const Rect& r) { told.push_back(r); });
  game::SafeAreaDetection::OnSafeAreaChanged.Subscribe(&other, [&](const Rect&) {
    // Unsubscribing while being told is allowed.
    game::SafeAreaDetection::OnSafeAreaChanged.Unsubscribe(&other);
  });
  f.Frames(3);
  EXPECT_TRUE(told.empty()) << "no change, no notification";
  f.engine->GetPlatform().SetScreenSize(720, 1280);
  f.Frames(1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], (Rect{0, 0, 720, 1280}));
  EXPECT_EQ(detector->_safeArea, told[0]);
  f.Frames(3);
  EXPECT_EQ(told.size(), 1u);
  game::SafeAreaDetection::OnSafeAreaChanged.Unsubscribe(&owner);
  f.engine->GetPlatform().SetScreenSize(1280, 720);
  f.Frames(1);
  EXPECT_EQ(told.size(), 1u) << "an unsubscribed panel is not told";
  EXPECT_TRUE(game::SafeAreaDetection::OnSafeAreaChanged.Empty());
}

TEST(Aspect, BothFixesSetThreeToTwo) {
  EngineFixture f;
  auto camObj = f.Make("Main Camera");
  camObj->SetTag("MainCamera");
  auto cam = camObj->AddComponent<Camera>();
  auto other = f.Make("Mini Camera")->AddComponent<Camera>();
  other->SetEnabled(false);
  f.Make("Fix")->AddComponent<game::AspectRatio>();
  auto mini = f.Make("Fix Mini")->AddComponent<game::AspectRatioMiniGame>();
  mini->cam = other;
  f.Frames(1);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1.5f);
  EXPECT_FLOAT_EQ(other->aspectOverride, 1.5f);
}

TEST(SceneFlow, TheSplashLeadsThroughTheLoadingScreenToTheStoredTarget) {
  FlowFixture f;
  game::LoadingScene::sceneInd = 0;
  f.Make("Splash")->AddComponent<game::SplashScreen>();
  f.engine->RunSeconds(2.9);
  EXPECT_EQ(f.Open(), game::scenes::kSelection);
  f.engine->RunSeconds(0.2);
  EXPECT_EQ(f.Open(), game::scenes::kLoading);
  EXPECT_EQ(game::LoadingScene::sceneInd, 0) << "the splash stores nothing";
}

TEST(SceneFlow, ExitsStoreTheirTargetAndTheLoadingScreenNeverTargetsItself) {
  FlowFixture f;
  LogCapture log;
  game::OpenThroughLoading(game::scenes::kWakeUp);
  EXPECT_EQ(f.Open(), game::scenes::kSelection) << "the load happens at the end of the frame";
  f.Frames(1);
  EXPECT_EQ(f.Open(), game::scenes::kLoading);
  EXPECT_EQ(game::LoadingScene::sceneInd, game::scenes::kWakeUp);

  game::OpenThroughLoading(game::scenes::kLoading);
  f.Frames(1);
  EXPECT_EQ(game::LoadingScene::sceneInd, game::scenes::kMainMenu);
  EXPECT_TRUE(log.ContainsError("cannot open itself"));

  // The scene button opens the selection directly.
  f.Make("Button")->AddComponent<game::GamePlay>()->LoadMain();
  f.Frames(1);
  EXPECT_EQ(f.Open(), game::scenes::kSelection);
  EXPECT_EQ(game::LoadingScene::sceneInd, game::scenes::kLoading);
}

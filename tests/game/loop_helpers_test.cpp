// The looping attention helpers read from a scene file: fields by their names, the pulse, the
// defaults, playOnce, and the start-once rule when they are switched on and off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/tween/LoopTween.h"
#include "game/interaction/MoveLoopHelper.h"
#include "game/interaction/RotateLoopHelper.h"
#include "game/interaction/ScaleLoopHelper.h"

using namespace engine;
using game::MoveLoopHelper;
using game::RotateLoopHelper;
using game::ScaleLoopHelper;

namespace {

// An engine running one scene read from the given text.
struct SceneRun {
  // The loader lambda keeps this pointer, so a SceneRun has to stay at one address for as long as
  // its engine may load. The outcome of the load is kept in loaded instead of being asserted here,
  // because ASSERT_TRUE needs a function that returns void and a constructor cannot hold it.
  explicit SceneRun(std::string text) : text_(std::move(text)) {
    Log::SetEcho(false);
    engine = std::make_unique<Engine>(EngineOptions{});
    InstallStandardSystems(*engine);
    // One entry at index 0, the index LoadNow asks for below. The scene's content comes from text_
    // through the loader; the file name is just passed along with it.
    engine->Scenes().SetBuildList({{"Loops", "loops.json"}});
    engine->Scenes().SetLoader([this](const BuildEntry& e, int index, std::string& error) {
      return SceneLoader::LoadText(text_, e.file, index, error);
    });
    loaded = engine->Scenes().LoadNow(0, false);
  }
  // Dereferences the result of Find with no check, so the path must exist; the tests assert loaded
  // before they come here.
  SceneObject& Get(const std::string& path) { return *Find(path); }
  // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.25 gives 15 + 0.5,
  // cut to 15 frames. The half keeps a product that lands just under a whole number from losing a
  // frame.
  void Run(double seconds) { engine->RunFrames(int(seconds * 60 + 0.5)); }

  // Declared before engine, so it is destroyed after it and the loader's text outlives the engine
  // that reads it.
  std::string text_;
  std::unique_ptr<Engine> engine;
  bool loaded = false;
};

}  // namespace

TEST(LoopHelpers, FieldsAreReadByTheirNames) {
  // Enum fields are written both ways on purpose: 28 must read as InOutBack and "InOutSine" as
  // itself, while loopType is given as "pingPong", 1 and 3, and toTransform as a name and as 1.
  SceneRun s(R"({"name": "Loops", "objects": [
    {"name": "Word", "components": [{"type": "ScaleLoopHelper", "EaseType": 28,
      "loopType": "pingPong", "toTransform": "ScaleFrom", "EndPoint": [1.2, 1.3, 0],
      "time": 0.8, "delay": 0.25}]},
    {"name": "Carrot", "components": [{"type": "RotateLoopHelper", "EaseType": "InOutSine",
      "loopType": 1, "toTransform": 1, "EndingRotation": [0, 0, 12], "time": 2, "delay": 1}]},
    {"name": "Cloud", "components": [{"type": "MoveLoopHelper", "EaseType": 14, "loopType": 3,
      "toTransform": "MoveFrom", "EndPoint": [3, 4, 0], "time": 1.5, "delay": 0.5,
      "playOnce": true, "islocal": true}]}]})");
  ASSERT_TRUE(s.loaded);
  auto scale = s.Get("Word").GetComponent<ScaleLoopHelper>();
  EXPECT_EQ(scale->EaseType, LoopEase::InOutBack);
  EXPECT_EQ(scale->loopType, LoopCode::PingPong);
  EXPECT_EQ(scale->toTransform, ScaleLoopHelper::ScaleFrom);
  EXPECT_EQ(scale->EndPoint, (Vec3{1.2f, 1.3f, 0}));
  EXPECT_FLOAT_EQ(scale->time, 0.8f);
  EXPECT_FLOAT_EQ(scale->delay, 0.25f);
  auto rotate = s.Get("Carrot").GetComponent<RotateLoopHelper>();
  EXPECT_EQ(rotate->EaseType, LoopEase::InOutSine);
  EXPECT_EQ(rotate->loopType, LoopCode::Loop);
  EXPECT_EQ(rotate->toTransform, RotateLoopHelper::RotateFrom);
  EXPECT_EQ(rotate->EndingRotation, (Vec3{0, 0, 12}));
  auto move = s.Get("Cloud").GetComponent<MoveLoopHelper>();
  EXPECT_EQ(move->loopType, LoopCode::ToAndFro);
  EXPECT_EQ(move->toTransform, MoveLoopHelper::MoveFrom);
  EXPECT_TRUE(move->playOnce);
  EXPECT_TRUE(move->islocal);
}

TEST(LoopHelpers, APingPongScaleToPulsesBetweenTheScaleAndTheEndPointKeepingZ) {
  SceneRun s(R"({"name": "Loops", "objects": [
    {"name": "Sponge", "scale": [1, 1, 0.5], "components": [{"type": "ScaleLoopHelper",
      "toTransform": 0, "EndPoint": [1.2, 1.2, 0], "loopType": 2, "time": 1}]}]})");
  ASSERT_TRUE(s.loaded);
  SceneObject& sponge = s.Get("Sponge");
  // Sampled once a quarter second for three seconds: up, down, up.
  const float expected[] = {1.05f, 1.1f, 1.15f, 1.2f, 1.15f, 1.1f,
                            1.05f, 1.0f, 1.05f, 1.1f, 1.15f, 1.2f};
  // The way from 1 to 1.2 takes one second, so a quarter second adds 0.2 / 4 = 0.05. The fourth
  // sample is the top, the eighth is back at 1.0 and the twelfth is at the top again.
  for (float e : expected) {
    s.Run(0.25);
    EXPECT_NEAR(sponge.transform.LocalScale().x, e, 2e-3);
    EXPECT_NEAR(sponge.transform.LocalScale().y, e, 2e-3);
    // Compared exactly: the EndPoint's z of 0 must not pull the depth scale off its 0.5 at all.
    EXPECT_EQ(sponge.transform.LocalScale().z, 0.5f);
  }
}

TEST(LoopHelpers, DefaultsRunOneLinearSecondTowardsZeroAndStop) {
  // No helper sets a field, so what follows comes from the defaults alone. Every start value is
  // non-zero, or a run towards zero would not show.
  SceneRun s(R"({"name": "Loops", "objects": [
    {"name": "S", "position": [2, 2, 1], "scale": 2, "components": [{"type": "ScaleLoopHelper"}]},
    {"name": "M", "position": [2, 2, 1], "components": [{"type": "MoveLoopHelper"}]},
    {"name": "R", "rotation": 40, "components": [{"type": "RotateLoopHelper"}]}]})");
  ASSERT_TRUE(s.loaded);
  s.Run(0.5);
  // Halfway through a linear second each value is halved: scale 2 to 1, position 2 to 1, angle 40
  // to 20.
  EXPECT_NEAR(s.Get("S").transform.LocalScale().x, 1, 1e-3);
  EXPECT_NEAR(s.Get("M").transform.Position().y, 1, 1e-3);
  EXPECT_NEAR(s.Get("R").transform.EulerAngles().z, 20, 1e-2);
  s.Run(1);
  // Scale and move leave z alone, so the 2 and the 1 from the scene survive while x and y reach
  // zero.
  EXPECT_EQ(s.Get("S").transform.LocalScale(), (Vec3{0, 0, 2}));
  EXPECT_EQ(s.Get("M").transform.Position(), (Vec3{0, 0, 1}));
  // Measured as a difference of angles, because a turn that ends a hair below zero may be reported
  // as nearly 360.
  EXPECT_NEAR(DeltaAngle(0, s.Get("R").transform.EulerAngles().z), 0, 1e-3);
  s.Run(1);
  EXPECT_EQ(s.Get("S").transform.LocalScale(), (Vec3{0, 0, 2})) << "no second run";
  EXPECT_FALSE(s.Get("S").GetComponent<LoopTween>()) << "the finished tween is gone";
}

TEST(LoopHelpers, PlayOnceNeverMovesItsObject) {
  // The loop type would repeat the move without end, so an object still in place after three
  // seconds shows that playOnce held it back and not that the move had finished.
  SceneRun s(R"({"name": "Loops", "objects": [
    {"name": "Cloud", "position": [1, 1, 0], "components": [{"type": "MoveLoopHelper",
      "EndPoint": [5, 5, 0], "loopType": 1, "playOnce": true}]}]})");
  ASSERT_TRUE(s.loaded);
  s.Run(3);
  EXPECT_EQ(s.Get("Cloud").transform.Position(), (Vec3{1, 1, 0}));
  EXPECT_FALSE(game::MoveLoopHelper::ForRun().playTweenForOnce)
      << "cleared by the first frame step";
}

TEST(LoopHelpers, StartedOnceWhenFirstSwitchedOnAndStoppedOnlyThroughTheTweenComponent) {
  SceneRun s(R"({"name": "Loops", "objects": [
    {"name": "Towel", "components": [{"type": "ScaleLoopHelper", "enabled": false,
      "EndPoint": [2, 2, 0], "loopType": 2}]}]})");
  ASSERT_TRUE(s.loaded);
  SceneObject& towel = s.Get("Towel");
  auto helper = towel.GetComponent<ScaleLoopHelper>();
  // A full second is the length of one upward run, so a pulse that had started by mistake would
  // stand near 2 here, not at 1.
  s.Run(1);
  EXPECT_EQ(towel.transform.LocalScale().x, 1) << "switched off in the scene: no pulse yet";
  helper->SetEnabled(true);  // the towel's turn
  s.Run(0.5);
  EXPECT_NEAR(towel.transform.LocalScale().x, 1.5f, 1e-3);
  helper->SetEnabled(false);
  // The scale goes from 1 to 2 in a second: 0.5 s gave 1.5, and 0.25 s more gives 1.75 if the
  // pulse ignores its helper's switch.
  s.Run(0.25);
  EXPECT_NEAR(towel.transform.LocalScale().x, 1.75f, 1e-3) << "switching it off does not stop";
  helper->SetEnabled(true);
  s.Run(0.25);
  EXPECT_EQ(towel.GetComponents<LoopTween>().size(), 1u) << "nor does it start a second one";
  // The activity stops the pulse by switching the tween component off.
  towel.GetComponent<LoopTween>()->SetEnabled(false);
  // Read after the tween is switched off. Then both the helper and the tween are switched on
  // again, the two ways a pulse might resume, and a second is run to let it show.
  float held = towel.transform.LocalScale().x;
  helper->SetEnabled(false);
  helper->SetEnabled(true);
  towel.GetComponent<LoopTween>()->SetEnabled(true);
  s.Run(1);
  EXPECT_EQ(towel.transform.LocalScale().x, held) << "a stopped pulse does not come back";
}

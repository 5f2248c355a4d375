// The tween engine stepped frame by frame: start values, delays, chains of completions, kills,
// time scale, destroyed targets, jumps, rotations, axis and float tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Frames of 1/60 s covering this many seconds.
int FramesFor(float seconds) {
  // Half a frame is added before the cast cuts off the fraction, so the count rounds to the
  // nearest frame: 0.52 s is 31.2 frames and runs 31. This works for times of zero or more.
  return int(seconds * 60 + 0.5f);
}

// Each Run rounds to whole frames on its own, so successive calls add up in frames, not in exact
// seconds. The tests therefore often run a little past an end before checking it.
struct TweenFixture : EngineFixture {
  void Run(float seconds) { Frames(FramesFor(seconds)); }
};

}  // namespace

TEST(TweenEngine, DefaultEaseIsOutQuadAndTheEndIsExact) {
  TweenFixture f;
  auto o = f.Make("Box");
  o->transform.SetPosition({1, 1, 0});
  Tween::Move(o, {5, -3, 2}, 1.0f);
  f.Run(0.5f);
  // OutQuad at half time is 3/4 of the way.
  Vec3 p = o->transform.Position();
  // Three quarters of each axis's distance: 1 + 0.75 * 4 = 4, 1 - 0.75 * 4 = -2 and 0.75 * 2 =
  // 1.5.
  EXPECT_NEAR(p.x, 4, 1e-3);
  EXPECT_NEAR(p.y, -2, 1e-3);
  EXPECT_NEAR(p.z, 1.5f, 1e-3);
  f.Run(0.6f);
  // Exact equality is meant here: the last step must land on the target itself, not on a rounded
  // interpolation, and the finished tween must no longer be counted.
  EXPECT_EQ(o->transform.Position(), (Vec3{5, -3, 2}));
  EXPECT_EQ(Tween::Count(o), 0);
}

TEST(TweenEngine, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds) {
  TweenFixture f;
  auto o = f.Make("Box");
  bool done = false;
  Tween::LocalMoveX(o, 1, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
    done = true;
  });
  f.Run(0.25f);
  // The write comes 0.25 s before the tween starts. A start value captured when the tween was
  // created would miss it, and the check for 3 at 1.0 s would fail.
  o->transform.SetLocalPosition({5, 7, 0});  // moved by something else during the delay
  f.Run(0.2f);
  EXPECT_EQ(o->transform.LocalPosition().x, 5) << "nothing moves during the delay";
  f.Run(0.55f);  // 1.0 s: half way from 5 to 1
  EXPECT_NEAR(o->transform.LocalPosition().x, 3, 1e-3);
  EXPECT_EQ(o->transform.LocalPosition().y, 7) << "an axis tween leaves the other axes";
  EXPECT_FALSE(done);
  // The end is due at 1.5 s, which is frame 90. This run of 31 frames reaches frame 91, one to
  // spare.
  f.Run(0.52f);
  EXPECT_TRUE(done);
  EXPECT_EQ(o->transform.LocalPosition().x, 1);
}

TEST(TweenEngine, ChainOfThreeCompletesInOrderEachStartingWhereTheLastEnded) {
  TweenFixture f;
  auto o = f.Make("Box");
  std::vector<std::string> events;
  Tween::MoveX(o, 1, 0.2f).OnComplete([&] {
    events.push_back("A");
    Tween::MoveY(o, 2, 0.2f).OnComplete([&] {
      events.push_back("B");
      Tween::Scale(o, 3, 0.2f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("C"); });
    });
  });
  f.Run(0.15f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(o->transform.Position().y, 0) << "the second link waits for the first";
  // At 0.25 s the first link has ended and the second is part of the way up, so y must lie
  // strictly between its start and 2.
  f.Run(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"A"}));
  EXPECT_GT(o->transform.Position().y, 0);
  EXPECT_LT(o->transform.Position().y, 2);
  EXPECT_EQ(o->transform.LocalScale().x, 1) << "the third waits for the second";
  f.Run(0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"A", "B"}));
  EXPECT_GT(o->transform.LocalScale().x, 1);
  EXPECT_LT(o->transform.LocalScale().x, 3);
  f.Run(0.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(o->transform.Position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(o->transform.LocalScale(), (Vec3{3, 3, 3}));
}

TEST(TweenEngine, CompletionsOfOneFrameRunInStartOrderAndMayKillTheOthers) {
  TweenFixture f;
  auto o = f.Make("Box");
  auto other = f.Make("Other");
  std::vector<std::string> events;
  Tween::MoveX(o, 1, 0.5f).OnComplete([&] { events.push_back("x"); });
  Tween::MoveY(o, 1, 0.5f).OnComplete([&] {
    events.push_back("y kills");
    Tween::Kill(o);  // the z tween has reached its end this frame but not been told yet
  });
  Tween::MoveZ(o, 1, 0.5f).OnComplete([&] { events.push_back("z"); });
  Tween::MoveX(other, 1, 0.5f).OnComplete([&] { events.push_back("other"); });
  f.Run(0.6f);
  // The callback for x had already run before the kill, z loses its callback although its time was
  // up, and the tween on the other object is untouched by a kill on this one.
  EXPECT_EQ(events, (std::vector<std::string>{"x", "y kills", "other"}));
}

TEST(TweenEngine, KillStopsWithoutCompletingUnlessAskedTo) {
  TweenFixture f;
  auto a = f.Make("A");
  auto b = f.Make("B");
  int aDone = 0, bDone = 0;
  Tween::MoveX(a, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
  Tween::MoveX(b, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
  Tween::Scale(b, 2, 1.0f).SetDelay(5);  // not started yet: completing jumps it to its end
  f.Run(0.5f);
  Tween::Kill(a);
  // Passing true finishes both of b's tweens inside this call: x jumps to 10, the scale still
  // waiting on its delay jumps to 2, and the completion callback runs before another frame is
  // stepped.
  Tween::Kill(b, true);
  EXPECT_NEAR(a->transform.Position().x, 5, 1e-3);
  EXPECT_EQ(b->transform.Position().x, 10);
  EXPECT_EQ(b->transform.LocalScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(bDone, 1);
  // Running past the original end shows that the killed tween does not wake up again and that b's
  // callback is not called a second time.
  f.Run(1.0f);
  EXPECT_NEAR(a->transform.Position().x, 5, 1e-3) << "a killed tween stays where it was";
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
  EXPECT_EQ(Tween::Count(a) + Tween::Count(b), 0);
}

TEST(TweenEngine, AHandleKillsOneTweenAndAStaleHandleNeverReachesALaterOne) {
  TweenFixture f;
  auto o = f.Make("Box");
  TweenHandle x = Tween::MoveX(o, 10, 1.0f).SetEase(Ease::Linear);
  TweenHandle y = Tween::MoveY(o, 10, 1.0f).SetEase(Ease::Linear);
  f.Run(0.5f);
  // Only the x tween is named by this handle, so y carries on to 10 while x stays at the 5 it had
  // reached after half of its run.
  x.Kill();
  EXPECT_FALSE(x.IsActive());
  EXPECT_TRUE(y.IsActive());
  f.Run(0.6f);
  EXPECT_NEAR(o->transform.Position().x, 5, 1e-3);
  EXPECT_EQ(o->transform.Position().y, 10);
  EXPECT_FALSE(y.IsActive()) << "finished";
  // The storage of both is reused now; the old handles must not touch the new tweens.
  TweenHandle z = Tween::MoveZ(o, 4, 1.0f);
  TweenHandle w = Tween::Scale(o, 4, 1.0f);
  // If this stale handle reached a new tween, that tween would be completed and go inactive, which
  // the two checks below would notice.
  x.Kill(true);
  y.Kill();
  // A delay of 10 s that landed on the z tween would still hold it at 0 after the short run below.
  y.SetDelay(10);
  EXPECT_TRUE(z.IsActive());
  EXPECT_TRUE(w.IsActive());
  f.Run(0.1f);
  EXPECT_GT(o->transform.Position().z, 0);
}

TEST(TweenEngine, TimeScaleZeroHoldsTweensAndTheirDelays) {
  TweenFixture f;
  auto o = f.Make("Box");
  bool done = false;
  Tween::MoveX(o, 4, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Tween::MoveY(o, 4, 1.0f).SetDelay(0.5f);
  f.Run(0.25f);
  Time::SetTimeScale(0);
  // 180 frames are stepped, but at scale 0 they add no tween time. Both the running tween and the
  // one waiting on its delay stay at 0.25 s.
  f.Run(3);
  EXPECT_NEAR(o->transform.Position().x, 1, 1e-3);
  EXPECT_EQ(o->transform.Position().y, 0);
  EXPECT_FALSE(done);
  Time::SetTimeScale(1);
  // Scaled time now reaches 0.75 s: x is at 3 of 4, and y, whose delay ended at 0.5 s, has been
  // moving for a quarter of a second.
  f.Run(0.5f);
  EXPECT_NEAR(o->transform.Position().x, 3, 1e-3);
  EXPECT_GT(o->transform.Position().y, 0) << "the delay resumed too";
  f.Run(0.3f);
  EXPECT_TRUE(done);
}

TEST(TweenEngine, ADestroyedTargetEndsItsTweensQuietly) {
  TweenFixture f;
  auto o = f.Make("Box");
  auto keep = f.Make("Keep");
  int calls = 0;
  Tween::Move(o, {3, 3, 0}, 1.0f).OnComplete([&] { ++calls; });
  // This tween is still in its delay when the object is destroyed at 0.3 s, so waiting tweens are
  // covered as well as running ones.
  Tween::Scale(o, 2, 0.2f).SetDelay(0.5f).OnComplete([&] { ++calls; });
  // The setter writes to the object that survives, so only the owner ties this tween to the
  // destroyed one. Without SetOwner nothing here would link its life to that object.
  Tween::To([] { return 0.0f; }, [&](float v) { keep->transform.SetLocalScale(v); }, 1, 1.0f)
      .SetOwner(o)
      .OnComplete([&] { ++calls; });
  Tween::MoveX(keep, 1, 1.0f);
  f.Run(0.3f);
  Destroy(*o);
  f.Run(1.5f);
  EXPECT_FALSE(o);
  EXPECT_EQ(calls, 0);
  // At 0.3 s OutQuad has brought the scale to 1 - 0.7 * 0.7 = 0.51. Had the tween gone on it would
  // have reached 1, so the limit of 0.6 tells the two apart.
  EXPECT_LT(keep->transform.LocalScale().x, 0.6f) << "the owned float tween stopped too";
  EXPECT_EQ(keep->transform.Position().x, 1) << "other tweens go on";
  EXPECT_EQ(TweenSystem::Current()->ActiveCount(), 0u);
}

TEST(TweenEngine, ACompletionMayDestroyItsTargetKillItselfOrStartAgain) {
  TweenFixture f;
  auto o = f.Make("Box");
  auto p = f.Make("Pulse");
  int others = 0;
  // Two tweens on o end in the same frame; the first destroys o at once, so the second ends
  // without its callback.
  Tween::MoveX(o, 1, 0.5f).OnComplete([&] {
    // The tween being completed is among those killed here, so the engine must cope with losing
    // the entry whose callback it is still running.
    Tween::Kill(o);  // itself and the others, while completing
    DestroyImmediate(*o);
  });
  Tween::MoveY(o, 1, 0.5f).OnComplete([&] { ++others; });
  // A tween that restarts itself from its own callback, three times.
  int runs = 0;
  // The function captures itself by reference, so the variable has to live as long as a tween may
  // still call it. The target grows by one on each restart: 2, then 3, then 4, and the third
  // completion starts nothing new.
  std::function<void()> again = [&] {
    if (++runs < 3) Tween::ScaleX(p, p->transform.LocalScale().x + 1, 0.1f).OnComplete(again);
  };
  Tween::ScaleX(p, 2, 0.1f).OnComplete(again);
  f.Run(1.0f);
  EXPECT_FALSE(o);
  EXPECT_EQ(others, 0);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(p->transform.LocalScale().x, 4);
}

TEST(TweenEngine, ACallbackThatThrowsIsLoggedAndTheEngineGoesOn) {
  TweenFixture f;
  auto o = f.Make("Box");
  Handle<SceneObject> missing;
  // The capture has to exist before the frames run, because the error is logged during the step in
  // which the callback throws.
  LogCapture log;
  // The handle is empty, so using it throws from inside the completion. The y tween ends in the
  // same frame and must still reach its target.
  Tween::MoveX(o, 1, 0.1f).OnComplete([&] { missing->SetActive(false); });
  Tween::MoveY(o, 1, 0.1f);
  f.Run(0.2f);
  EXPECT_EQ(o->transform.Position().y, 1);
  EXPECT_TRUE(log.ContainsError("empty reference"));
  // Starting a tween on an empty handle throws straight to the caller, unlike the throw inside a
  // callback, which ends up in the log.
  EXPECT_THROW(Tween::Move(missing, {1, 1, 1}, 1), MissingReference);
}

TEST(TweenEngine, JumpRisesAndFallsOverTheStraightLine) {
  struct Case {
    int jumps;
    Ease ease;
    // Seconds into a one-second jump, so also the linear progress before easing.
    float at;
    Vec3 expected;
  };
  // From (0, 0) to (4, -2), power 2, over 1 s.
  const Case cases[] = {
      {1, Ease::Linear, 0.5f, {2, -1 + 2, 0}},         // top of the only jump
      {1, Ease::Linear, 0.25f, {1, -0.5f + 1.5f, 0}},  // 4 u (1 - u) at u = 1/4
      {2, Ease::Linear, 0.25f, {1, -0.5f + 2, 0}},     // top of the first of two
      {2, Ease::Linear, 0.5f, {2, -1, 0}},             // landing between them
      {1, Ease::OutQuad, 0.5f, {3, -1.5f + 1.5f, 0}},  // the easing drives the whole way
      {1, Ease::Linear, 1.0f, {4, -2, 0}},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case keeps the start at the origin and the clock at zero.
    TweenFixture f;
    auto o = f.Make("Pizza");
    Tween::Jump(o, {4, -2, 0}, 2, c.jumps, 1.0f).SetEase(c.ease);
    f.Run(c.at);
    Vec3 p = o->transform.Position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.jumps << " jumps at " << c.at;
    // The height is the straight line plus the arc, both taken at the eased progress. For OutQuad
    // at half time that progress is 0.75, so the line is at -1.5 and the arc at 2 * 4 * 0.75 *
    // 0.25 = 1.5, which cancel to 0.
    EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.jumps << " jumps at " << c.at;
  }
  // In the parent's space.
  TweenFixture f;
  auto parent = f.Make("Tray");
  parent->transform.SetPosition({10, 0, 0});
  parent->transform.SetLocalScale(2);
  auto o = parent->CreateChild("Pizza");
  Tween::LocalJump(o, {1, 0, 0}, 1, 1, 1.0f).SetEase(Ease::Linear);
  f.Run(0.5f);
  EXPECT_NEAR(o->transform.LocalPosition().y, 1, 1e-3);
  // The arc's height is in the parent's units: a local top of 1 becomes 2 in the world under a
  // parent scaled by 2.
  EXPECT_NEAR(o->transform.Position().y, 2, 1e-3);
}

TEST(TweenEngine, RotationTakesTheShortestWayRound) {
  TweenFixture f;
  auto o = f.Make("Jug");
  o->transform.SetLocalEulerAngles({0, 0, 350});
  Tween::LocalRotate(o, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    f.Frames(1);
    // DeltaAngle gives the signed difference, so 350 counts as 10 away from zero rather than 350.
    // The long way round would push this maximum up to 180.
    widest = std::max(widest, std::fabs(DeltaAngle(0, o->transform.LocalEulerAngles().z)));
    // Index 14 is the 15th frame, a quarter of the 20 degree turn: 350 + 5 = 355. Index 44 is
    // three quarters: 350 + 15 = 365, which reads as 5.
    if (i == 14) {
      EXPECT_NEAR(o->transform.LocalEulerAngles().z, 355, 1e-2);
    }
    if (i == 44) {
      EXPECT_NEAR(o->transform.LocalEulerAngles().z, 5, 1e-2);
    }
  }
  EXPECT_LE(widest, 10.01f) << "never through 180";
  EXPECT_NEAR(o->transform.LocalEulerAngles().z, 10, 1e-3);

  // World angles under a turned parent: from world 350 to world 10.
  auto parent = f.Make("Hand");
  parent->transform.SetLocalEulerAngles({0, 0, 90});
  auto child = parent->CreateChild("Spoon");
  // 90 from the parent plus 260 gives the world angle of 350. The world target of 10 then means a
  // local angle of 10 - 90 = -80, which is the 280 checked at the end.
  child->transform.SetLocalEulerAngles({0, 0, 260});
  Tween::Rotate(child, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
  f.Run(0.5f);
  // Half way is world angle 0, where a tiny error may read as just under 360. Comparing through
  // DeltaAngle avoids a false failure at the wrap.
  EXPECT_NEAR(std::fabs(DeltaAngle(0, child->transform.EulerAngles().z)), 0, 0.05f);
  f.Run(0.55f);
  EXPECT_NEAR(DeltaAngle(10, child->transform.EulerAngles().z), 0, 0.05f);
  EXPECT_NEAR(DeltaAngle(280, child->transform.LocalEulerAngles().z), 0, 0.05f);
}

TEST(TweenEngine, WorldAndLocalMovesUnderAParentAndScalesPerAxis) {
  TweenFixture f;
  auto parent = f.Make("Panel");
  parent->transform.SetPosition({10, 0, 0});
  parent->transform.SetLocalScale(2);
  auto a = parent->CreateChild("A");
  auto b = parent->CreateChild("B");
  // The world target is turned into the parent's space: x is (12 - 10) / 2 = 1 and y is 4 / 2 = 2.
  // The y move on b is local, so it ends at -35 as given.
  Tween::Move(a, {12, 4, 0}, 0.5f);
  Tween::LocalMoveY(b, -35, 0.5f);
  Tween::Scale(b, {2, 3, 1}, 0.5f);
  Tween::ScaleZ(a, 5, 0.5f);
  f.Run(0.6f);
  EXPECT_NEAR(a->transform.Position().x, 12, 1e-4);
  EXPECT_NEAR(a->transform.Position().y, 4, 1e-4);
  EXPECT_NEAR(a->transform.LocalPosition().x, 1, 1e-4);
  EXPECT_EQ(b->transform.LocalPosition(), (Vec3{0, -35, 0}));
  EXPECT_EQ(b->transform.LocalScale(), (Vec3{2, 3, 1}));
  EXPECT_EQ(a->transform.LocalScale(), (Vec3{1, 1, 5}));
}

TEST(TweenEngine, AFloatThroughGetterAndSetterAndItsOwner) {
  struct Bar : Component {
    float fill = 0.2f;
  };
  TweenFixture f;
  auto o = f.Make("Bar");
  auto bar = o->AddComponent<Bar>();
  std::vector<float> seen;
  // Both lambdas refer to local variables, which must stay alive while the tween runs. The setter
  // also records each write so that they can be counted.
  Tween::To([&] { return bar->fill; }, [&](float v) { bar->fill = v, seen.push_back(v); }, 1, 1.0f)
      .SetEase(Ease::Linear)
      .SetOwner(bar);
  f.Run(0.5f);
  // Half way from 0.2 to 1 is 0.2 + 0.5 * 0.8 = 0.6.
  EXPECT_NEAR(bar->fill, 0.6f, 1e-3) << "starts from the value the getter reads";
  EXPECT_EQ(seen.size(), 30u) << "one write a frame";
  // The component was given as owner, so it serves as the key for the kill even though the tween
  // only knows a getter and a setter.
  Tween::Kill(bar);
  f.Run(1);
  EXPECT_NEAR(bar->fill, 0.6f, 1e-3);
}

TEST(TweenEngine, LoopsRestartOrComeBackWithADelayBetweenRuns) {
  TweenFixture f;
  auto o = f.Make("Box");
  int done = 0;
  // Three runs of 1 s on x, yoyo, 0.5 s between runs: out, back, out, then complete.
  Tween::MoveX(o, 2, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopMode::Yoyo, 0.5f).OnComplete([&] {
    ++done;
  });
  // There is no wait before the first run, so x is already half way. The runs cover 0 to 1, 1.5 to
  // 2.5 and 3 to 4 s.
  f.Run(0.5f);
  EXPECT_NEAR(o->transform.Position().x, 1, 1e-3);
  f.Run(0.75f);  // 1.25 s: waiting at the end of the first run
  EXPECT_NEAR(o->transform.Position().x, 2, 1e-3);
  f.Run(0.5f);  // 1.75 s: a quarter into the way back
  EXPECT_NEAR(o->transform.Position().x, 1.5f, 1e-3);
  f.Run(1.5f);  // 3.25 s: a quarter into the third run
  EXPECT_NEAR(o->transform.Position().x, 0.5f, 1e-3);
  EXPECT_EQ(done, 0);
  // This reaches 4.05 s, just past the end of the third run. Completion is reported once for the
  // whole set, and an odd number of yoyo runs ends on the target.
  f.Run(0.8f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(o->transform.Position().x, 2);
}

TEST(TweenEngine, WorldMovesOfChildrenFollowTheirTweensWhileTheirParentsMove) {
  TweenFixture f;
  auto left = f.Make("Left");
  auto right = f.Make("Right");
  right->transform.SetLocalEulerAngles({0, 0, 90});
  // The parent's tween is started before those of its children, so it also steps first. Each child
  // then sets its world position after the parent has moved, and is not dragged off its path.
  Tween::Move(left, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  std::vector<Handle<SceneObject>> children;
  for (int i = 0; i < 4; ++i) {
    // Interleaved between two parents, one of them moving in the same steps.
    auto c = (i % 2 ? right : left)->CreateChild("C" + std::to_string(i));
    Tween::Move(c, {float(i), 2, 0}, 1.0f).SetEase(Ease::Linear);
    children.push_back(c);
  }
  for (int frame = 1; frame <= 60; ++frame) {
    f.Frames(1);
    const float k = frame / 60.0f;
    for (int i = 0; i < 4; ++i) {
      // The left children read their start after their parent's first step.
      const float from = i % 2 ? 0 : 4 / 60.0f;
      Vec3 p = children[size_t(i)]->transform.Position();
      // Child 2 at frame 30, for example, starts from 4 / 60 = 0.0667 and is expected at 0.0667 +
      // (2 - 0.0667) * 0.5 = 1.0333. The children under the turned, resting parent start from 0.
      ASSERT_NEAR(p.x, from + (i - from) * k, 1e-3) << "child " << i << " frame " << frame;
      ASSERT_NEAR(p.y, 2 * k, 1e-3) << "child " << i << " frame " << frame;
    }
  }
}

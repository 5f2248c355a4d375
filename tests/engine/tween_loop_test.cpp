// The looping tweens: each loop code over three runs with a delay before every run, the to and
// from forms in world and parent space, the easing codes, and stopping a loop.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/tween/LoopTween.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

struct LoopFixture : testing_support::EngineFixture {
  // Only RunTo advances this clock. Frames stepped by calling Frames directly are not counted, so
  // mixing the two in one test would make later RunTo times wrong.
  double now = 0;
  // Runs frames of 1/60 s up to this many seconds since the fixture began.
  void RunTo(double seconds) {
    int frames = int((seconds - now) * 60 + 0.5);
    Frames(frames);
    // Adding the frames really run, not the seconds asked for, keeps rounding errors from building
    // up over several calls. Times must be given in rising order.
    now += frames / 60.0;
  }
};

}  // namespace

TEST(LoopTween, EachLoopCodeOverThreeRuns) {
  // x scale 1 -> 2, linear, 1 s runs with 0.5 s before each: runs at 0.5-1.5, 2-3, 3.5-4.5,
  // 5-6 s.
  const double times[] = {0.25, 1.0, 1.75, 2.25, 3.75, 5.25};
  struct Case {
    LoopCode code;
    // Expected x scale at each of the six times above: in the first delay, half way through the
    // first run, in the second delay, then a quarter into runs two, three and four.
    float x[6];
    // Whether the component is still on the object at the end. A single run without looping
    // removes it, while the to-and-fro code keeps it although it has stopped.
    bool componentStays;
    bool running;  // at the end
  };
  const Case cases[] = {
      {LoopCode::None, {1, 1.5f, 2, 2, 2, 2}, false, false},
      {LoopCode::Loop, {1, 1.5f, 2, 1.25f, 1.25f, 1.25f}, true, true},
      {LoopCode::PingPong, {1, 1.5f, 2, 1.75f, 1.25f, 1.75f}, true, true},
      {LoopCode::ToAndFro, {1, 1.5f, 2, 2, 2, 2}, true, false},
  };
  for (const Case& c : cases) {
    LoopFixture f;
    auto o = f.Make("Sponge");
    o->transform.SetLocalScale({1, 1, 0.7f});
    // The target has only x and y, so z must keep its 0.7. The braces end with the run length of 1
    // s and the delay of 0.5 s.
    LoopTween::ScaleTo(*o, {2, 3}, {LoopEase::Linear, c.code, 1.0f, 0.5f});
    for (int i = 0; i < 6; ++i) {
      f.RunTo(times[i]);
      Vec3 s = o->transform.LocalScale();
      EXPECT_NEAR(s.x, c.x[i], 1e-3) << "code " << int(c.code) << " at " << times[i];
      // y goes from 1 to 3 while x goes from 1 to 2, so it has covered twice the distance: x at
      // 1.25 means y at 1.5.
      EXPECT_NEAR(s.y, 1 + (c.x[i] - 1) * 2, 2e-3) << "code " << int(c.code) << " at " << times[i];
      EXPECT_EQ(s.z, 0.7f) << "z is left alone";
    }
    auto loop = o->GetComponent<LoopTween>();
    EXPECT_EQ(bool(loop), c.componentStays) << "code " << int(c.code);
    if (loop) {
      EXPECT_EQ(loop->Running(), c.running) << "code " << int(c.code);
    }
  }
}

TEST(LoopTween, FromFormsStartAtTheValueAndComeBackInWorldOrParentSpace) {
  LoopFixture f;
  auto parent = f.Make("Board");
  parent->transform.SetPosition({10, 0, 0});
  auto word = parent->CreateChild("Word");
  word->transform.SetLocalPosition({1, 1, 3});
  auto carrot = parent->CreateChild("Carrot");
  carrot->transform.SetLocalPosition({0, 0, 0});

  // The from form takes the present place (1, 1) as its end and the given value as its start. With
  // two coordinates given, z stays at 3.
  LoopTween::MoveFrom(*word, {0, -2}, {LoopEase::Linear, LoopCode::None, 1, 0}, LoopSpace::Parent);
  LoopTween::MoveTo(*carrot, {12, 4}, {LoopEase::Linear, LoopCode::None, 1, 0}, LoopSpace::World);
  EXPECT_EQ(word->transform.LocalPosition(), (Vec3{0, -2, 3})) << "placed at the value at once";
  f.RunTo(0.5);
  // Half way from (0, -2) to (1, 1) is (0.5, -0.5). The carrot goes in world space from (10, 0) to
  // (12, 4), so it is at (11, 2).
  EXPECT_NEAR(word->transform.LocalPosition().x, 0.5f, 1e-3);
  EXPECT_NEAR(word->transform.LocalPosition().y, -0.5f, 1e-3);
  EXPECT_NEAR(carrot->transform.Position().x, 11, 1e-3);
  EXPECT_NEAR(carrot->transform.Position().y, 2, 1e-3);
  f.RunTo(1.1);
  EXPECT_EQ(word->transform.LocalPosition(), (Vec3{1, 1, 3}));
  // The world target of 12 lies 2 from the parent at 10, so the local x ends at 2.
  EXPECT_NEAR(carrot->transform.LocalPosition().x, 2, 1e-4);
  EXPECT_NEAR(carrot->transform.LocalPosition().y, 4, 1e-4);
}

TEST(LoopTween, RotationRocksTheShortWayAndEasingCodesMapToTheirCurves) {
  LoopFixture f;
  auto o = f.Make("Carrot");
  o->transform.SetLocalEulerAngles({0, 0, 5});
  // From -10 (350) back to 5 and on, ping-pong, InOutSine (code 14).
  LoopTween::RotateFrom(*o, {0, 0, -10}, {LoopEase::InOutSine, LoopCode::PingPong, 1, 0});
  float widest = 0;
  // 180 frames are three runs of 1 s: out, back and out again, so both directions are checked for
  // the short way.
  for (int i = 0; i < 180; ++i) {
    f.Frames(1);
    widest = std::max(widest, std::fabs(DeltaAngle(0, o->transform.EulerAngles().z)));
  }
  EXPECT_LE(widest, 10.01f);

  struct Code {
    int code;
    Ease ease;
  };
  const Code codes[] = {{0, Ease::InQuad},     {2, Ease::InOutQuad},    {5, Ease::InOutCubic},
                        {8, Ease::InOutQuart}, {11, Ease::InOutQuint},  {12, Ease::InSine},
                        {17, Ease::InOutExpo}, {20, Ease::InOutCirc},   {21, Ease::Linear},
                        {22, Ease::Spring},    {25, Ease::InOutBounce}, {26, Ease::InBack},
                        {28, Ease::InOutBack}, {29, Ease::InElastic},   {31, Ease::InOutElastic},
                        {32, Ease::Punch}};
  for (const Code& c : codes)
    EXPECT_EQ(ToEase(LoopEase(c.code)), c.ease) << c.code;
  // A number outside the listed codes can be cast to the enum, so the mapping needs this fallback.
  EXPECT_EQ(ToEase(LoopEase(57)), Ease::Linear) << "an unknown code runs linear";
}

TEST(LoopTween, SwitchingItsComponentOffStopsTheLoopForGoodButOtherKillsDoNot) {
  LoopFixture f;
  auto a = f.Make("Sponge");
  auto b = f.Make("Towel");
  auto c = f.Make("Hammer");
  const LoopOptions pulse{LoopEase::Linear, LoopCode::PingPong, 1, 0};
  LoopTween::ScaleTo(*a, {2, 2}, pulse);
  LoopTween::ScaleTo(*b, {2, 2}, pulse);
  LoopTween::ScaleTo(*c, {2, 2}, pulse);
  f.RunTo(0.5);
  // This kill does not reach the loop, so for a it is the disabling on the next line that stops
  // the pulse.
  Tween::Kill(a);  // what a drag tool does on pick-up
  a->GetComponent<LoopTween>()->SetEnabled(false);
  b->SetActive(false);
  LoopTween::StopAll(*c);
  // A pulse still running would be at 2 by now, so reading 1.5 shows that disabling the component
  // and StopAll both froze the scale at the half way value.
  f.RunTo(1.0);
  EXPECT_NEAR(a->transform.LocalScale().x, 1.5f, 1e-3) << "stopped where it was";
  EXPECT_NEAR(c->transform.LocalScale().x, 1.5f, 1e-3);
  a->GetComponent<LoopTween>()->SetEnabled(true);
  b->SetActive(true);
  f.RunTo(2.0);
  EXPECT_NEAR(a->transform.LocalScale().x, 1.5f, 1e-3) << "switching it on again does not resume";
  EXPECT_NEAR(b->transform.LocalScale().x, 1.5f, 1e-3);

  // The drag tool's kill leaves a running pulse alone.
  auto d = f.Make("Brush");
  LoopTween::ScaleTo(*d, {2, 2}, pulse);
  f.RunTo(2.5);
  Tween::Kill(d);
  // The pulse began at 2.0 s, so 0.75 s later it is at 1.75 on its way out. Had the kill stopped
  // it, it would still read 1.5.
  f.RunTo(2.75);
  EXPECT_NEAR(d->transform.LocalScale().x, 1.75f, 1e-3);
}

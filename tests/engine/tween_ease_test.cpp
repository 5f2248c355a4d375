// Easing curves: each curve's value at known points, the elastic amplitude and period rules,
// the back overshoot, and an elastic tween stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  float at[5];  // t = 0, 0.25, 0.5, 0.75, 1 of a one-second tween
};

// Worked out from Penner's equations in double precision, apart from this code.
const EaseCase kEaseTable[] = {
    {Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InSine, {0, 0.0761204675f, 0.292893219f, 0.617316568f, 1}},
    {Ease::OutSine, {0, 0.382683432f, 0.707106781f, 0.923879533f, 1}},
    {Ease::InOutSine, {0, 0.146446609f, 0.5f, 0.853553391f, 1}},
    {Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
    {Ease::InCubic, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {Ease::OutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {Ease::InOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {Ease::InQuart, {0, 0.00390625f, 0.0625f, 0.31640625f, 1}},
    {Ease::OutQuart, {0, 0.68359375f, 0.9375f, 0.99609375f, 1}},
    {Ease::InOutQuart, {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {Ease::InQuint, {0, 0.0009765625f, 0.03125f, 0.237304688f, 1}},
    {Ease::OutQuint, {0, 0.762695312f, 0.96875f, 0.999023438f, 1}},
    {Ease::InOutQuint, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InExpo, {0, 0.00552427173f, 0.03125f, 0.176776695f, 1}},
    {Ease::OutExpo, {0, 0.823223305f, 0.96875f, 0.994475728f, 1}},
    {Ease::InOutExpo, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InCirc, {0, 0.0317541634f, 0.133974596f, 0.338562172f, 1}},
    {Ease::OutCirc, {0, 0.661437828f, 0.866025404f, 0.968245837f, 1}},
    {Ease::InOutCirc, {0, 0.0669872981f, 0.5f, 0.933012702f, 1}},
    {Ease::InBack, {0, -0.0641365625f, -0.0876975f, 0.182590312f, 1}},
    {Ease::OutBack, {0, 0.817409687f, 1.0876975f, 1.06413656f, 1}},
    {Ease::InOutBack, {0, -0.0996818437f, 0.5f, 1.09968184f, 1}},
    {Ease::InElastic, {0, -0.00552427173f, -0.015625f, 0.0883883476f, 1}},
    {Ease::OutElastic, {0, 0.911611652f, 1.015625f, 1.00552427f, 1}},
    {Ease::InOutElastic, {0, 0.0119694444f, 0.5f, 0.988030556f, 1}},
    {Ease::InBounce, {0, 0.02734375f, 0.234375f, 0.52734375f, 1}},
    {Ease::OutBounce, {0, 0.47265625f, 0.765625f, 0.97265625f, 1}},
    {Ease::InOutBounce, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
};

}  // namespace

TEST(TweenEase, EveryCurveMatchesItsEquationAtKnownPoints) {
  for (const EaseCase& c : kEaseTable)
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(Evaluate(c.ease, i * 0.25f, 1.0f), c.at[i], 2e-6)
          << EaseName(c.ease) << " at t = " << i * 0.25f;
}

TEST(TweenEase, CurvesDependOnProgressNotOnDurationExceptThroughTheElasticPeriod) {
  // Same progress over 4 s as over 1 s, for every curve with its default parameters.
  for (const EaseCase& c : kEaseTable)
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(Evaluate(c.ease, i * 1.0f, 4.0f), c.at[i], 2e-6) << EaseName(c.ease);
  // A period given in seconds does not stretch with the tween: OutElastic over 2 s with
  // amplitude 2 and period 0.6 s (Penner's values).
  EaseParams p;
  p.amplitude = 2;
  p.period = 0.6f;
  const float t[] = {0.25f, 0.5f, 1.0f, 1.5f};
  const float expected[] = {1.72823766f, 0.646446609f, 0.96875f, 1.00552427f};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(Evaluate(Ease::OutElastic, t[i], 2.0f, p), expected[i], 2e-5) << t[i];
}

TEST(TweenEase, InOutElasticWithAmplitudeBelowOneAndHalfSecondPeriod) {
  // Amplitude 0.5 counts as 1; period 0.5 s over 1 s.
  EaseParams p;
  p.amplitude = 0.5f;
  p.period = 0.5f;
  const float expected[] = {0,    -0.00158011132f, 0.00241419527f, 0.00965678107f, -0.101127124f,
                            0.5f, 1.10112712f,     0.990343219f,   0.997585805f,   1.00158011f,
                            1};
  for (int i = 0; i <= 10; ++i)
    EXPECT_NEAR(Evaluate(Ease::InOutElastic, i * 0.1f, 1.0f, p), expected[i], 2e-5) << i;
  EaseParams unit = p;
  unit.amplitude = 1;
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutElastic, 0.4f, 1.0f, unit),
                  Evaluate(Ease::InOutElastic, 0.4f, 1.0f, p))
      << "an amplitude below 1 is raised to 1";

  // The same curve driving a tween, sampled every frame of 1/60 s.
  testing_support::EngineFixture f;
  auto o = f.Make("Box");
  Tween::MoveX(o, 10, 1.0f).SetEase(Ease::InOutElastic, 0.5f, 0.5f);
  for (int frame = 1; frame <= 60; ++frame) {
    f.Frames(1);
    if (frame % 6 == 0) {
      EXPECT_NEAR(o->transform.Position().x, 10 * expected[frame / 6], 2e-3) << "frame " << frame;
    }
  }
  EXPECT_EQ(o->transform.Position().x, 10.0f) << "a finished tween sits exactly on its end";
}

TEST(TweenEase, BackOvershootAndTheTwoNonPennerCurves) {
  EaseParams strong;
  strong.overshoot = 3;
  // x^2 ((s + 1) x - s) at x = 0.5 with s = 3.
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 1, strong), -0.25f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 1), -0.0876975f, 1e-6) << "default overshoot";

  // Spring overshoots and settles on the end; Punch shakes and comes back to the start.
  float springMax = 0, punchMax = 0, punchMin = 0;
  for (int i = 1; i < 100; ++i) {
    springMax = std::max(springMax, Evaluate(Ease::Spring, i / 100.0f, 1));
    float punch = Evaluate(Ease::Punch, i / 100.0f, 1);
    punchMax = std::max(punchMax, punch);
    punchMin = std::min(punchMin, punch);
  }
  EXPECT_EQ(Evaluate(Ease::Spring, 0, 1), 0);
  EXPECT_NEAR(Evaluate(Ease::Spring, 1, 1), 1, 1e-6);
  EXPECT_GT(springMax, 1.05f);
  EXPECT_EQ(Evaluate(Ease::Punch, 0, 1), 0);
  EXPECT_EQ(Evaluate(Ease::Punch, 1, 1), 0);
  EXPECT_GT(punchMax, 0.5f);
  EXPECT_LT(punchMin, -0.2f);
}

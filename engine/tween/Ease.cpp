/*
 * Computes a tween's progress purely from its arguments, with no state kept between calls.
 * Evaluate clamps the time, scales it to x in [0, 1] and switches on the curve; bounce and elastic
 * go to helpers, the rest are worked out in place. The InOut curves other than InOutSine run a
 * doubled x through one formula per half, and the halves meet at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kTwoPi = 2 * kPiF;

// Four parabolas of equal steepness. n is w squared, so the first reaches 1 at x = 1/w, about
// 0.364. The second is centred on 1.5/w: at either end 7.5625 * (0.5/2.75)^2 = 0.25, plus 0.75,
// gives 1, so neighbouring arcs join without a jump.
float OutBounce(float x) {
  constexpr float n = 7.5625f, w = 2.75f;
  if (x < 1 / w) return n * x * x;
  if (x < 2 / w) {
    x -= 1.5f / w;
    return n * x * x + 0.75f;
  }
  if (x < 2.5f / w) {
    x -= 2.25f / w;
    return n * x * x + 0.9375f;
  }
  x -= 2.625f / w;
  return n * x * x + 0.984375f;
}

// Penner's amplitude rule: an amplitude below the change (1) is raised to it, and the phase
// shift s follows from it.
void ElasticShape(float& a, float p, float& s) {
  // asin needs 1/a to be at most 1, and the default amplitude of 0 would divide by zero. At a = 1
  // both branches agree, since asin(1) is a quarter turn.
  if (a < 1) {
    a = 1;
    s = p / 4;
  } else {
    s = p / kTwoPi * std::asin(1 / a);
  }
}

// The elastic curves keep Penner's (t, b, c, d, a, p) form so that the period stays in seconds
// of the tween, as it is given.
float InElastic(float t, float d, float a, float p) {
  if (t <= 0) return 0;
  float x = t / d;
  if (x >= 1) return 1;
  if (p <= 0) p = d * 0.3f;
  float s;
  ElasticShape(a, p, s);
  // x now runs from -1 to 0. At 0 the phase s makes the sine -1/a, so the curve arrives at 1
  // whatever the amplitude.
  x -= 1;
  return -(a * std::exp2(10 * x) * std::sin((x * d - s) * kTwoPi / p));
}

float OutElastic(float t, float d, float a, float p) {
  if (t <= 0) return 0;
  float x = t / d;
  if (x >= 1) return 1;
  if (p <= 0) p = d * 0.3f;
  float s;
  ElasticShape(a, p, s);
  return a * std::exp2(-10 * x) * std::sin((x * d - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float d, float a, float p) {
  if (t <= 0) return 0;
  float x = t / (d / 2);
  if (x >= 2) return 1;
  if (p <= 0) p = d * (0.3f * 1.5f);
  float s;
  ElasticShape(a, p, s);
  // Penner measures the phase of both halves in half-durations times d; kept as written.
  x -= 1;
  if (x < 0) return -0.5f * (a * std::exp2(10 * x) * std::sin((x * d - s) * kTwoPi / p));
  return a * std::exp2(-10 * x) * std::sin((x * d - s) * kTwoPi / p) * 0.5f + 1;
}

}  // namespace

float Evaluate(Ease ease, float t, float d, const EaseParams& params) {
  // Written as a negation so that a NaN duration also returns 1 instead of reaching the division.
  if (!(d > 0)) return 1;
  if (t < 0) t = 0;
  if (t > d) t = d;
  const float x = t / d;
  switch (ease) {
    case Ease::Linear:
      return x;
    case Ease::InSine:
      return 1 - std::cos(x * (kPiF / 2));
    case Ease::OutSine:
      return std::sin(x * (kPiF / 2));
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPiF * x) - 1);
    case Ease::InQuad:
      return x * x;
    case Ease::OutQuad:
      return -x * (x - 2);
    case Ease::InOutQuad: {
      float h = 2 * x;
      if (h < 1) return 0.5f * h * h;
      h -= 1;
      return -0.5f * (h * (h - 2) - 1);
    }
    case Ease::InCubic:
      return x * x * x;
    case Ease::OutCubic: {
      float y = x - 1;
      return y * y * y + 1;
    }
    case Ease::InOutCubic: {
      float h = 2 * x;
      if (h < 1) return 0.5f * h * h * h;
      // h now runs from -1 to 0: x = 0.75 gives h = -0.5 and 0.5 * (-0.125 + 2) = 0.9375.
      h -= 2;
      return 0.5f * (h * h * h + 2);
    }
    case Ease::InQuart:
      return x * x * x * x;
    case Ease::OutQuart: {
      float y = x - 1;
      return -(y * y * y * y - 1);
    }
    case Ease::InOutQuart: {
      float h = 2 * x;
      if (h < 1) return 0.5f * h * h * h * h;
      h -= 2;
      return -0.5f * (h * h * h * h - 2);
    }
    case Ease::InQuint:
      return x * x * x * x * x;
    case Ease::OutQuint: {
      float y = x - 1;
      return y * y * y * y * y + 1;
    }
    case Ease::InOutQuint: {
      float h = 2 * x;
      if (h < 1) return 0.5f * h * h * h * h * h;
      h -= 2;
      return 0.5f * (h * h * h * h * h + 2);
    }
    case Ease::InExpo:
      // Without the test the curve would start at 2^-10, about 0.001, instead of 0.
      return t <= 0 ? 0 : std::exp2(10 * (x - 1));
    case Ease::OutExpo:
      return t >= d ? 1 : 1 - std::exp2(-10 * x);
    case Ease::InOutExpo: {
      if (t <= 0) return 0;
      if (t >= d) return 1;
      float h = 2 * x;
      if (h < 1) return 0.5f * std::exp2(10 * (h - 1));
      return 0.5f * (2 - std::exp2(-10 * (h - 1)));
    }
    case Ease::InCirc:
      return -(std::sqrt(1 - x * x) - 1);
    case Ease::OutCirc: {
      float y = x - 1;
      return std::sqrt(1 - y * y);
    }
    case Ease::InOutCirc: {
      float h = 2 * x;
      if (h < 1) return -0.5f * (std::sqrt(1 - h * h) - 1);
      h -= 2;
      return 0.5f * (std::sqrt(1 - h * h) + 1);
    }
    case Ease::InBack: {
      float s = params.overshoot;
      // Negative until x = s / (s + 1), about 0.63 at the default overshoot: the value backs away
      // before it moves forwards.
      return x * x * ((s + 1) * x - s);
    }
    case Ease::OutBack: {
      float s = params.overshoot, y = x - 1;
      return y * y * ((s + 1) * y + s) + 1;
    }
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, so the overshoot is raised to make up for it: 1.70158 becomes
      // about 2.59, which keeps the dip near 10%.
      float s = params.overshoot * 1.525f, h = 2 * x;
      if (h < 1) return 0.5f * (h * h * ((s + 1) * h - s));
      h -= 2;
      return 0.5f * (h * h * ((s + 1) * h + s) + 2);
    }
    case Ease::InElastic:
      return InElastic(t, d, params.amplitude, params.period);
    case Ease::OutElastic:
      return OutElastic(t, d, params.amplitude, params.period);
    case Ease::InOutElastic:
      return InOutElastic(t, d, params.amplitude, params.period);
    case Ease::InBounce:
      return 1 - OutBounce(1 - x);
    case Ease::OutBounce:
      return OutBounce(x);
    case Ease::InOutBounce:
      if (x < 0.5f) return 0.5f * (1 - OutBounce(1 - 2 * x));
      return 0.5f * OutBounce(2 * x - 1) + 0.5f;
    case Ease::Spring: {
      // rest falls to 0 and takes both the wobble and the extra gain with it, so x = 1 gives (0 +
      // 1) * 1 = 1.
      float rest = 1 - x;
      return (std::sin(x * kPiF * (0.2f + 2.5f * x * x * x)) * std::pow(rest, 2.2f) + x) *
             (1 + 1.2f * rest);
    }
    case Ease::Punch:
      if (x <= 0 || x >= 1) return 0;
      return std::exp2(-10 * x) * std::sin(x * kTwoPi / 0.3f);
  }
  // Reached only for a value outside the enumeration, which then runs as Linear.
  return x;
}

const char* EaseName(Ease ease) {
  // Indexed by the enumeration's value, so the order must match Ease and a new curve needs its
  // name at the same place.
  static const char* const names[] = {
      "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
      "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
      "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
      "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
      "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
      "InOutBounce", "Spring",    "Punch"};
  auto i = static_cast<unsigned>(ease);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace engine

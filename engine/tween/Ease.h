#pragma once
// Ease: the easing curves tweens run on. Each curve maps the time t of a tween lasting d
// seconds to its progress (0 at the start, 1 at the end; Back, Elastic and Spring overshoot,
// Punch comes back to 0). They follow Penner's equations with b = 0 and c = 1.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  // Not Penner's: a spring that overshoots and settles on the end value, and a decaying shake
  // around the start that ends where it began (used by the looping tweens).
  Spring,
  Punch,
};

// The tweens' default easing.
constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kDefaultOvershoot = 1.70158f;

struct EaseParams {
  float overshoot = kDefaultOvershoot;  // Back curves
  float amplitude = 0;                  // Elastic: below 1 counts as 1
  float period = 0;  // Elastic, in seconds of the tween; 0: 0.3 d (0.45 d for InOut)
};

// Progress of a tween of duration d at time t (clamped to [0, d]). A tween of no duration is
// at its end.
float Evaluate(Ease ease, float t, float d, const EaseParams& params = {});

// The curve's name ("InOutBack"); "?" for a value outside the enumeration.
const char* EaseName(Ease ease);

}  // namespace engine

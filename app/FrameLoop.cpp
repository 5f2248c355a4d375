/*
 * Checks the end conditions, lets the script act, then advances the engine by a measured or fixed
 * delta. Step() stamps stepStart_ just before the engine's frame. Rest() counts from that stamp,
 * so call it after a Step() that returned true.
 */
#include "app/FrameLoop.h"

#include <cstdio>

#include "engine/core/Time.h"

namespace app {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// A long stall (a dragged window, a debugger, a hidden browser tab) counts as this much at most,
// so nothing jumps.
constexpr float kLongestFrame = 0.1f;
}  // namespace

FrameLoop::FrameLoop(engine::Engine& engine, engine::Script* script, Limits limits, bool realClock)
    : engine_(engine),
      script_(script),
      limits_(limits),
      realClock_(realClock),
      last_(Clock::now()),
      stepStart_(last_) {}

bool FrameLoop::Step() {
  if (engine_.GetPlatform().QuitRequested()) return false;
  // Tested before the frame runs: a limit of 3 passes at counts 0, 1 and 2, and 0 runs none.
  if (limits_.frames >= 0 && frames_ >= limits_.frames) return false;
  // The small margin lets a time that rounding left a hair short still reach the limit.
  if (limits_.seconds >= 0 && engine::Time::RealTime() + 1e-9 >= limits_.seconds) return false;
  if (script_) {
    auto s = script_->BeforeFrame(engine_);
    if (s == engine::Script::Status::Failed) {
      std::fprintf(stderr, "pellowin: %s\n", script_->Error().c_str());
      status_ = 1;
      return false;
    }
    if (s == engine::Script::Status::Finished) return false;
  }
  stepStart_ = Clock::now();
  if (realClock_) {
    float delta = std::chrono::duration<float>(stepStart_ - last_).count();
    // Moved on even when the delta is capped, so the excess of a stall is dropped, not carried
    // over.
    last_ = stepStart_;
    engine_.Frame(delta > kLongestFrame ? kLongestFrame : delta);
  } else {
    engine_.Frame(kFrame);
  }
  ++frames_;
  return true;
}

FrameLoop::Clock::duration FrameLoop::Rest() const {
  auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
  auto busy = Clock::now() - stepStart_;
  // After 5 ms of work about 11.7 ms remain; an overrun gives zero, never a negative wait.
  return busy < budget ? budget - busy : Clock::duration::zero();
}

}  // namespace app

#pragma once
// Game time and real time. Game time advances by real time times the time scale; with a time
// scale of 0, game-time waits, tweens and physics stop while real-time waits go on.
#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
  float delta = 0, unscaledDelta = 0, scale = 1;
  double game = 0, real = 0;
  uint64_t frames = 0;
};
}  // namespace detail

class Time {
 public:
  static float DeltaTime() { return state_.delta; }  // game seconds this frame
  static float UnscaledDeltaTime() { return state_.unscaledDelta; }
  static double GameTime() { return state_.game; }  // game seconds since start
  static double RealTime() { return state_.real; }  // real seconds since start
  static float TimeScale() { return state_.scale; }
  static void SetTimeScale(float scale) { state_.scale = scale < 0 ? 0 : scale; }
  static uint64_t FrameCount() { return state_.frames; }

  // Driven by the engine's frame loop.
  static void BeginFrame(float realDelta);
  static void Reset();

 private:
  static inline detail::TimeState state_{};
};

inline void Time::BeginFrame(float realDelta) {
  state_.unscaledDelta = realDelta;
  state_.delta = realDelta * state_.scale;
  state_.real += realDelta;
  state_.game += state_.delta;
  ++state_.frames;
}

inline void Time::Reset() {
  state_ = detail::TimeState{};
}

}  // namespace engine

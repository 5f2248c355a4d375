#pragma once
// TweenHandle: refers to one tween, to set it up right after starting it (the setters chain)
// and to kill it later. It reads as inactive once the tween has finished or been killed; a
// stale handle never reaches a newer tween that reuses the storage.
//
//   Tween::Move(tool, {0, 1, 0}, 0.5f).SetEase(Ease::InOutBack).SetDelay(1).OnComplete([] {...});
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenSystem;

// How a repeated tween starts its next run.
enum class LoopMode : uint8_t {
  Restart,  // from its start again
  Yoyo,     // back the way it came
};

class TweenHandle {
 public:
  TweenHandle() = default;

  // Easing (OutQuad when never set). The second form sets the overshoot of Back curves or the
  // amplitude of Elastic ones; the third sets an Elastic curve's amplitude and period (seconds).
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(Ease ease, float overshootOrAmplitude);
  TweenHandle& SetEase(Ease ease, float amplitude, float period);
  // Waits this many game seconds before starting; the start value is read after the wait.
  TweenHandle& SetDelay(float seconds);
  // Runs once the tween has reached its end (not when killed, nor when its target is gone).
  TweenHandle& OnComplete(std::function<void()> callback);
  // Starts from this value instead of the target's own (for masked tweens, the masked axes).
  TweenHandle& From(float value);
  TweenHandle& From(Vec3 value);
  TweenHandle& From(Color value);
  // Repeats: count runs in all (-1: forever), waiting delayBetween before each further run.
  // The completion callback runs after the last run.
  TweenHandle& SetLoops(int count, LoopMode mode = LoopMode::Restart, float delayBetween = 0);
  // Ties the tween to owner: it ends quietly when owner is destroyed, and Tween::Kill(owner)
  // (instead of Tween::Kill(target)) kills it.
  template <class T>
  TweenHandle& SetOwner(const Handle<T>& owner) {
    return SetOwnerLife(static_cast<const Lifetime*>(&*owner));  // an empty owner throws
  }

  // Ends the tween now. With complete, it jumps to its end value and its completion callback
  // runs (unless its target is gone).
  void Kill(bool complete = false);
  // Neither finished nor killed, and its target is still there.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

 private:
  friend class TweenSystem;
  TweenHandle& SetOwnerLife(const Lifetime* owner);
  TweenHandle& SetFrom(const float* values, int count);

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  uint32_t system_ = 0;
};

}  // namespace engine

#pragma once
// The shape every kitchen and hub step has: a dragged object enters a drop target, the target
// asks the activity's StepOrder whether this is the step that may run now, a fixed chain of
// links (tweens, sounds, bursts) plays one after another, and at its end the next object comes
// into view with the step indicator on it.
//
//   if (!order.TryBegin(kMilk)) return;            // the wrong step, or one is still playing
//   StepChain(Self())
//       .Then([=] { return Tween::Move(jug, pourAt, 0.5f); })
//       .Then([=] { services::PlaySound("jug_pour"); return Tween::Rotate(jug, tilt, 1); })
//       .Wait(0.3f)
//       .Then([=] { milk->SetActive(true); return TweenHandle(); })  // takes no time
//       .Play([=] { order.Finish(); hand->ShowOn(flour); });
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// Which step of an activity may run now. A drop is taken only for the current step and only
// while no step is playing, so a child's quick second drop, or a drop in the wrong order,
// runs nothing.
class StepOrder {
 public:
  int Current() const { return current_; }
  bool Playing() const { return playing_; }
  // True (and the step playing) when step is the current one and none is playing.
  bool TryBegin(int step);
  // The playing step is done: the next one may run.
  void Finish();
  // Back to the first step (an activity that starts over).
  void Reset() { *this = StepOrder(); }

 private:
  int current_ = 0;
  bool playing_ = false;
};

// A fixed chain of links played one after another. A link starts what it plays and returns the
// tween whose end starts the next link; an empty handle starts the next link at once. The chain
// belongs to its owner: once the owner is destroyed (the scene left), no further link starts.
// A link whose tween is killed ends the chain there, as a killed tween's completion never runs.
// The returned tween's completion belongs to the chain: work that follows it goes in the next
// link.
class StepChain {
 public:
  using Link = std::function<engine::TweenHandle()>;

  explicit StepChain(engine::Handle<engine::Component> owner) : owner_(std::move(owner)) {}

  StepChain& Then(Link link);
  // A pause of game time (it stops while the game is paused).
  StepChain& Wait(float seconds);
  // Starts the first link; done runs after the last.
  void Play(std::function<void()> done = {});

 private:
  engine::Handle<engine::Component> owner_;
  std::vector<Link> links_;
};

}  // namespace game

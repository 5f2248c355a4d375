/*
 * Plays a list of sprites on an image as a timed sequence. AnimationStatus is the way in: it
 * stores the on/off flag, stops the sequence in progress and starts Animate, which reads that flag
 * as it goes. A looping or ping-pong animation goes on by having Animate start a fresh sequence at
 * its end, with running_ updated to the new one.
 */
#include "game/shell/CustomSpriteAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void CustomSpriteAnimation::Awake() {
  // Each flag counts as 1, so loop with pingPong gives 2 and is refused. Clearing all three still
  // leaves a single pass, because Animate tests only loop and pingPong.
  if (int(playSingleTime) + int(pingPong) + int(loop) > 1) {
    engine::Log::Error("Only One type Canbe Activated");
    playSingleTime = pingPong = loop = false;
  }
}

void CustomSpriteAnimation::Start() {
  myImg = GetComponent<engine::Image>();
  AnimationStatus(playAnimation);
}

void CustomSpriteAnimation::AnimationStatus(bool action) {
  playAnimation = action;
  StopSpriteAnimation();
  // Started even when switched off; Animate then returns before it shows a frame.
  running_ = StartSequence(Animate());
}

void CustomSpriteAnimation::StopSpriteAnimation() {
  if (running_) StopSequence(running_);
  running_ = {};
}

engine::Sequence CustomSpriteAnimation::Animate() {
  // With no frames there is nothing to show, and nothing to wait on between restarts.
  if (!playAnimation || spriteAnimation.empty()) co_return;
  const int n = int(spriteAnimation.size());
  bool stopped = false;
  for (int i = 0; i < n; ++i) {
    // Tested after each wait, so clearing the flag directly also ends the pass.
    if (!playAnimation) {
      stopped = true;
      break;
    }
    myImg->sprite = spriteAnimation[size_t(i)];
    co_await engine::WaitSeconds(spriteSwitchSpeed);
  }
  if (!stopped && playAnimation && pingPong) {
    // Back down to frame 1; frame 0 then starts the next forward pass at once.
    for (int j = n - 1; j > 0 && playAnimation; --j) {
      // The wait comes before the change here: with three frames, frame 2 is set again after one
      // wait and frame 1 after a second.
      co_await engine::WaitSeconds(spriteSwitchSpeed);
      myImg->sprite = spriteAnimation[size_t(j)];
    }
  }
  if (loop || pingPong) running_ = StartSequence(Animate());
}

PELLOWIN_COMPONENT(CustomSpriteAnimation) {
  type.Field("myImg", &CustomSpriteAnimation::myImg);
  type.Field("spriteAnimation", &CustomSpriteAnimation::spriteAnimation);
  type.Field("playSingleTime", &CustomSpriteAnimation::playSingleTime);
  type.Field("pingPong", &CustomSpriteAnimation::pingPong);
  type.Field("loop", &CustomSpriteAnimation::loop);
  type.Field("playAnimation", &CustomSpriteAnimation::playAnimation);
  type.Field("spriteSwitchSpeed", &CustomSpriteAnimation::spriteSwitchSpeed);
  type.Field("index", &CustomSpriteAnimation::index);
  // Scene buttons and animation events call it with 1 (on) or 0 (off).
  type.Method("AnimationStatus", &CustomSpriteAnimation::AnimationStatusInt);
  type.Method("StopSpriteAnimation", &CustomSpriteAnimation::StopSpriteAnimation);
}

}  // namespace game

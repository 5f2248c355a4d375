/*
 * Runs the same steps as CustomSpriteAnimation but as a component of its own, so a change to one
 * does not reach the other. Start looks up the image and passes the scene's playAnimation to
 * AnimationStatus, which replaces any running sequence with a new Animate. Each pass shows the
 * frames in order, and a repeating mode starts the next pass from the end of the last.
 */
#include "game/shell/CustumSpriteAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void CustumSpriteAnimation::Awake() {
  if (int(playSingleTime) + int(pingPong) + int(loop) > 1) {
    engine::Log::Error("Only One type Canbe Activated");
    playSingleTime = pingPong = loop = false;
  }
}

void CustumSpriteAnimation::Start() {
  myImg = GetComponent<engine::Image>();
  AnimationStatus(playAnimation);
}

void CustumSpriteAnimation::AnimationStatus(bool action) {
  // The flag must be stored before the sequence starts, since Animate gives up at once when it is
  // false.
  playAnimation = action;
  StopSpriteAnimation();
  running_ = StartSequence(Animate());
}

// Leaves playAnimation as it was; only the sequence is stopped, and its id is cleared so that it
// is not stopped a second time.
void CustumSpriteAnimation::StopSpriteAnimation() {
  if (running_) StopSequence(running_);
  running_ = {};
}

engine::Sequence CustumSpriteAnimation::Animate() {
  // With no frames there is nothing to show, and nothing to wait on between restarts.
  if (!playAnimation || spriteAnimation.empty()) co_return;
  const int n = int(spriteAnimation.size());
  bool stopped = false;
  for (int i = 0; i < n; ++i) {
    if (!playAnimation) {
      stopped = true;
      break;
    }
    myImg->sprite = spriteAnimation[size_t(i)];
    co_await engine::WaitSeconds(spriteSwitchSpeed);
  }
  // A pass that was cut short skips the way back.
  if (!stopped && playAnimation && pingPong) {
    // Back down to frame 1; frame 0 then starts the next forward pass at once.
    for (int j = n - 1; j > 0 && playAnimation; --j) {
      co_await engine::WaitSeconds(spriteSwitchSpeed);
      myImg->sprite = spriteAnimation[size_t(j)];
    }
  }
  // Storing the new id keeps StopSpriteAnimation aimed at the current pass. If playAnimation was
  // cleared meanwhile, the new sequence ends at its first test and the repetition stops there.
  if (loop || pingPong) running_ = StartSequence(Animate());
}

PELLOWIN_COMPONENT(CustumSpriteAnimation) {
  type.Field("myImg", &CustumSpriteAnimation::myImg);
  type.Field("spriteAnimation", &CustumSpriteAnimation::spriteAnimation);
  type.Field("playSingleTime", &CustumSpriteAnimation::playSingleTime);
  type.Field("pingPong", &CustumSpriteAnimation::pingPong);
  type.Field("loop", &CustumSpriteAnimation::loop);
  type.Field("playAnimation", &CustumSpriteAnimation::playAnimation);
  type.Field("spriteSwitchSpeed", &CustumSpriteAnimation::spriteSwitchSpeed);
  type.Field("index", &CustumSpriteAnimation::index);
  // Scene buttons and animation events call it with 1 (on) or 0 (off).
  type.Method("AnimationStatus", &CustumSpriteAnimation::AnimationStatusInt);
  type.Method("StopSpriteAnimation", &CustumSpriteAnimation::StopSpriteAnimation);
}

}  // namespace game

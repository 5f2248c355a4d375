#pragma once
// CustomSpriteAnimation: a frame-by-frame animation of a UI image: the frames shown in turn,
// each held spriteSwitchSpeed seconds, once (stopping on the last), looping, or ping-ponging.
// At most one of playSingleTime, pingPong and loop may be set; a scene that sets more is
// logged and all three are cleared.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Image.h"

namespace game {

class CustomSpriteAnimation : public engine::Component {
 public:
  engine::Handle<engine::Image> myImg;  // looked up at start: the image on the same object
  std::vector<engine::Sprite> spriteAnimation;
  bool playSingleTime = false;
  bool pingPong = false;
  bool loop = false;
  bool playAnimation = false;
  float spriteSwitchSpeed = 0.5f;
  int index = 0;  // not read by the animation

  void Awake() override;  // checks the play modes as the scene sets them
  void Start() override;
  // Switches the animation on (restarting it from the first frame) or off (the frame shown
  // stays).
  void AnimationStatus(bool action);
  void AnimationStatusInt(int action) { AnimationStatus(action != 0); }
  // Stops the running sequence, leaving the current frame shown.
  void StopSpriteAnimation();

 private:
  engine::Sequence Animate();
  engine::SequenceId running_;
};

}  // namespace game

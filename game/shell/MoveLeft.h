#pragma once
// MoveLeft: the rate bird. It glides to the right across the screen, waits, and starts again from
// where it began, until the player taps it: that opens the game's store page once and for all
// ("GiveRate" 1), and the bird stays away from then on.
#include "engine/core/Component.h"

namespace game {

class MoveLeft : public engine::Component {
 public:
  float right_X_Pos = 0;    // local x at which a pass ends
  float MovingSpeed = 300;  // local units per second, to the right
  float xStartPos = 0;      // local x at start; each pass begins here
  float timeDelay = 10;     // seconds between passes
  float tempTime = 0;       // what is left of the current pause

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void RateBtnClicked();
};

}  // namespace game

#pragma once
// AdPause: an activity does not play unseen behind a full-screen ad. While an interstitial or
// rewarded ad covers a scene other than the loading screen (which keeps its own timing and opens
// its target on time), the game's time and sound stand still; they go on where they were when
// the ad closes. An engine module of the game, checked at the input stage and as a scene opens.
#include "engine/core/System.h"

namespace game {

class AdPause : public engine::System {
 public:
  void ProcessInput() override { Check(); }
  void OnSceneLoaded(engine::Scene&) override { Check(); }
  bool Pausing() const { return pausing_; }

 private:
  void Check();
  bool pausing_ = false;
  float scaleBefore_ = 1, volumeBefore_ = 1;
};

}  // namespace game

#pragma once
// SplashScreen: the studio splash; three seconds after it starts it opens the loading screen,
// which leads to the target stored last (the main menu on a fresh start).
#include "engine/core/Component.h"

namespace game {

class SplashScreen : public engine::Component {
 public:
  static constexpr float kShowSeconds = 3;
  void Start() override;
  void LoadMainMenu();
};

}  // namespace game

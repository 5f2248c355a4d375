#pragma once
// AdsCallingDemo: an ad test panel; its buttons forward to the advertising controller.
#include "engine/core/Component.h"

namespace game {

class AdsCallingDemo : public engine::Component {
 public:
  void Start() override {}
  void Initialization();
  void ShowIntersititial();
  void ShowBanner();
  void HideBanner();
};

}  // namespace game

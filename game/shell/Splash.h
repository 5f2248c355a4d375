#pragma once
// splash: a covering sprite that fades to clear white over 2 s, revealing the scene under it,
// and then removes its own object.
#include "engine/core/Component.h"

namespace game {

class splash : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 2;
  void Start() override;
};

}  // namespace game

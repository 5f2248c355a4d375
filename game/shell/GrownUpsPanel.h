#pragma once
// GrownUpsPanel: marks a panel written for a parent (the privacy panel, the exit question).
// While its object is active the ad banner is held off, so a child tapping about on a panel it
// cannot read never opens the grown-up check from the banner above it.
#include "engine/core/Component.h"

namespace game {

class GrownUpsPanel : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game

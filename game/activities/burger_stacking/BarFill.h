#pragma once
// BarFill: keeps a sliced sprite's bottom edge where it stood at start while its drawn height
// changes, so a bar filled by setting its size grows upwards out of its frame.
#include "engine/core/Component.h"

namespace game {

class BarFill : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  float bottom_ = 0;  // local y of the bottom edge
};

}  // namespace game

#pragma once
// ClipShelf: a plain holder of clips a scene's components can take; the last one created is
// the instance.
#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class ClipShelf : public engine::Component {
 public:
  engine::AudioClip click, cardMatch, fountain, cardFlip, jump, blast;
  engine::AudioClip itemDrops[2];
  engine::AudioClip objectChanges[3];

  void Awake() override;
};

}  // namespace game

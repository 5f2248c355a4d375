#pragma once
// AudioSounds: a plain holder of clips a scene's components can take; the last one created is
// the instance.
#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class AudioSounds : public engine::Component {
 public:
  engine::AudioClip button1, matchcard, fountain, itemdrop, itemdrop1, cardflip, jump, blast,
      objectchange1, objectchange2, objectchange3;

  void Awake() override;
};

}  // namespace game

#pragma once
// EffectPlayer: a one-shot and loop player for scenes: effects overlap on one source, a single
// looping clip plays on another. The last one created is the instance.
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class EffectPlayer : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> effectSource;
  engine::Handle<engine::AudioSource> loopSource;
  engine::AudioClip buttonClick, hitPSEffect, LetsPlay, LetsGetCreative;
  std::vector<engine::AudioClip> arrayOfCheerUps;

  void Awake() override;
  void PlayEffect(const engine::AudioClip& clip);
  void PlayLoop(const engine::AudioClip& clip);
  void StopLoop();
};

}  // namespace game

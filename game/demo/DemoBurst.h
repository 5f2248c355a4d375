#pragma once
// DemoBurst: a target of the engine's demonstration scene. When another collider enters its
// trigger it bursts its particles and plays its sound, and counts the visit.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class DemoBurst : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> particles;
  engine::Handle<engine::AudioSource> sound;
  int burstCount = 30;
  int visits = 0;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game

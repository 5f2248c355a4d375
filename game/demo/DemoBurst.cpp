/*
 * Counts each trigger entry, even with no particles or sound set, then emits burstCount particles
 * and plays the sound.
 */
#include "game/demo/DemoBurst.h"

#include "engine/core/Reflect.h"

namespace game {

PELLOWIN_COMPONENT(DemoBurst) {
  type.Field("particles", &DemoBurst::particles);
  type.Field("sound", &DemoBurst::sound);
  type.Field("burstCount", &DemoBurst::burstCount);
}

void DemoBurst::OnTriggerEnter2D(engine::Collider2D&) {
  ++visits;
  if (particles) particles->Emit(burstCount);
  if (sound) sound->Play();
}

}  // namespace game

/*
 * Plays one-shots on effectSource and one replaceable clip on loopSource, so stopping the loop
 * leaves effects sounding. Both sources must be assigned before use, since neither is checked.
 */
#include "game/audio/EffectPlayer.h"

#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"

namespace game {

void EffectPlayer::Awake() {
  engine::Live<EffectPlayer>() = engine::Handle<EffectPlayer>(this);
}

void EffectPlayer::PlayEffect(const engine::AudioClip& clip) {
  effectSource->PlayOneShot(clip);
}

// The loop flag is not set here, so repeating depends on loopSource's own setting.
void EffectPlayer::PlayLoop(const engine::AudioClip& clip) {
  loopSource->clip = clip;
  loopSource->Play();
}

void EffectPlayer::StopLoop() {
  loopSource->Stop();
  loopSource->clip = {};
}

PELLOWIN_COMPONENT_AS(EffectPlayer, "SoundManager") {
  type.Field("effectSource", &EffectPlayer::effectSource);
  type.Field("loopSource", &EffectPlayer::loopSource);
  type.Field("buttonClick", &EffectPlayer::buttonClick);
  type.Field("hitPSEffect", &EffectPlayer::hitPSEffect);
  type.Field("LetsPlay", &EffectPlayer::LetsPlay);
  type.Field("LetsGetCreative", &EffectPlayer::LetsGetCreative);
  type.Field("arrayOfCheerUps", &EffectPlayer::arrayOfCheerUps);
  type.Method("StopLoop", &EffectPlayer::StopLoop);
}

}  // namespace game

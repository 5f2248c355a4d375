/*
 * The manager that wakes last becomes the current SoundManager; it sends overlapping effects to
 * one source and a single longer clip to another. Both source handles are used unchecked, so they
 * must be filled first.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"

namespace game {

void SoundManager::Awake() {
  engine::Live<SoundManager>() = engine::Handle<SoundManager>(this);
}

void SoundManager::PlayEffect(const engine::AudioClip& clip) {
  effectSource->PlayOneShot(clip);
}

void SoundManager::PlayLoop(const engine::AudioClip& clip) {
  loopSource->clip = clip;
  loopSource->Play();
}

// Clearing the clip after the stop leaves loopSource empty until the next PlayLoop.
void SoundManager::StopLoop() {
  loopSource->Stop();
  loopSource->clip = {};
}

PELLOWIN_COMPONENT(SoundManager) {
  type.Field("effectSource", &SoundManager::effectSource);
  type.Field("loopSource", &SoundManager::loopSource);
  type.Field("buttonClick", &SoundManager::buttonClick);
  type.Field("hitPSEffect", &SoundManager::hitPSEffect);
  type.Field("LetsPlay", &SoundManager::LetsPlay);
  type.Field("LetsGetCreative", &SoundManager::LetsGetCreative);
  type.Field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps);
  type.Method("StopLoop", &SoundManager::StopLoop);
}

}  // namespace game

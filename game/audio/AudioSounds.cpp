/*
 * Publishes a scene's set of clips as the current AudioSounds when the component wakes, so that
 * other components can take clips from it; it plays nothing itself.
 */
#include "game/audio/AudioSounds.h"

#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"

namespace game {

void AudioSounds::Awake() {
  engine::Live<AudioSounds>() = engine::Handle<AudioSounds>(this);
}

// Each string is the name under which scene data fills that clip.
PELLOWIN_COMPONENT(AudioSounds) {
  type.Field("button1", &AudioSounds::button1);
  type.Field("matchcard", &AudioSounds::matchcard);
  type.Field("fountain", &AudioSounds::fountain);
  type.Field("itemdrop", &AudioSounds::itemdrop);
  type.Field("itemdrop1", &AudioSounds::itemdrop1);
  type.Field("cardflip", &AudioSounds::cardflip);
  type.Field("jump", &AudioSounds::jump);
  type.Field("blast", &AudioSounds::blast);
  type.Field("objectchange1", &AudioSounds::objectchange1);
  type.Field("objectchange2", &AudioSounds::objectchange2);
  type.Field("objectchange3", &AudioSounds::objectchange3);
}

}  // namespace game

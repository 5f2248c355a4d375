#include "game/shell/SoundSwitches.h"

#include "game/GameServices.h"

namespace game::shell {

void SwitchSoundOrMusic(int which, const engine::Handle<engine::Image>& musicBtn,
                        const engine::Handle<engine::Image>& soundBtn, const engine::Sprite& on,
                        const engine::Sprite& off) {
  if (which == 2) {
    services::SetSoundMuted(!services::SoundMuted());
    soundBtn->sprite = services::SoundMuted() ? off : on;
  } else if (which == 1) {
    services::SetMusicPlaying(!services::MusicPlaying());
    musicBtn->sprite = services::MusicPlaying() ? on : off;
  }
  // After the change: switching the sound off is silent, switching it on clicks.
  services::PlaySound("Clicked");
}

}  // namespace game::shell

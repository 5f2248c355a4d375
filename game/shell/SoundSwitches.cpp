#include "game/shell/SoundSwitches.h"

#include "game/shell/ShellServices.h"

namespace game::shell {

void SwitchSoundOrMusic(int which, const engine::Handle<engine::Image>& musicBtn,
                        const engine::Handle<engine::Image>& soundBtn, const engine::Sprite& on,
                        const engine::Sprite& off) {
  if (which == 2) {
    SetSoundMuted(!SoundMuted());
    soundBtn->sprite = SoundMuted() ? off : on;
  } else if (which == 1) {
    SetMusicPlaying(!MusicPlaying());
    musicBtn->sprite = MusicPlaying() ? on : off;
  }
  // After the change: switching the sound off is silent, switching it on clicks.
  PlaySound("Clicked");
}

}  // namespace game::shell

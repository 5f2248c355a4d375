#pragma once
// The music and sound switches that the main menu and the settings overlay share: button 1
// switches the music, button 2 the sound, and each shows its state with the on / off sprite.
#include "engine/assets/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/render/Image.h"

namespace game::shell {

void SwitchSoundOrMusic(int which, const engine::Handle<engine::Image>& musicBtn,
                        const engine::Handle<engine::Image>& soundBtn, const engine::Sprite& on,
                        const engine::Sprite& off);

}  // namespace game::shell

#include "game/RunState.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace game {

RunState& Run() {
  engine::Engine& e = engine::Engine::Current();
  if (RunState* state = e.GetSystem<RunState>()) return *state;
  RunState& state = e.AddSystem(std::make_unique<RunState>());
  // The switches as the child left them at the end of an earlier run (absent: both on).
  state.musicOff = e.GetSettings().GetInt(kMusicOffKey, 0) == 1;
  state.soundOff = e.GetSettings().GetInt(kSoundOffKey, 0) == 1;
  if (state.soundOff)
    if (auto* audio = engine::Audio::Instance()) audio->SetEffectsMuted(true);
  return state;
}

}  // namespace game

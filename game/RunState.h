#pragma once
// RunState: the shell's flow for the whole run, in one object the engine owns: the loading
// screen's stored target, the first start, the panels' flags and the music and sound switches.
// What an activity or a service keeps for the run lives beside it, in a module of its own (see
// engine/core/RunScoped.h). A new engine starts with a fresh one, so each play test is a new run.
#include <vector>

#include "engine/core/System.h"

namespace game {

inline constexpr const char* kMusicOffKey = "MusicOff";
inline constexpr const char* kSoundOffKey = "SoundOff";

struct RunState : engine::System {
  // LoadingScene.sceneInd: the build index the loading screen opens next (0 at start).
  int sceneInd = 0;
  // PrivacyPolicy: the privacy panel has not been offered in this run yet.
  bool isFirstTime = true;
  // MainMenu.isActivePanel and SettingController.isActivePanel: one of the main menu's panels,
  // or the settings overlay's panel, is open (the back key closes it first).
  bool mainMenuIsActivePanel = false;
  bool settingsIsActivePanel = false;
  // The music and sound switches as the child left them; they hold in every scene (the sound
  // switch silences every effect source, see engine::Audio) and are stored, so the next start
  // begins with them (keys kMusicOffKey and kSoundOffKey, 1 when off).
  bool musicOff = false;
  bool soundOff = false;
  // What the child opened in this run, for the hand of the selection and the kitchen chooser:
  // the selection's cards (by their place in the carousel) and the chooser's kitchens (by build
  // index), oldest first.
  std::vector<int> cardsOpened;
  std::vector<int> kitchensOpened;
};

// The current engine's run state (made the first time it is asked for).
RunState& Run();

}  // namespace game

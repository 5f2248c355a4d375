#pragma once
// ReportEvents: analytics reports for the buttons of a level-based game (play, level chosen,
// pause, resume, failed, cleared, started, quit). The text of each report is the level number
// last chosen. No scene of this game carries it; it is there for scenes that want it.
#include "engine/core/Component.h"

namespace game {

class ReportEvents : public engine::Component {
 public:
  int levelNo = 0;

  void PlayClicked();
  void LevelClicked(int levelNoSelected);
  void PauseClicked();
  void ResumeClicked();
  void Levelfailed();
  void LevelCleared();
  void GameplayStarted();
  void GameQuited();
};

}  // namespace game

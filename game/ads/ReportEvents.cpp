/*
 * Turns game actions into analytics reports: each method hands AnalyticsReporter a scene constant,
 * an event constant and, except for the play button, a level number as text. LevelClicked stores
 * that number in levelNo and the gameplay methods only read it back, so it has to run before them
 * for their reports to carry the chosen level. Nothing else is kept between calls.
 */
#include "game/ads/ReportEvents.h"

#include <string>

#include "engine/core/Reflect.h"
#include "game/ads/AnalyticsReporter.h"

namespace game {

// Passes no text argument, so this report does not depend on levelNo.
void ReportEvents::PlayClicked() {
  AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked);
}

void ReportEvents::LevelClicked(int levelNoSelected) {
  // Stored first because the report's text is built from the field. Choosing level 7 sends "7"
  // here and again with each later gameplay report until another level is chosen.
  levelNo = levelNoSelected;
  AnalyticsReporter::EventReport(analyticsScenes::LevelsSelection,
                                 analyticsGameEvents::LevelsSelected, std::to_string(levelNo));
}

void ReportEvents::PauseClicked() {
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::PauseClicked,
                                 std::to_string(levelNo));
}

void ReportEvents::ResumeClicked() {
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::ResumedFromPause,
                                 std::to_string(levelNo));
}

void ReportEvents::Levelfailed() {
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed,
                                 std::to_string(levelNo));
}

void ReportEvents::LevelCleared() {
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted,
                                 std::to_string(levelNo));
}

// Without an earlier LevelClicked the text is "0", the field's initial value, unless the
// registered field was given another one.
void ReportEvents::GameplayStarted() {
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay,
                                 analyticsGameEvents::GamePlayStartWithLevel,
                                 std::to_string(levelNo));
}

void ReportEvents::GameQuited() {
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::QuitedGame,
                                 std::to_string(levelNo));
}

PELLOWIN_COMPONENT(ReportEvents) {
  type.Field("levelNo", &ReportEvents::levelNo);
  type.Method("PlayClicked", &ReportEvents::PlayClicked);
  type.Method("LevelClicked", &ReportEvents::LevelClicked);
  type.Method("PauseClicked", &ReportEvents::PauseClicked);
  type.Method("ResumeClicked", &ReportEvents::ResumeClicked);
  type.Method("Levelfailed", &ReportEvents::Levelfailed);
  type.Method("LevelCleared", &ReportEvents::LevelCleared);
  type.Method("GameplayStarted", &ReportEvents::GameplayStarted);
  type.Method("GameQuited", &ReportEvents::GameQuited);
}

}  // namespace game

#pragma once
// AnalyticsReporter: every analytics report of the game goes through here. A report is one
// custom event named after the scene kind, with one parameter named after the event kind whose
// value is the given text; it is flushed to the service at once. The names of the enumeration
// values are what the service receives, so they are spelled exactly as the reports expect.
#include <string>

namespace game {

enum class analyticsScenes { MainMenu = 0, LevelsSelection = 1, GamePlay = 2, MiniGame = 3 };

enum class analyticsGameEvents {
  PlayButtonClicked = 0,
  LevelsSelected = 1,
  LevelFailed = 2,
  LevelCompleted = 3,
  PauseClicked = 4,
  ResumedFromPause = 5,
  ReturnToMenuFromPause = 6,
  LevelRestarted = 7,
  NextLevelClicked = 8,
  MovedToMainMenuFromLevelFail = 9,
  MovedToMainMenuFromLevelComplete = 10,
  QuitedGame = 11,
  GamePlayStartWithLevel = 12,
  GameStart = 13,
  rategame = 14,
};

enum class analyticsAdsEvents {
  Banner = 0,
  Interstitial = 1,
  RewardedAdShown = 2,
  RewardGiven = 3
};

// The value's name as sent ("GamePlay", "GameStart", "RewardGiven").
const char* ToString(analyticsScenes value);
const char* ToString(analyticsGameEvents value);
const char* ToString(analyticsAdsEvents value);

class AnalyticsReporter {
 public:
  // Logs whether the service initialises itself on start-up, then sends and flushes.
  static void EventReport(analyticsScenes scene, analyticsGameEvents eventType,
                          const std::string& parametersRequired);
  // Sends the parameter value "None"; writes no log line.
  static void EventReport(analyticsScenes scene, analyticsGameEvents eventType);
  static void EventReportAds(analyticsScenes scene, analyticsAdsEvents eventType,
                             const std::string& parametersRequired);

 private:
  static void Send(const char* name, const char* key, const std::string& value);
  static void LogStartupMode();
};

}  // namespace game

/*
 * Turns enumeration values into the names the analytics service receives and sends each report as
 * one custom event. The public methods choose the names and the text, and Send builds the event
 * and flushes it. For example, GamePlay with LevelCompleted and the text "3" becomes an event
 * "GamePlay" whose parameter "LevelCompleted" is "3".
 */
#include "game/ads/AnalyticsReporter.h"

#include "engine/core/Log.h"
#include "sdk/Config.h"
#include "sdk/Services.h"

namespace game {

// The switch has no default, so a compiler can warn when a new value lacks a case. The return
// after it serves only numbers outside the enumeration, which can come from a cast.
const char* ToString(analyticsScenes v) {
  switch (v) {
    case analyticsScenes::MainMenu:
      return "MainMenu";
    case analyticsScenes::LevelsSelection:
      return "LevelsSelection";
    case analyticsScenes::GamePlay:
      return "GamePlay";
    case analyticsScenes::MiniGame:
      return "MiniGame";
  }
  return "MainMenu";
}

// The returned text is the parameter's key in the report, so changing a spelling here splits the
// collected data between an old and a new key.
const char* ToString(analyticsGameEvents v) {
  switch (v) {
    case analyticsGameEvents::PlayButtonClicked:
      return "PlayButtonClicked";
    case analyticsGameEvents::LevelsSelected:
      return "LevelsSelected";
    case analyticsGameEvents::LevelFailed:
      return "LevelFailed";
    case analyticsGameEvents::LevelCompleted:
      return "LevelCompleted";
    case analyticsGameEvents::PauseClicked:
      return "PauseClicked";
    case analyticsGameEvents::ResumedFromPause:
      return "ResumedFromPause";
    case analyticsGameEvents::ReturnToMenuFromPause:
      return "ReturnToMenuFromPause";
    case analyticsGameEvents::LevelRestarted:
      return "LevelRestarted";
    case analyticsGameEvents::NextLevelClicked:
      return "NextLevelClicked";
    case analyticsGameEvents::MovedToMainMenuFromLevelFail:
      return "MovedToMainMenuFromLevelFail";
    case analyticsGameEvents::MovedToMainMenuFromLevelComplete:
      return "MovedToMainMenuFromLevelComplete";
    case analyticsGameEvents::QuitedGame:
      return "QuitedGame";
    case analyticsGameEvents::GamePlayStartWithLevel:
      return "GamePlayStartWithLevel";
    case analyticsGameEvents::GameStart:
      return "GameStart";
    case analyticsGameEvents::rategame:
      return "rategame";
  }
  return "GameStart";
}

// The names are string literals, so the returned pointer stays valid and the caller must not free
// it.
const char* ToString(analyticsAdsEvents v) {
  switch (v) {
    case analyticsAdsEvents::Banner:
      return "Banner";
    case analyticsAdsEvents::Interstitial:
      return "Interstitial";
    case analyticsAdsEvents::RewardedAdShown:
      return "RewardedAdShown";
    case analyticsAdsEvents::RewardGiven:
      return "RewardGiven";
  }
  return "Banner";
}

void AnalyticsReporter::LogStartupMode() {
  // A running analytics service answers for itself; the configured value is used when there are no
  // services or they have no analytics.
  sdk::Services* s = sdk::Services::Find();
  bool onStartup = s && s->Analytics() ? s->Analytics()->InitializesOnStartup()
                                       : sdk::Config::Get().analyticsInitializeOnStartup;
  engine::Log::Info(onStartup ? "Initialize on Startup" : "Not Initialize on Startup");
}

void AnalyticsReporter::Send(const char* name, const char* key, const std::string& value) {
  // Without a service (an engine set up without one) the report goes nowhere, as a report
  // made while the service is unavailable is left to the service.
  sdk::Services* s = sdk::Services::Find();
  sdk::analytics::AnalyticsService* analytics = s ? s->Analytics() : nullptr;
  if (!analytics) return;
  // The braces build a parameter list with a single key and value. The flush follows each event,
  // so a report does not wait for later ones to fill a batch.
  analytics->CustomEvent(name, {{key, value}});
  analytics->Flush();
}

void AnalyticsReporter::EventReport(analyticsScenes scene, analyticsGameEvents eventType,
                                    const std::string& parametersRequired) {
  LogStartupMode();
  Send(ToString(scene), ToString(eventType), parametersRequired);
}

// The text "None" keeps the event in the same shape as the other reports, with one parameter that
// has a value.
void AnalyticsReporter::EventReport(analyticsScenes scene, analyticsGameEvents eventType) {
  Send(ToString(scene), ToString(eventType), "None");
}

// Ad reports share the event names of the game reports, since both use the scene kind; only the
// parameter key tells them apart.
void AnalyticsReporter::EventReportAds(analyticsScenes scene, analyticsAdsEvents eventType,
                                       const std::string& parametersRequired) {
  LogStartupMode();
  Send(ToString(scene), ToString(eventType), parametersRequired);
}

}  // namespace game

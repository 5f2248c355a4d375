// Analytics reports as the analytics service receives them (analytics.jsonl), the reporter's
// log lines, the level-game report buttons and the rate popup's test hook.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ads/AnalyticsReporter.h"
#include "game/ads/ReportEvents.h"
#include "game/ads/TestScript.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace game;
using nlohmann::json;
using sdk_testing::ServicesFixture;

namespace {
// Drives the analytics reporter, the report buttons and the popup test hook, then reads back what
// arrived: AnalyticsLog() returns the reports recorded so far and the log member holds the lines
// written meanwhile. Reports sets up services and takes a JSON patch for the configuration, which
// has to be given at construction. The one test about a missing service builds a bare engine
// fixture instead. Tests that wait for a component's start hook must run a frame first, while
// reports can be read straight after the call.
struct Reports : ServicesFixture {
  explicit Reports(const json& patch = json::object()) : ServicesFixture(patch) {
    engine::Log::SetEcho(false);
  }
  // Built after the base fixture, so whatever is logged while the services start is not in the
  // capture and the exact counts below stay valid.
  engine::LogCapture log;
};
}  // namespace

// A report becomes one record: the scene is its name, and the event is the single key of params
// with the text as its value. The double dots and the trailing space must survive unchanged.
TEST(AnalyticsReporter, SendsTheNamesAndTheTextExactlyAndFlushesAtOnce) {
  Reports f;
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameStart,
                                 "Scene10.. burger making ");
  auto lines = f.AnalyticsLog();  // no frame has run: the report was flushed by itself
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "GamePlay");
  EXPECT_EQ(lines[0]["params"], json({{"GameStart", "Scene10.. burger making "}}));

  // With no text given, the reporter sends "None" as the value.
  AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked);
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::rategame,
                                 "Bird Btn Clicked");
  AnalyticsReporter::EventReportAds(analyticsScenes::MiniGame, analyticsAdsEvents::RewardGiven,
                                    "1");
  // The record is read again from its beginning, so the first report is still at index 0 and the
  // three new ones follow at 1 to 3.
  lines = f.AnalyticsLog();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1]["name"], "MainMenu");
  EXPECT_EQ(lines[1]["params"], json({{"PlayButtonClicked", "None"}}));
  EXPECT_EQ(lines[2]["params"], json({{"rategame", "Bird Btn Clicked"}}));
  EXPECT_EQ(lines[3]["name"], "MiniGame");
  EXPECT_EQ(lines[3]["params"], json({{"RewardGiven", "1"}}));
}

TEST(AnalyticsReporter, EveryValueIsSentUnderItsOwnName) {
  Reports f;
  // The rows stand in the numeric order of the enum, because the next loop compares each row's
  // position with its value. A new event needs a row at the matching position.
  const std::pair<analyticsGameEvents, const char*> events[] = {
      {analyticsGameEvents::PlayButtonClicked, "PlayButtonClicked"},
      {analyticsGameEvents::LevelsSelected, "LevelsSelected"},
      {analyticsGameEvents::LevelFailed, "LevelFailed"},
      {analyticsGameEvents::LevelCompleted, "LevelCompleted"},
      {analyticsGameEvents::PauseClicked, "PauseClicked"},
      {analyticsGameEvents::ResumedFromPause, "ResumedFromPause"},
      {analyticsGameEvents::ReturnToMenuFromPause, "ReturnToMenuFromPause"},
      {analyticsGameEvents::LevelRestarted, "LevelRestarted"},
      {analyticsGameEvents::NextLevelClicked, "NextLevelClicked"},
      {analyticsGameEvents::MovedToMainMenuFromLevelFail, "MovedToMainMenuFromLevelFail"},
      {analyticsGameEvents::MovedToMainMenuFromLevelComplete, "MovedToMainMenuFromLevelComplete"},
      {analyticsGameEvents::QuitedGame, "QuitedGame"},
      {analyticsGameEvents::GamePlayStartWithLevel, "GamePlayStartWithLevel"},
      {analyticsGameEvents::GameStart, "GameStart"},
      {analyticsGameEvents::rategame, "rategame"},
  };
  // Pins the numbers as well as the names: GameStart, for example, has to stay 13. The 15 here and
  // in the size check below must follow the length of the table.
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(int(events[i].first), i);
  const std::pair<analyticsScenes, const char*> scenes[] = {
      {analyticsScenes::MainMenu, "MainMenu"},
      {analyticsScenes::LevelsSelection, "LevelsSelection"},
      {analyticsScenes::GamePlay, "GamePlay"},
      {analyticsScenes::MiniGame, "MiniGame"}};
  for (auto& [scene, name] : scenes)
    for (auto& [event, key] : events)
      AnalyticsReporter::EventReport(scene, event, "x");
  const std::pair<analyticsAdsEvents, const char*> adsEvents[] = {
      {analyticsAdsEvents::Banner, "Banner"},
      {analyticsAdsEvents::Interstitial, "Interstitial"},
      {analyticsAdsEvents::RewardedAdShown, "RewardedAdShown"},
      {analyticsAdsEvents::RewardGiven, "RewardGiven"}};
  for (auto& [event, key] : adsEvents)
    AnalyticsReporter::EventReportAds(analyticsScenes::GamePlay, event, "y");
  auto lines = f.AnalyticsLog();
  // 4 scenes times 15 events plus 4 ad events gives 64 records. The check is fatal because the
  // loops below index into the list without testing its size.
  ASSERT_EQ(lines.size(), 4u * 15u + 4u);
  // Runs through the records in the order they were sent, so these loops must nest like the
  // sending ones. GamePlay with GameStart is record 2 * 15 + 13 = 43.
  size_t k = 0;
  for (auto& [scene, name] : scenes)
    for (auto& [event, key] : events) {
      EXPECT_EQ(lines[k]["name"], name);
      EXPECT_EQ(lines[k]["params"], json({{key, "x"}}));
      ++k;
    }
  // k has reached 60 here, so the ad events are compared with records 60 to 63.
  for (auto& [event, key] : adsEvents)
    EXPECT_EQ(lines[k++]["params"], json({{key, "y"}}));
}

// Each three-argument report writes the start-up line first; the two-argument form writes none.
TEST(AnalyticsReporter, ThreeArgumentReportsWriteTheStartupLineEveryTime) {
  for (bool onStartup : {true, false}) {
    // A new fixture for each pass keeps the first pass's lines and records out of the second
    // pass's counts.
    Reports f(json{{"analytics", {{"initializeOnStartup", onStartup}}}});
    const char* expected = onStartup ? "Initialize on Startup" : "Not Initialize on Startup";
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameStart, "a");
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameStart, "b");
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu,
                                   analyticsGameEvents::PlayButtonClicked);
    EXPECT_EQ(f.log.Count(expected), 2u) << expected;
    // Two lines in total for three reports shows that the two-argument call added nothing at all.
    EXPECT_EQ(f.log.Lines().size(), 2u);
    // A service that does not start itself keeps the events; nothing reaches the file.
    EXPECT_EQ(f.AnalyticsLog().size(), onStartup ? 3u : 0u);
  }
}

TEST(AnalyticsReporter, WithoutAServiceReportsGoNowhereQuietly) {
  // Declared before the engine fixture, so the configuration exists before the engine does and is
  // destroyed after it.
  sdk_testing::ScopedConfig config(sdk_testing::TestConfig());
  testing_support::EngineFixture f;
  engine::LogCapture log;
  AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameStart, "a");
  // The start-up line does not depend on a running service, so it is written even though the
  // report itself has nowhere to go.
  EXPECT_EQ(log.Count("Initialize on Startup"), 1u);
  EXPECT_FALSE(log.ContainsError(""));
}

// LevelClicked(7) stores the level, and the later buttons send it as text. Play goes through the
// two-argument form and so carries no level.
TEST(ReportEvents, ButtonsReportTheLevelLastChosen) {
  Reports f;
  auto r = f.engine.Make("Reports")->AddComponent<ReportEvents>();
  r->PlayClicked();
  r->PauseClicked();  // no level chosen yet: 0
  r->LevelClicked(7);
  r->ResumeClicked();
  r->Levelfailed();
  r->LevelCleared();
  r->GameplayStarted();
  r->GameQuited();
  // Comparing whole vectors checks the order and the number of reports as well as their content.
  std::vector<std::pair<std::string, json>> got;
  for (auto& l : f.AnalyticsLog())
    got.emplace_back(l["name"], l["params"]);
  std::vector<std::pair<std::string, json>> expected = {
      {"MainMenu", {{"PlayButtonClicked", "None"}}},
      {"GamePlay", {{"PauseClicked", "0"}}},
      {"LevelsSelection", {{"LevelsSelected", "7"}}},
      {"GamePlay", {{"ResumedFromPause", "7"}}},
      {"GamePlay", {{"LevelFailed", "7"}}},
      {"GamePlay", {{"LevelCompleted", "7"}}},
      {"GamePlay", {{"GamePlayStartWithLevel", "7"}}},
      {"GamePlay", {{"QuitedGame", "7"}}},
  };
  EXPECT_EQ(got, expected);
  EXPECT_EQ(f.log.Count("Initialize on Startup"), 7u) << "all but the two-argument Play";
}

TEST(TestScript, AsksForThePopupAtStartAndLogsWhenItCloses) {
  // Conditions: two events, one launch.
  Reports f;
  auto& popup = *f.services->LocalRatePopup();
  auto script = f.engine.Make("Rate test")->AddComponent<TestScript>();
  // The script asks for the popup in its start hook, which needs a frame to run.
  f.Frames(1);
  EXPECT_FALSE(popup.IsShowing()) << "no events counted yet";
  script->IncreaseCustomEvents();
  script->IncreaseCustomEvents();
  EXPECT_EQ(popup.Records().customEvents, 2);
  script->ForceShowPopup();
  ASSERT_TRUE(popup.IsShowing());
  popup.Choose(sdk::ratepopup::LocalRatePopup::Choice::Later);
  EXPECT_EQ(f.log.Count("Popup Closed -> Resume Game"), 0u) << "forcing passes no callback";

  // Reaches the required two events again, so only the launch count can keep the popup from
  // opening for the second script.
  popup.IncreaseCustomEvents();
  popup.IncreaseCustomEvents();
  f.engine.Make("Rate test 2")->AddComponent<TestScript>();
  f.Frames(1);
  // Later restarted the launch count: the conditions wait for the next launch.
  EXPECT_FALSE(popup.IsShowing());
}

TEST(TestScript, StartShowsThePopupWhenItsConditionsHold) {
  // With zero events required, the popup can open on the very first frame.
  Reports f(json{{"ratePopup", {{"eventsUntilPrompt", 0}}}});
  auto& popup = *f.services->LocalRatePopup();
  f.engine.Make("Rate test")->AddComponent<TestScript>();
  f.Frames(1);
  ASSERT_TRUE(popup.IsShowing());
  // Closing the popup runs the callback that the start hook passed along, whichever answer was
  // chosen; here that is what writes the line.
  popup.Choose(sdk::ratepopup::LocalRatePopup::Choice::Never);
  EXPECT_EQ(f.log.Count("Popup Closed -> Resume Game"), 1u);
}

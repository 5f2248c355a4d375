// The configuration file and the one door to addresses outside the game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "sdk/Links.h"
#include "tests/sdk/SdkTestSupport.h"

using nlohmann::json;
using sdk::Config;
using sdk_testing::ScopedConfig;
using sdk_testing::TestConfig;

TEST(Config, TheGamesOwnFileIsCompleteAndClean) {
  std::ifstream in(std::string(PELLOWIN_SOURCE_DIR) + "/config/game.json");
  std::stringstream text;
  text << in.rdbuf();
  engine::Log::SetEcho(false);
  // Capturing starts before Parse, so a complaint made while parsing shows up in Lines(); the
  // message that reads Lines()[0] is evaluated only when the check fails, when there is at least
  // one line.
  engine::LogCapture log;
  sdk::GameConfig c = Config::Parse(text.str(), "game.json");
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
  EXPECT_TRUE(c.loaded);
  EXPECT_FALSE(c.packageName.empty());
  EXPECT_FALSE(c.ads.bannerId.empty());
  EXPECT_FALSE(c.ads.rewardedId.empty());
  EXPECT_FALSE(c.ads.standaloneRewardedId.empty());
  EXPECT_GE(c.ads.interstitialIds.size(), 1u);
  EXPECT_TRUE(c.storeAddresses.count("thisGame"));
  EXPECT_TRUE(c.storeAddresses.count("otherGame"));
  EXPECT_TRUE(c.ads.request.childDirected);
  EXPECT_TRUE(c.ads.request.underAgeOfConsent);
  EXPECT_EQ(c.ads.request.maxAdContentRating, "G");
  for (auto& ad : c.ads.local.houseAds) {
    // A house ad's banner and card are file names under sprites, and opening them catches a
    // misspelt or absent picture. With no house ads in the file the loop checks nothing.
    EXPECT_TRUE(std::ifstream(std::string(PELLOWIN_ASSET_DIR) + "/sprites/" + ad.banner).good())
        << ad.banner;
    EXPECT_TRUE(std::ifstream(std::string(PELLOWIN_ASSET_DIR) + "/sprites/" + ad.card).good())
        << ad.card;
  }
}

// Each case spoils one field of the test configuration and must both log an error naming that
// field and leave usable values behind. The last part covers text that is not JSON at all.
TEST(Config, MistakesAreReportedAndNeverTrusted) {
  engine::Log::SetEcho(false);
  struct Case {
    json patch;
    std::string reported;
  };
  // In nlohmann's brace lists, a list of pairs that each start with a string becomes an object.
  // The extra braces around the house ad make an array holding one object, which is why its error
  // is looked for under houseAds[0].
  const Case cases[] = {
      {{{"ads", {{"local", {{"mode", "sometimes"}}}}}}, "ads.local.mode"},
      {{{"ads", {{"local", {{"loadSeconds", -1}}}}}}, "ads.local.loadSeconds"},
      {{{"ads", {{"requestConfiguration", {{"maxAdContentRating", "X"}}}}}}, "maxAdContentRating"},
      {{{"ads", {{"InterstitialIds", "unit/i0"}}}}, "ads.InterstitialIds"},
      {{{"ratePopup", {{"storeAddress", "elsewhere"}}}}, "ratePopup.storeAddress"},
      {{{"ads",
         {{"local", {{"houseAds", {{{"name", "x"}, {"address", "https://evil.example"}}}}}}}}},
       "houseAds[0].address"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    sdk::GameConfig parsed = Config::Parse(TestConfig(c.patch).dump(), "t.json");
    EXPECT_TRUE(log.ContainsError(c.reported)) << c.reported;
    // These hold for all six cases, including those that attack the very field: mode "sometimes"
    // still yields Fill, and rating "X" still yields "G".
    EXPECT_EQ(parsed.ads.local.interstitial, sdk::LocalFill::Fill);
    EXPECT_EQ(parsed.ads.request.maxAdContentRating, "G");
    // Passes whether the parser drops the whole ad or only its address.
    for (auto& ad : parsed.ads.local.houseAds)
      EXPECT_NE(ad.address, "https://evil.example");
  }
  // A fresh capture, as the ones in the loop ended with their cases; the name given to Parse must
  // appear in the error.
  engine::LogCapture log;
  EXPECT_FALSE(Config::Parse("{not json", "t.json").loaded);
  EXPECT_TRUE(log.ContainsError("t.json"));
}

// The common mode "noFill" reaches the banner and the interstitial, which have no key of their own
// here, while "rewarded" has one and becomes ShowFail.
TEST(Config, PerFormatModesOverrideTheCommonMode) {
  sdk::GameConfig c = Config::Parse(
      TestConfig({{"ads", {{"local", {{"mode", "noFill"}, {"rewarded", "showFail"}}}}}}).dump(),
      "t");
  EXPECT_EQ(c.ads.local.banner, sdk::LocalFill::NoFill);
  EXPECT_EQ(c.ads.local.interstitial, sdk::LocalFill::NoFill);
  EXPECT_EQ(c.ads.local.rewarded, sdk::LocalFill::ShowFail);
}

TEST(Links, OnlyAddressesOfTheConfigurationAreOpenedAndOnlyPastTheGate) {
  ScopedConfig config(TestConfig());
  testing_support::EngineFixture f;
  sdk::InstallLocalServices(*f.engine);
  engine::LogCapture log;
  // True means the address was accepted, not that it was opened: the request reaches the platform
  // only after PassGate, so each accepted address is followed by its own pass.
  EXPECT_TRUE(sdk::OpenStoreAddress("thisGame"));
  EXPECT_TRUE(f.engine->GetPlatform().Requests().empty()) << "nothing opens before the gate";
  EXPECT_TRUE(sdk_testing::PassGate());
  EXPECT_TRUE(sdk::OpenAddress("store://details?id=com.example.bunny"));
  EXPECT_TRUE(sdk_testing::PassGate());
  EXPECT_TRUE(sdk::OpenAddress("https://store.example/other"));
  EXPECT_TRUE(sdk_testing::PassGate());
  for (const char* refused : {"https://store.example/bunny/../../evil", "https://evil.example",
                              "store://details?id=", "", "https://store.example/bunny "})
    EXPECT_FALSE(sdk::OpenAddress(refused)) << refused;
  EXPECT_FALSE(sdk::OpenStoreAddress("nowhere"));
  EXPECT_EQ(f.engine->GetPlatform().Requests(),
            (std::vector<std::string>{"open https://store.example/bunny",
                                      "open store://details?id=com.example.bunny",
                                      "open https://store.example/other"}));
  EXPECT_TRUE(log.ContainsError("Refused to open 'https://evil.example'"));
}

// Without its file (missing, damaged, or not the game's), the game still behaves as shipped:
// before, the rate popup's thresholds fell to 0 and its dialog covered the first visit's
// selection, swallowing the child's first tap.
TEST(Config, AMissingOrBrokenFileBehavesAsTheShippedOne) {
  std::ifstream in(std::string(PELLOWIN_SOURCE_DIR) + "/config/game.json");
  std::stringstream text;
  text << in.rdbuf();
  // The expected values come from the real file rather than from constants here, so changing a
  // compared value in game.json without changing the built-in fallback fails this test.
  const sdk::GameConfig shipped = Config::Parse(text.str(), "game.json");
  testing_support::TempDir dir;
  struct Case {
    const char* name;
    const char* text;  // null: no file at all
  };
  const Case cases[] = {
      {"missing", nullptr}, {"cut short", "{\"app\": {\"Pack"}, {"not an object", "[1, 2]"},
      {"empty object", "{}"}, {"a folder", ""},
  };
  engine::Log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.File(std::string(c.name) + ".json");
    // Null creates nothing, an empty text creates a folder at the path, and any other text is
    // written to a file. The temporary stream closes at the end of the statement, so the content
    // is on disk before UseFile.
    if (c.text && *c.text) std::ofstream(path) << c.text;
    if (c.text && !*c.text) std::filesystem::create_directories(path);
    engine::LogCapture log;
    Config::UseFile(path);
    const sdk::GameConfig& got = Config::Get();
    const sdk::RatePopupConfig& rate = got.ratePopup;
    EXPECT_EQ(rate.eventsUntilPrompt, shipped.ratePopup.eventsUntilPrompt);
    EXPECT_EQ(rate.daysUntilPrompt, shipped.ratePopup.daysUntilPrompt);
    EXPECT_EQ(rate.launchesUntilPrompt, shipped.ratePopup.launchesUntilPrompt);
    const sdk::LocalAdsConfig& local = got.ads.local;
    EXPECT_EQ(local.initSeconds, shipped.ads.local.initSeconds);
    EXPECT_EQ(local.loadSeconds, shipped.ads.local.loadSeconds);
    EXPECT_EQ(local.slowLoadSeconds, shipped.ads.local.slowLoadSeconds);
    EXPECT_EQ(local.closeAfterSeconds, shipped.ads.local.closeAfterSeconds);
    EXPECT_EQ(local.rewardAfterSeconds, shipped.ads.local.rewardAfterSeconds);
    EXPECT_EQ(local.interstitialFirstAfterSeconds, shipped.ads.local.interstitialFirstAfterSeconds);
    EXPECT_EQ(local.interstitialMinIntervalSeconds,
              shipped.ads.local.interstitialMinIntervalSeconds);
    EXPECT_EQ(got.analyticsInitializeOnStartup, shipped.analyticsInitializeOnStartup);
    EXPECT_EQ(got.logRotateBytes, shipped.logRotateBytes);
    // Addresses are the exception to the fallback: they stay empty instead of matching the shipped
    // file.
    EXPECT_TRUE(got.storeAddresses.empty()) << "no address is opened without the file";
    // The first visit's selection counts one event on the first launch: no dialog.
    testing_support::TempDir records;
    // The records folder is new for each case, so launches and events counted in one case cannot
    // add up in the next.
    sdk::ratepopup::LocalRatePopup popup(rate, records.File("ratepopup.json"),
                                         [] { return 1.7e9; });
    popup.IncreaseCustomEvents();
    EXPECT_FALSE(popup.ShowRatePopup());
  }
  // The chosen file is shared by the whole process, so the path into the temporary folder must not
  // stay set for later tests.
  Config::UseFile("");
}

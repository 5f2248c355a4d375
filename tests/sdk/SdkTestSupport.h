#pragma once
// Fixtures for the services' tests: a configuration file of the test's own, the JSON lines a
// stand-in wrote, and an engine with the local services and a data folder.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/Config.h"
#include "sdk/GrownUpGate.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdsService.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/ratepopup/LocalRatePopup.h"
#include "tests/support/TestSupport.h"

namespace sdk_testing {

// A configuration like the game's, with short times so tests step few frames; patch overrides
// parts of it (merged as a JSON merge patch).
inline nlohmann::json TestConfig(const nlohmann::json& patch = nlohmann::json::object()) {
  nlohmann::json c = {
      {"app",
       {{"PackageName", "com.example.bunny"},
        {"storeLinkPrefix", "store://details?id="},
        {"storeAddresses",
         {{"thisGame", "https://store.example/bunny"},
          {"otherGame", "https://store.example/other"}}}}},
      {"ads",
       {{"BannerID", "unit/banner"},
        {"RewardedVideoId", "unit/rewarded"},
        {"InterstitialIds", {"unit/i0", "unit/i1", "unit/i2"}},
        {"standaloneRewardedVideoId", "unit/standalone"},
        {"requestConfiguration",
         {{"childDirected", true}, {"underAgeOfConsent", true}, {"maxAdContentRating", "G"}}},
        {"local",
         {{"mode", "fill"},
          {"initSeconds", 0.2},
          {"loadSeconds", 0.1},
          {"slowLoadSeconds", 3},
          {"closeAfterSeconds", 1},
          {"rewardAfterSeconds", 2},
          {"interstitialFirstAfterSeconds", 0},
          {"interstitialMinIntervalSeconds", 0},
          {"houseAds",
           {{{"name", "kitchen"},
             {"banner", "ads/house_banner_kitchen.svg"},
             {"card", "ads/house_card_kitchen.svg"},
             {"address", "https://store.example/other"}}}}}}}},
      {"analytics", {{"initializeOnStartup", true}}},
      {"ratePopup",
       {{"eventsUntilPrompt", 2},
        {"daysUntilPrompt", 0},
        {"launchesUntilPrompt", 1},
        {"storeAddress", "thisGame"}}}};
  c.merge_patch(patch);
  return c;
}

// Passes the grown-up gate that is up, as a grown-up does: its numbers tapped in order. False
// when no gate is up.
inline bool PassGate() {
  sdk::Services* s = sdk::Services::Find();
  sdk::GrownUpGate* gate = s ? s->Gate() : nullptr;
  if (!gate || !gate->IsShowing()) return false;
  for (int n : std::vector<int>(gate->Expected()))
    gate->PressNumber(n);
  return true;
}

// Makes the configuration current for the life of the object.
class ScopedConfig {
 public:
  explicit ScopedConfig(const nlohmann::json& config) {
    std::ofstream(dir_.File("game.json")) << config.dump(2);
    sdk::Config::UseFile(dir_.File("game.json"));
  }
  ~ScopedConfig() { sdk::Config::UseFile(""); }
  ScopedConfig(const ScopedConfig&) = delete;
  ScopedConfig& operator=(const ScopedConfig&) = delete;

 private:
  testing_support::TempDir dir_;
};

inline std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

// Lines whose "call" (or "event") is name, optionally of one format.
inline std::vector<nlohmann::json> Calls(const std::vector<nlohmann::json>& lines,
                                         const std::string& name, const std::string& format = {}) {
  std::vector<nlohmann::json> out;
  for (auto& l : lines)
    if ((l.value("call", "") == name || l.value("event", "") == name) &&
        (format.empty() || l.value("format", "") == format))
      out.push_back(l);
  return out;
}

// An engine with a data folder and the local services, configured by TestConfig(patch).
struct ServicesFixture {
  explicit ServicesFixture(const nlohmann::json& patch = nlohmann::json::object())
      : config(TestConfig(patch)), engine(Options(data)) {
    services = &sdk::InstallLocalServices(*engine.engine);
  }
  static engine::EngineOptions Options(const testing_support::TempDir& dir) {
    engine::EngineOptions o;
    o.dataDir = dir.Path().string();
    return o;
  }
  sdk::ads::LocalAdsService& Ads() { return *services->LocalAds(); }
  std::vector<nlohmann::json> AdsLog() const { return ReadLines(data.File("ads.jsonl")); }
  std::vector<nlohmann::json> AnalyticsLog() const {
    return ReadLines(data.File("analytics.jsonl"));
  }
  void Frames(int n) { engine.Frames(n); }
  void Seconds(double s) { engine.engine->RunSeconds(s); }

  testing_support::TempDir data;
  ScopedConfig config;
  testing_support::EngineFixture engine;
  sdk::Services* services = nullptr;
};

}  // namespace sdk_testing

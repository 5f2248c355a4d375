#pragma once
// Config: the game's configuration file (config/game.json): ad unit identifiers, the package
// name, store addresses, the analytics and rate-popup settings and how the local ad service
// behaves. Read once, on first use; tests point it at a file of their own with UseFile.
// Identifiers and addresses have no value in code: a missing or broken file leaves them empty
// (and is reported), so a build without its configuration shows no ads and opens no addresses.
// How the game behaves (the rate popup's thresholds, the local ad service's timings, the
// analytics start, the log size) defaults to what config/game.json ships, so such a build plays
// its first visit as the shipped game does.
#include <map>
#include <string>
#include <vector>

namespace sdk {

// How the local ad service answers requests for one format.
enum class LocalFill {
  Fill,      // loads after loadSeconds and shows
  NoFill,    // the request finds no ad
  LoadFail,  // the request fails with an error
  ShowFail,  // loads, but showing fails
  Slow,      // loads after slowLoadSeconds
  Offline,   // every request fails with a network error
};
const char* LocalFillName(LocalFill fill);

// One of the game's own advertisements: a picture and where a press on it leads.
struct HouseAd {
  std::string name;
  std::string banner;   // sprite path below assets/sprites/, for the strip at the top
  std::string card;     // sprite path for the full-screen card
  std::string address;  // opened when the player presses the ad; one of the store addresses
};

struct LocalAdsConfig {
  LocalFill banner = LocalFill::Fill;
  LocalFill interstitial = LocalFill::Fill;
  LocalFill rewarded = LocalFill::Fill;
  double initSeconds = 0.5;       // from Initialize to its completion
  double loadSeconds = 0.3;       // from a request to its answer
  double slowLoadSeconds = 6;     // the same for LocalFill::Slow
  double closeAfterSeconds = 3;   // the interstitial's close button appears after this
  double rewardAfterSeconds = 5;  // the rewarded card grants its reward after this
  // The service's own frequency rule for interstitials, as an ad network's cap: none shown in
  // the first seconds of a run, and none sooner than the interval after the last one (0: no
  // rule). The game still asks at every loading screen; a capped ask is answered with no show.
  double interstitialFirstAfterSeconds = 60;
  double interstitialMinIntervalSeconds = 120;
  std::vector<HouseAd> houseAds;
};

// What a game for young children tells the ad service before it initialises it.
struct AdRequestConfig {
  bool childDirected = true;
  bool underAgeOfConsent = true;
  std::string maxAdContentRating = "G";
};

struct AdsConfig {
  std::string bannerId;
  std::string rewardedId;
  std::vector<std::string> interstitialIds;
  std::string standaloneRewardedId;       // the stand-alone rewarded video's unit
  std::string standaloneRewardedIdOther;  // its unit on the other mobile platform
  AdRequestConfig request;
  LocalAdsConfig local;
};

struct RatePopupConfig {
  int eventsUntilPrompt = 3;
  int daysUntilPrompt = 1;
  int launchesUntilPrompt = 2;
  std::string storeAddress;  // key into GameConfig::storeAddresses opened by "Rate"
};

struct GameConfig {
  std::string packageName;
  std::string storeLinkPrefix;                        // + packageName: the store page
  std::map<std::string, std::string> storeAddresses;  // by purpose ("thisGame", "otherGame")
  AdsConfig ads;
  bool analyticsInitializeOnStartup = true;
  RatePopupConfig ratePopup;
  int logRotateBytes = 1 << 20;  // ads.jsonl and analytics.jsonl start anew past this size
  std::string file;              // where it was read from
  bool loaded = false;

  // The address a purpose names, or "" (logged) when the file has none.
  std::string StoreAddress(const std::string& purpose) const;
  // storeLinkPrefix + packageName, or "" when either is empty.
  std::string StorePageLink() const;
};

class Config {
 public:
  // The configuration, read on first use from the current file.
  static const GameConfig& Get();
  // The default file: $PELLOWIN_CONFIG when set, else game.json in the installed or source
  // tree's config/ (GameFiles).
  static std::string DefaultPath();
  // Reads this file from now on (tests); "" goes back to the default. Drops what was read.
  static void UseFile(const std::string& path);
  // Parses a configuration; on failure returns an empty one with loaded false and logs why.
  static GameConfig Parse(const std::string& text, const std::string& file);
};

}  // namespace sdk

/*
 * Turns the JSON configuration into a GameConfig and keeps one copy for the whole process. Get
 * picks the path, reads the file and hands its text to Parse; the result stays until UseFile drops
 * it. Parse starts from the defaults in the structs and overwrites only what the file states
 * correctly, so a bad value costs that value and not the file. Reader collects the errors on the
 * way, and Parse logs them together at the end.
 */
#include "sdk/Config.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/GameFiles.h"
#include "engine/core/SafeFile.h"

namespace sdk {

using nlohmann::json;

namespace {

std::string overridePath;
// Null until the first Get and again after UseFile, which also ends the life of references that
// Get has handed out.
std::unique_ptr<GameConfig> current;

// Reading helpers: a value of the wrong type is a configuration error, reported with its path.
struct Reader {
  std::string file;
  std::vector<std::string> errors;

  // A missing key and a parent that is not an object both give null, which the readers take as
  // "keep the old value" without an error. A key whose value is JSON null is found, and so fails
  // their type checks.
  const json* At(const json& obj, const char* key, const std::string& where) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    (void)where;
    return &*it;
  }
  void String(const json& obj, const char* key, const std::string& where, std::string& out) {
    if (const json* v = At(obj, key, where)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        errors.push_back(where + key + " must be a text");
    }
  }
  void Bool(const json& obj, const char* key, const std::string& where, bool& out) {
    if (const json* v = At(obj, key, where)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        errors.push_back(where + key + " must be true or false");
    }
  }
  void Int(const json& obj, const char* key, const std::string& where, int& out) {
    if (const json* v = At(obj, key, where)) {
      // Passes 0 to 1073741823 (2^30 - 1). The range is tested as long long, so a number too large
      // for int is refused rather than cut. 3.0 is refused too, since the library holds it as a
      // floating-point number.
      if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() < (1 << 30))
        out = v->get<int>();
      else
        errors.push_back(where + key + " must be a whole number, 0 or more");
    }
  }
  void Seconds(const json& obj, const char* key, const std::string& where, double& out) {
    if (const json* v = At(obj, key, where)) {
      // Whole and fractional numbers pass, both ends included. 3601 is not clamped: it is reported
      // and the old value stays.
      if (v->is_number() && v->get<double>() >= 0 && v->get<double>() <= 3600)
        out = v->get<double>();
      else
        errors.push_back(where + key + " must be seconds from 0 to 3600");
    }
  }
  void Strings(const json& obj, const char* key, const std::string& where,
               std::vector<std::string>& out) {
    if (const json* v = At(obj, key, where)) {
      // All or nothing: one entry that is not a text rejects the whole list. An empty list is
      // valid and replaces the old one.
      bool ok = v->is_array();
      if (ok)
        for (auto& e : *v)
          ok = ok && e.is_string();
      if (ok)
        out = v->get<std::vector<std::string>>();
      else
        errors.push_back(where + key + " must be a list of texts");
    }
  }
  // String reports a wrong type and leaves name empty, so that case returns without a second
  // error; an empty text is passed over too. Names must match LocalFillName exactly, so a new
  // LocalFill needs a place in that switch, in this list and in the message.
  void Fill(const json& obj, const char* key, const std::string& where, LocalFill& out) {
    std::string name;
    String(obj, key, where, name);
    if (name.empty()) return;
    for (LocalFill f : {LocalFill::Fill, LocalFill::NoFill, LocalFill::LoadFail,
                        LocalFill::ShowFail, LocalFill::Slow, LocalFill::Offline})
      if (name == LocalFillName(f)) {
        out = f;
        return;
      }
    errors.push_back(where + key +
                     " must be one of fill, noFill, loadFail, showFail, slow, "
                     "offline (not '" +
                     name + "')");
  }
};

}  // namespace

const char* LocalFillName(LocalFill fill) {
  switch (fill) {
    case LocalFill::Fill:
      return "fill";
    case LocalFill::NoFill:
      return "noFill";
    case LocalFill::LoadFail:
      return "loadFail";
    case LocalFill::ShowFail:
      return "showFail";
    case LocalFill::Slow:
      return "slow";
    case LocalFill::Offline:
      return "offline";
  }
  return "fill";
}

std::string GameConfig::StoreAddress(const std::string& purpose) const {
  // An address present but empty is returned as it is, without the error below.
  auto it = storeAddresses.find(purpose);
  if (it != storeAddresses.end()) return it->second;
  engine::Log::Error("The configuration has no store address '" + purpose + "'");
  return {};
}

std::string GameConfig::StorePageLink() const {
  if (storeLinkPrefix.empty() || packageName.empty()) return {};
  // Joined as they are: the prefix must already end with whatever belongs before the package name.
  return storeLinkPrefix + packageName;
}

GameConfig Config::Parse(const std::string& text, const std::string& file) {
  GameConfig c;
  c.file = file;
  // Parsing without exceptions: broken text comes back as a discarded value, which the next line
  // tests.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error("Configuration " + file +
                       " is not a JSON object; running without ads or store addresses, "
                       "otherwise as shipped");
    return c;
  }
  Reader r{file, {}};
  // section returns a reference, so this object must outlive the call. A missing section reads as
  // one without keys and leaves its defaults in place, with no error.
  static const json empty = json::object();
  auto section = [&](const json& parent, const char* key) -> const json& {
    auto it = parent.find(key);
    if (it == parent.end()) return empty;
    if (!it->is_object()) {
      r.errors.push_back(std::string(key) + " must be an object");
      return empty;
    }
    return *it;
  };

  const json& app = section(doc, "app");
  r.String(app, "PackageName", "app.", c.packageName);
  r.String(app, "storeLinkPrefix", "app.", c.storeLinkPrefix);
  const json& addresses = section(app, "storeAddresses");
  // Read before the house ads and the rate popup, which are both checked against this map.
  for (auto& [k, v] : addresses.items()) {
    if (v.is_string())
      c.storeAddresses[k] = v.get<std::string>();
    else
      r.errors.push_back("app.storeAddresses." + k + " must be a text");
  }

  const json& ads = section(doc, "ads");
  r.String(ads, "BannerID", "ads.", c.ads.bannerId);
  r.String(ads, "RewardedVideoId", "ads.", c.ads.rewardedId);
  r.Strings(ads, "InterstitialIds", "ads.", c.ads.interstitialIds);
  r.String(ads, "standaloneRewardedVideoId", "ads.", c.ads.standaloneRewardedId);
  r.String(ads, "standaloneRewardedVideoIdOther", "ads.", c.ads.standaloneRewardedIdOther);
  const json& request = section(ads, "requestConfiguration");
  r.Bool(request, "childDirected", "ads.requestConfiguration.", c.ads.request.childDirected);
  r.Bool(request, "underAgeOfConsent", "ads.requestConfiguration.",
         c.ads.request.underAgeOfConsent);
  r.String(request, "maxAdContentRating", "ads.requestConfiguration.",
           c.ads.request.maxAdContentRating);
  static const char* kRatings[] = {"G", "PG", "T", "MA"};
  // String has already stored whatever text it found, so an unknown rating has to be put back to G
  // here. The match is exact: "pg" fails.
  if (std::find(std::begin(kRatings), std::end(kRatings), c.ads.request.maxAdContentRating) ==
      std::end(kRatings)) {
    r.errors.push_back("ads.requestConfiguration.maxAdContentRating must be G, PG, T or MA");
    c.ads.request.maxAdContentRating = "G";
  }

  const json& local = section(ads, "local");
  // mode sets all three formats and each format's own key then overrides it, so the order matters:
  // mode noFill with rewarded fill leaves banner and interstitial on NoFill and rewarded on Fill.
  LocalFill all = LocalFill::Fill;
  r.Fill(local, "mode", "ads.local.", all);
  c.ads.local.banner = c.ads.local.interstitial = c.ads.local.rewarded = all;
  r.Fill(local, "banner", "ads.local.", c.ads.local.banner);
  r.Fill(local, "interstitial", "ads.local.", c.ads.local.interstitial);
  r.Fill(local, "rewarded", "ads.local.", c.ads.local.rewarded);
  r.Seconds(local, "initSeconds", "ads.local.", c.ads.local.initSeconds);
  r.Seconds(local, "loadSeconds", "ads.local.", c.ads.local.loadSeconds);
  r.Seconds(local, "slowLoadSeconds", "ads.local.", c.ads.local.slowLoadSeconds);
  r.Seconds(local, "closeAfterSeconds", "ads.local.", c.ads.local.closeAfterSeconds);
  r.Seconds(local, "rewardAfterSeconds", "ads.local.", c.ads.local.rewardAfterSeconds);
  r.Seconds(local, "interstitialFirstAfterSeconds", "ads.local.",
            c.ads.local.interstitialFirstAfterSeconds);
  r.Seconds(local, "interstitialMinIntervalSeconds", "ads.local.",
            c.ads.local.interstitialMinIntervalSeconds);
  if (auto it = local.find("houseAds"); it != local.end()) {
    if (!it->is_array())
      r.errors.push_back("ads.local.houseAds must be a list");
    else
      for (auto& h : *it) {
        HouseAd ad;
        // Each entry is added, even one with errors, so the list's size is the index of the entry
        // being read: the third is reported as houseAds[2].
        std::string where =
            "ads.local.houseAds[" + std::to_string(c.ads.local.houseAds.size()) + "].";
        r.String(h, "name", where, ad.name);
        r.String(h, "banner", where, ad.banner);
        r.String(h, "card", where, ad.card);
        r.String(h, "address", where, ad.address);
        // A house ad leads only to one of the store addresses of this file.
        bool known = ad.address.empty();
        // Compares the address itself, not its key. An ad with an unlisted address stays in the
        // list and loses only the address.
        for (auto& [k, v] : c.storeAddresses)
          known = known || v == ad.address;
        if (!known) {
          r.errors.push_back(where + "address must be one of app.storeAddresses");
          ad.address.clear();
        }
        c.ads.local.houseAds.push_back(ad);
      }
  }

  const json& analytics = section(doc, "analytics");
  r.Bool(analytics, "initializeOnStartup", "analytics.", c.analyticsInitializeOnStartup);

  const json& rate = section(doc, "ratePopup");
  r.Int(rate, "eventsUntilPrompt", "ratePopup.", c.ratePopup.eventsUntilPrompt);
  r.Int(rate, "daysUntilPrompt", "ratePopup.", c.ratePopup.daysUntilPrompt);
  r.Int(rate, "launchesUntilPrompt", "ratePopup.", c.ratePopup.launchesUntilPrompt);
  r.String(rate, "storeAddress", "ratePopup.", c.ratePopup.storeAddress);
  // Unlike a house ad's address, this is a key into storeAddresses. An unknown key is reported but
  // kept; StoreAddress then logs it again when asked and gives an empty text.
  if (!c.ratePopup.storeAddress.empty() && !c.storeAddresses.count(c.ratePopup.storeAddress))
    r.errors.push_back("ratePopup.storeAddress must name one of app.storeAddresses");

  r.Int(section(doc, "logs"), "rotateBytes", "logs.", c.logRotateBytes);

  for (auto& e : r.errors)
    engine::Log::Error("Configuration " + file + ": " + e);
  // Set even when single values were reported: it means that the text was a JSON object, not that
  // it had no errors.
  c.loaded = true;
  return c;
}

std::string Config::DefaultPath() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("PELLOWIN_CONFIG"); env && *env) return env;
  return engine::GameFiles::ConfigDir() + "/game.json";
}

void Config::UseFile(const std::string& path) {
  overridePath = path;
  // Nothing is read here; the next Get does it.
  current.reset();
}

const GameConfig& Config::Get() {
  if (current) return *current;
  std::string path = overridePath.empty() ? DefaultPath() : overridePath;
  engine::FileRead file = engine::ReadRegularFile(path);
  if (file.status != engine::FileRead::Status::Read) {
    engine::Log::Error("Configuration " + path + " cannot be read (" +
                       (file.status == engine::FileRead::Status::Missing ? path + " is missing"
                                                                         : file.why) +
                       "); running without ads or store addresses, otherwise as shipped");
    // A failed read is kept like a good one: it is logged once, and later calls return these
    // defaults without trying the file again until UseFile is called.
    current = std::make_unique<GameConfig>();
    current->file = path;
    return *current;
  }
  current = std::make_unique<GameConfig>(Parse(file.text, path));
  return *current;
}

}  // namespace sdk

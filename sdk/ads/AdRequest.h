#pragma once
// What the game sends with every ad request (keywords, extras) and what it sets once for all
// requests before initialising (the young-audience request configuration); plus the small
// values the ad service answers with (errors, rewards, initialisation status).
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk::ads {

class AdRequest {
 public:
  AdRequest& AddKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
  }
  // Network extras, such as "npa" = "1" for non-personalised ads.
  AdRequest& AddExtra(std::string key, std::string value) {
    extras[std::move(key)] = std::move(value);
    return *this;
  }
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

// Set before initialising; applies to every request made afterwards.
struct RequestConfiguration {
  bool tagForChildDirectedTreatment = true;
  bool tagForUnderAgeOfConsent = true;
  std::string maxAdContentRating = "G";  // G, PG, T or MA
  bool operator==(const RequestConfiguration&) const = default;
};

enum class AdSize { SmartBanner };  // full screen width, height chosen by the service
enum class AdPosition { Top, Bottom };

struct AdError {
  int code = 0;
  std::string message;
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct InitializationStatus {
  std::map<std::string, bool> adapterReady;  // by mediation partner
};

nlohmann::json ToJson(const AdRequest& request);
nlohmann::json ToJson(const RequestConfiguration& configuration);

}  // namespace sdk::ads

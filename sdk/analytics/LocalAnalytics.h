#pragma once
// LocalAnalytics: the analytics service of a desktop build. Events are queued in memory and,
// at each flush, appended to analytics.jsonl in the data folder, one line per event:
//   {"name": "GamePlay", "params": {"GameStart": "Scene4.. Awake Scene"}, "time": 1714000000.125}
// (time: wall-clock seconds since 1970 when the event was recorded). Until the service is
// initialised events stay queued, as a service that has not started keeps them.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/DataFiles.h"
#include "sdk/analytics/AnalyticsService.h"

namespace sdk::analytics {

class LocalAnalytics : public AnalyticsService {
 public:
  LocalAnalytics(bool initializeOnStartup, std::string path);
  ~LocalAnalytics() override;

  bool InitializesOnStartup() const override { return initializeOnStartup_; }
  bool IsInitialized() const override { return initialized_; }
  void Initialize() override;
  bool CustomEvent(const std::string& name, const Parameters& parameters) override;
  void Flush() override;

  size_t QueuedCount() const { return queued_.size(); }
  const std::string& Path() const { return file_.Path(); }

 private:
  bool initializeOnStartup_;
  bool initialized_ = false;
  JsonLinesFile file_;
  std::vector<nlohmann::ordered_json> queued_;
};

}  // namespace sdk::analytics

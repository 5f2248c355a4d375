#include "sdk/analytics/LocalAnalytics.h"

#include "engine/core/Log.h"

namespace sdk::analytics {

LocalAnalytics::LocalAnalytics(bool initializeOnStartup, std::string path)
    : initializeOnStartup_(initializeOnStartup), file_(std::move(path)) {
  if (initializeOnStartup_) initialized_ = true;
}

LocalAnalytics::~LocalAnalytics() {
  // What was recorded but not yet sent goes out when the program ends, as a service would
  // send it on its next start.
  if (initialized_) Flush();
}

void LocalAnalytics::Initialize() {
  initialized_ = true;
}

bool LocalAnalytics::CustomEvent(const std::string& name, const Parameters& parameters) {
  if (name.empty()) {
    engine::Log::Error("Analytics event without a name refused");
    return false;
  }
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (auto& entry : parameters)
    std::visit([&](auto& v) { params[entry.first] = v; }, entry.second);
  nlohmann::ordered_json event;
  event["name"] = name;
  event["params"] = params;
  event["time"] = WallClockSeconds();
  queued_.push_back(std::move(event));
  return true;
}

void LocalAnalytics::Flush() {
  if (!initialized_) return;
  for (auto& e : queued_)
    file_.Append(e);
  queued_.clear();
  file_.Flush();
}

}  // namespace sdk::analytics

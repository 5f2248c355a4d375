#pragma once
// AnalyticsService: records the game's custom events (a name and key/value parameters) and
// sends what it queued when asked to flush.
#include <map>
#include <string>
#include <variant>

namespace sdk::analytics {

using ParameterValue = std::variant<std::string, long long, double, bool>;
using Parameters = std::map<std::string, ParameterValue>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Whether the service starts itself when the program starts (configuration).
  virtual bool InitializesOnStartup() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  // Queues one event; returns false when the service refuses it (an empty name).
  virtual bool CustomEvent(const std::string& name, const Parameters& parameters) = 0;
  // Sends every queued event now.
  virtual void Flush() = 0;
};

}  // namespace sdk::analytics

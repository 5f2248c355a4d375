#include "sdk/Links.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/Config.h"

namespace sdk {

bool IsConfiguredAddress(const std::string& url) {
  if (url.empty()) return false;
  const GameConfig& c = Config::Get();
  if (url == c.StorePageLink()) return true;
  for (auto& [purpose, address] : c.storeAddresses)
    if (url == address) return true;
  return false;
}

bool OpenAddress(const std::string& url) {
  if (!IsConfiguredAddress(url)) {
    engine::Log::Error("Refused to open '" + url + "': not an address of the configuration");
    return false;
  }
  return engine::Engine::Current().GetPlatform().OpenUrl(url);
}

bool OpenStoreAddress(const std::string& purpose) {
  std::string url = Config::Get().StoreAddress(purpose);
  return !url.empty() && OpenAddress(url);
}

}  // namespace sdk

/*
 * Filters addresses against the configuration and passes those that match to the grown-up gate.
 * OpenStoreAddress looks a purpose up and goes through OpenAddress, so both routes meet the same
 * checks; nothing here calls the platform itself.
 */
#include "sdk/Links.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/Config.h"
#include "sdk/GrownUpGate.h"
#include "sdk/Services.h"

namespace sdk {

bool IsConfiguredAddress(const std::string& url) {
  if (url.empty()) return false;
  const GameConfig& c = Config::Get();
  // The page link is empty when its prefix or package name is; the test above keeps an empty url
  // from matching it.
  if (url == c.StorePageLink()) return true;
  for (auto& [purpose, address] : c.storeAddresses)
    if (url == address) return true;
  return false;
}

bool OpenAddress(const std::string& url, std::function<void()> opened) {
  if (!IsConfiguredAddress(url)) {
    engine::Log::Error("Refused to open '" + url + "': not an address of the configuration");
    return false;
  }
  Services* services = Services::Find();
  GrownUpGate* gate = services ? services->Gate() : nullptr;
  if (!gate) {
    engine::Log::Error("Refused to open '" + url + "': no grown-up gate in this run");
    return false;
  }
  // True means only that the question is up; the player may still cancel.
  gate->Ask(url, std::move(opened));
  return true;
}

bool OpenStoreAddress(const std::string& purpose) {
  std::string url = Config::Get().StoreAddress(purpose);
  return !url.empty() && OpenAddress(url);
}

}  // namespace sdk

// The game's configuration: any text gives a configuration or an empty one, never a crash.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "sdk/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  sdk::GameConfig c =
      sdk::Config::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  for (auto& [purpose, address] : c.storeAddresses)
    (void)c.StoreAddress(purpose);
  (void)c.StorePageLink();
  return 0;
}

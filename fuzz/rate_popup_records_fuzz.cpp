// The rate popup's records: any file is used or set aside; counting goes on from it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "sdk/ratepopup/LocalRatePopup.h"

// Loads the input as a record file, counts on from it, then loads the result again. A broken
// expectation traps, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    engine::Log::SetEcho(false);
    return std::filesystem::temp_directory_path() /
           ("pellowin-rate-fuzz-" + std::to_string(::getpid()));
  }();
  // Starts empty, so no records carry over from the previous input.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string path = (dir / "ratepopup.json").string();
  // The temporary stream closes at the end of this statement, so the bytes are written before the
  // popup opens the file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), long(size));
  sdk::RatePopupConfig config{3, 1, 2, "thisGame"};
  sdk::ratepopup::LocalRatePopup popup(config, path, [] { return 1.7e9; });
  popup.IncreaseCustomEvents();
  popup.ShowRatePopup();
  if (popup.Records().launches < 1) __builtin_trap();
  sdk::ratepopup::LocalRatePopup again(config, path, [] { return 1.7e9; });
  if (again.Records().launches < popup.Records().launches) __builtin_trap();
  return 0;
}

// The settings store: any file is read (keys dropped or the file set aside), and what the store
// then holds is saved and read back unchanged.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    engine::Log::SetEcho(false);
    auto d = std::filesystem::temp_directory_path() /
             ("pellowin-settings-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string path = (dir / "settings.json").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), long(size));
  engine::Settings first(path);
  first.SetString("fuzz.roundtrip", "x");  // writes everything it holds
  // The file the store wrote reads back whole: no key dropped, nothing set aside.
  engine::LogCapture log;
  engine::Settings second(path);
  if (!log.Lines().empty() || second.GetString("fuzz.roundtrip") != "x") __builtin_trap();
  for (const char* key : {"UnlockScene", "Music", "Sound", "a", ""}) {
    if (first.HasKey(key) != second.HasKey(key)) __builtin_trap();
    if (first.GetInt(key, -7) != second.GetInt(key, -7)) __builtin_trap();
    if (first.GetFloat(key, -7) != second.GetFloat(key, -7)) __builtin_trap();
    if (first.GetString(key, "-") != second.GetString(key, "-")) __builtin_trap();
  }
  return 0;
}

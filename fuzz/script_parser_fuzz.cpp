// Headless scripts: any text is parsed or refused with its line.
#include <cstdint>
#include <string>

#include "engine/platform/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Script script;
  if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size)) &&
      script.Error().empty())
    __builtin_trap();  // a refusal always says why
  return 0;
}

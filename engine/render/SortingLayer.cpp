/*
 * Turns layer names into their index in kNames, whose order is the drawing order, back to front.
 */
#include "engine/render/SortingLayer.h"

#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Must hold kCount names, since Find reads that many.
const char* const kNames[] = {"Default", "Drag", "dragObjects"};
}

const char* const* SortingLayers::Names() {
  return kNames;
}

int SortingLayers::Find(const std::string& name) {
  for (int i = 0; i < kCount; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

int SortingLayers::IndexOrDefault(const std::string& name) {
  // The common names first: this runs for every drawn sprite.
  if (name.size() == 7 && name == "Default") return 0;
  int i = Find(name);
  if (i >= 0) return i;
  static std::set<std::string> logged;
  // second is true just for a name not yet in the set.
  if (logged.insert(name).second)
    Log::Error("Unknown sorting layer '" + name + "', drawn on Default");
  return 0;
}

}  // namespace engine

#pragma once
// The game's one seeded random source, so a run with the same seed plays the same.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // An integer from lo to hi, both included ("a number from 1 to 6").
  static int RangeInclusive(int lo, int hi);
  // An integer from lo up to but not including hi; lo when the range is empty.
  static int RangeExclusive(int lo, int hi);
  // A float in [lo, hi].
  static float Range(float lo, float hi);
  static float Value();  // in [0, 1]

 private:
  static std::mt19937_64& Engine();
};

}  // namespace engine

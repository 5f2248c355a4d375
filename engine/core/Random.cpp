/*
 * Draws all its numbers from one shared generator, so each draw shifts what later callers get.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 e(20261223);
  return e;
}

void Random::Seed(uint64_t seed) {
  Engine().seed(seed);
}

int Random::RangeInclusive(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(Engine());
}

int Random::RangeExclusive(int lo, int hi) {
  // Returns before drawing, so an empty range leaves the sequence where it was.
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(Engine());
}

float Random::Range(float lo, float hi) {
  if (hi < lo) std::swap(lo, hi);
  return lo + (hi - lo) * Value();
}

float Random::Value() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine());
}

}  // namespace engine

#pragma once
// Numbers: checked conversions of numbers that come from outside (scene files, stored values,
// the command line) and counters that stop at their largest value instead of wrapping.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

namespace engine {

// d as T (whole part, for an integer T) when it is finite and within T's range.
template <class T>
std::optional<T> CheckedNumber(double d) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (!std::isfinite(d)) return std::nullopt;
  if constexpr (std::is_integral_v<T>) {
    // Compare in double: both limits of every integer type up to 64 bits are exact there or
    // round outwards only for the upper one, which the strict < excludes.
    if (d <= double(std::numeric_limits<T>::min()) - 1.0 ||
        d >= double(std::numeric_limits<T>::max()) + 1.0)
      return std::nullopt;
    return T(d);
  } else {
    if (std::fabs(d) > double(std::numeric_limits<T>::max())) return std::nullopt;
    return T(d);
  }
}

// A JSON number as T when it fits (integers exactly, without going through a double).
template <class T>
std::optional<T> CheckedNumber(const nlohmann::json& j) {
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      auto u = j.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return std::nullopt;
      return T(u);
    }
    if (j.is_number_integer()) {
      auto i = j.get<long long>();
      if constexpr (std::is_unsigned_v<T>) {
        if (i < 0) return std::nullopt;
        if (static_cast<unsigned long long>(i) > std::numeric_limits<T>::max()) return std::nullopt;
      } else {
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
          return std::nullopt;
      }
      return T(i);
    }
  }
  if (!j.is_number()) return std::nullopt;
  return CheckedNumber<T>(j.get<double>());
}

// a + b, held at the int range's ends.
inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return sum;
}

}  // namespace engine

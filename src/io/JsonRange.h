// Range checks of numbers read from outside files: a value is taken only when it is of
// the expected JSON kind and inside the range its field allows, so that no huge, negative
// or fractional number read from a file ever reaches an integer conversion or a counter.
// Header only; JSON library only.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace Zara::Dev::IO {

// The value when it is a whole JSON number in [min, max]; none for a fraction, a text or
// a number out of range (including one past 64 bits).
template <class Json>
std::optional<int64_t> IntegerIn(const Json& value, int64_t min, int64_t max) {
  if (value.is_number_unsigned()) {
    const auto number = value.template get<uint64_t>();
    if (max < 0 || number > static_cast<uint64_t>(max)) return std::nullopt;
    const auto signedNumber = static_cast<int64_t>(number);
    if (signedNumber < min) return std::nullopt;
    return signedNumber;
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.template get<int64_t>();
  if (number < min || number > max) return std::nullopt;
  return number;
}

// The value when it is a finite JSON number (whole or not) in [min, max].
template <class Json>
std::optional<double> NumberIn(const Json& value, double min, double max) {
  if (!value.is_number()) return std::nullopt;
  const auto number = value.template get<double>();
  if (!std::isfinite(number) || number < min || number > max) return std::nullopt;
  return number;
}

}  // namespace Zara::Dev::IO

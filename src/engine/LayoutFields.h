// Reading one JSON object of a layout file field by field: each reader returns the value,
// or the given default with a warning naming the object and field when the value has the
// wrong type or range. Unknown fields are reported once. Internal to the layout loader.
// Main thread only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Color.h"
#include "Vector2.h"

namespace Engine {

// The range a number of a layout may take; a value outside is clamped with a warning, so
// that no layout file can make the renderer work with sizes or scales past sane bounds.
struct LayoutRange {
  double min;
  double max;
};
inline constexpr LayoutRange kAnyLayoutNumber{-1e9, 1e9};
// Positions, sizes, offsets and spacings in canvas units: a few screens' worth.
inline constexpr LayoutRange kLayoutExtent{-8192, 8192};
// Local scales: up to sixteen times, mirrored or not.
inline constexpr LayoutRange kLayoutScale{-16, 16};
inline constexpr LayoutRange kLayoutFontSize{1, 512};

class LayoutFields {
 public:
  using Json = nlohmann::json;
  // `where` names the object for messages ("Root/Panel Image"); warnings are counted in `warnings`.
  LayoutFields(const Json& object, std::string where, int& warnings);

  bool Has(std::string_view key) const;
  float Float(std::string_view key, float fallback, LayoutRange range = kAnyLayoutNumber);
  int Int(std::string_view key, int fallback, LayoutRange range = kAnyLayoutNumber);
  bool Bool(std::string_view key, bool fallback);
  std::string String(std::string_view key, std::string fallback);
  Vector2 Vec2(std::string_view key, Vector2 fallback, LayoutRange range = kAnyLayoutNumber);
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
  Color ColorOf(std::string_view key, Color fallback);
  std::vector<float> Numbers(std::string_view key, std::size_t count, std::vector<float> fallback,
                             LayoutRange range = kAnyLayoutNumber);
  // A member name from the table, or its integer value.
  template <class E>
  E Enum(std::string_view key, E fallback, std::initializer_list<std::pair<const char*, E>> names);
  // Warns once about every field not read so far (typing mistakes show up).
  void ReportUnread(std::initializer_list<const char*> alsoKnown = {});
  void Warn(const std::string& message);
  const Json* Get(std::string_view key);

 private:
  double Clamped(std::string_view key, double value, LayoutRange range);

  const Json& object_;
  std::string where_;
  int& warnings_;
  std::vector<std::string> read_;
};

template <class E>
E LayoutFields::Enum(std::string_view key, E fallback,
                     std::initializer_list<std::pair<const char*, E>> names) {
  const Json* value = Get(key);
  if (value == nullptr) return fallback;
  if (value->is_string()) {
    for (const auto& [name, member] : names) {
      if (value->get<std::string>() == name) return member;
    }
  } else if (value->is_number_integer()) {
    for (const auto& [name, member] : names) {
      if (value->get<std::int64_t>() == static_cast<std::int64_t>(member)) return member;
    }
  }
  Warn(std::string(key) + " has no such value: " + value->dump());
  return fallback;
}

}  // namespace Engine

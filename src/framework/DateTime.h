// A local calendar date and time to the second, written and read in the US English
// general form the player's files use: "12/22/2026 7:05:09 PM".
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Zara::Dev {

struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  static DateTime Now();
  static DateTime FromTimePoint(std::chrono::system_clock::time_point when);
  std::chrono::system_clock::time_point ToTimePoint() const;

  std::string ToString() const;
  // None for text that is not a valid date in that form.
  static std::optional<DateTime> Parse(std::string_view text);

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace Zara::Dev

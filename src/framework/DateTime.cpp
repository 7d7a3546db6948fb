/*
 * Converts between local calendar fields, system clock time points and the twelve-hour text form.
 * The C library's local time functions do the time zone work, so results depend on the machine's
 * zone. Parse splits the text with Fields, range-checks each piece with Number and only then folds
 * AM or PM into the 24-hour field.
 */
#include "DateTime.h"

#include <charconv>
#include <ctime>
#include <vector>

namespace Zara::Dev {

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The C structure counts years from 1900 and months from 0; ToTimePoint subtracts the same
  // offsets.
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

DateTime DateTime::Now() { return FromTimePoint(std::chrono::system_clock::now()); }

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value makes mktime work out itself whether daylight saving applies on that date.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

std::string DateTime::ToString() const {
  // Hours 0 and 12 both print as 12, and 13 prints as 1.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", month, day, year, hour12, minute,
                second, hour < 12 ? "AM" : "PM");
  return text;
}

namespace {

// Splits "12/22/2026 7:05:09 PM" into its seven fields.
bool Fields(std::string_view text, std::vector<std::string_view>& out) {
  std::size_t start = 0;
  // Runs one step past the end so that the last field is closed as well. An empty field, as from a
  // doubled space, fails the whole text.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '/' || text[i] == ':' || text[i] == ' ') {
      if (i == start) return false;
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out.size() == 7;
}

bool Number(std::string_view text, int min, int max, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing the end pointer rejects trailing characters, so "7x" is no number.
  return error == std::errc{} && end == text.data() + text.size() && value >= min && value <= max;
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  std::vector<std::string_view> f;
  if (!Fields(text, f)) return std::nullopt;
  DateTime d;
  int hour12 = 0;
  if (!Number(f[0], 1, 12, d.month) || !Number(f[1], 1, 31, d.day) ||
      !Number(f[2], 1, 9999, d.year) || !Number(f[3], 1, 12, hour12) ||
      !Number(f[4], 0, 59, d.minute) || !Number(f[5], 0, 59, d.second)) {
    return std::nullopt;
  }
  if (f[6] != "AM" && f[6] != "PM") return std::nullopt;
  // 12 AM becomes 0, 12 PM becomes 12 and 7 PM becomes 19.
  d.hour = hour12 % 12 + (f[6] == "PM" ? 12 : 0);
  return d;
}

}  // namespace Zara::Dev

// Writes reports of exceptions to one file per local day in the data folder, so that a
// player can send what went wrong. Other log messages are not its business.
#pragma once

#include <filesystem>
#include <string>

#include "DateTime.h"

namespace Dev::Klondike {

enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class ExceptionHandler {
 public:
  explicit ExceptionHandler(std::filesystem::path folder) : folder(std::move(folder)) {}

  // Appends an exception report to the day's file; false when it cannot be written.
  bool Handler(const std::string& logString, const std::string& stackTrace, LogType type) const;
  // "error_log_" with the year, month and day as plain numbers, for example error_log_2026127.txt.
  std::filesystem::path FileOf(const Zara::Dev::DateTime& day) const;

  std::filesystem::path folder;
};

}  // namespace Dev::Klondike

/*
 * Appends the time, message and stack trace of an exception to the file that FileOf names for the
 * current time. Other log types return false before a file is opened; otherwise the stream's state
 * after writing is the result.
 */
#include "ExceptionHandler.h"

#include <fstream>

namespace Dev::Klondike {

std::filesystem::path ExceptionHandler::FileOf(const Zara::Dev::DateTime& day) const {
  return folder / ("error_log_" + std::to_string(day.year) + std::to_string(day.month) +
                   std::to_string(day.day) + ".txt");
}

bool ExceptionHandler::Handler(const std::string& logString, const std::string& stackTrace,
                               LogType type) const {
  if (type != LogType::Exception) return false;
  const Zara::Dev::DateTime now = Zara::Dev::DateTime::Now();
  std::ofstream out(FileOf(now), std::ios::app | std::ios::binary);
  out << "\n time:" << now.ToString() << "\n msg:" << logString << "\n trace" << stackTrace;
  return static_cast<bool>(out);
}

}  // namespace Dev::Klondike

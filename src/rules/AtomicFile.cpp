/*
 * Thin adapters that unpack the results of the io helpers into an optional text, or a bool with an
 * optional error message.
 */
#include "AtomicFile.h"

#include "AtomicWrite.h"
#include "BoundedFile.h"

namespace Dev::Klondike {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  return Zara::Dev::IO::ReadRegularFile(path).text;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* why) {
  const Zara::Dev::IO::WriteResult result = Zara::Dev::IO::WriteFileAtomically(path, text);
  // Assigned on success too, so why keeps no older message.
  if (why) *why = result.error;
  return result.ok;
}

}  // namespace Dev::Klondike

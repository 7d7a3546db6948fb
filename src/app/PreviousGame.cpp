/*
 * Restores the saved text into a scratch game to judge whether it is still unfinished, then writes
 * the text as it was read, not a new serialisation, to the neighbouring path.
 */
#include "PreviousGame.h"

#include "AtomicFile.h"
#include "KlondikeGame.h"
#include "engine/Log.h"

namespace Dev::Klondike {

bool KeepUnfinishedGame(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return false;
  KlondikeGame saved;
  saved.RestoreFromText(*text);
  if (saved.IsEmpty() || saved.complete || saved.IsAllCollectToFoundation()) return false;
  // The file at path itself is left as it is.
  const std::string previous = path + kPreviousGameSuffix;
  std::string why;
  if (!WriteFileAtomically(previous, *text, &why)) {
    Engine::Log::Error("the unfinished saved game could not be kept as " + previous + ": " + why);
    return false;
  }
  Engine::Log::Warn("the deal asked for replaces an unfinished saved game; it is kept as " +
                    previous);
  return true;
}

}  // namespace Dev::Klondike

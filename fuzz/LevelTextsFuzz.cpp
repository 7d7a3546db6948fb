// The tour's texts: a theme configuration, a level text and a sight file from one input
// (split at NUL bytes), built into the catalogue; a level read on its own as well.
#include "FuzzInput.h"
#include "LevelManager.h"
#include "RulesLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dev::Klondike::SetLogSink([](std::string_view) {});
  const auto parts = Fuzz::Split(Fuzz::Text(data, size), '\0', 3);
  Dev::Klondike::LevelManager manager;
  manager.Setup(parts[0], parts[1], [&](const std::string&) { return parts[2]; });
  for (const auto& level : manager.GetLevels()) Fuzz::Check(level->board.size() == 52);
  for (const auto& theme : manager.GetThemes()) {
    for (const auto& sight : theme->sights) {
      for (const auto* level : sight->levels) Fuzz::Check(level != nullptr);
    }
  }
  return 0;
}

// A language table of the game's texts, from any bytes.
#include "FuzzInput.h"
#include "LanguageLocalization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Zara::Dev::LanguageLocalization table;
  table.Parse(Fuzz::Text(data, size), "en");
  return 0;
}

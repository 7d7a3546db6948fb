// The game program's command line: the words of the input (split at NUL bytes) parsed as
// its options.
#include "AppOptions.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto words = Fuzz::Split(Fuzz::Text(data, size), '\0', 16);
  while (!words.empty() && words.back().empty()) words.pop_back();
  std::vector<char*> argv{const_cast<char*>("klondike")};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string error;
  Dev::Klondike::AppOptions::Parse(static_cast<int>(argv.size() - 1), argv.data(), error);
  return 0;
}

// The desktop's user-dirs.dirs and $HOME as any text, and any sight name made into a file
// name: the folder found is absolute, and the name never leaves the folder nor hides.
#include <string>

#include "FuzzInput.h"
#include "PicturesFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = Fuzz::Split(Fuzz::Text(data, size), '\0', 3);
  const auto folder = Zara::Dev::PicturesFolder::Locate(parts[0], parts[1]);
  if (folder && !folder->is_absolute()) __builtin_trap();
  const std::string name = Zara::Dev::PicturesFolder::SafeFileName(parts[2]);
  if (name.empty() || name.front() == '.' || name.find('/') != std::string::npos ||
      name.size() > Zara::Dev::PicturesFolder::max_name_bytes)
    __builtin_trap();
  return 0;
}

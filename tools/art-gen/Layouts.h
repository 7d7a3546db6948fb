// Layout files of the screens and dialogs, written from one place so that every dialog
// shares its frame, buttons and type sizes. Each dialog goes into the bundle named after
// it; the screens share the bundle "screens". Pictures come from the kit in "common".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Art {

struct LayoutFile {
  std::string bundle;  // bundle id the layout ships in
  std::string file;    // file name, also its asset path in the bundle
};

// Writes every layout into the folder and returns them.
std::vector<LayoutFile> WriteLayouts(const std::filesystem::path& outDir);

}  // namespace Art

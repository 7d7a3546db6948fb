/*
 * Works out the folder for saved pictures and turns a picture's name into a usable file name. The
 * Locate without arguments gathers HOME and the text of user-dirs.dirs, then passes both to the
 * other Locate, where the parsing and fallback rules sit. That one goes through the text line by
 * line, lets ParseValue judge the quoted value, and falls back to Pictures under the home folder.
 * Nothing is created or looked up at the resulting path, and no state is kept between calls.
 */
#include "PicturesFolder.h"

#include <cstdlib>

#include "BoundedFile.h"

namespace Zara::Dev {

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR=";

// A carriage return is dropped at the end too, so lines ending in CR LF still finish with their
// closing quote. The result views the caller's memory.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// Compares paths as text only; links are not resolved. "/home/a/./" normalises to "/home/a/" and
// comes out as "/home/a", while the root "/" stays whole.
std::string WithoutTrailingSlash(const std::string& path) {
  std::string normal = std::filesystem::path(path).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// The file's own format: "$HOME/Pictures" or an absolute path, in double quotes, with
// backslash escapes. Anything else is ignored, as the desktop's own readers do.
std::optional<std::filesystem::path> ParseValue(std::string_view value, std::string_view home) {
  // The size test matters for a lone quote, which is its own first and last character.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  std::string path;
  if (value.starts_with("$HOME")) {
    if (home.empty() || home.front() != '/') return std::nullopt;
    path = std::string(home);
    value.remove_prefix(5);
    // Only a slash or the end may follow, so "$HOMER/x" is refused instead of becoming the home
    // path with "R/x" glued on.
    if (!value.empty() && value.front() != '/') return std::nullopt;
  } else if (!value.starts_with("/")) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The backslash is skipped and the next character taken as it is. One at the very end has
    // nothing to escape and is kept.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    path.push_back(value[i]);
  }
  // The desktop's rule: a pictures folder equal to the home folder means "none".
  if (WithoutTrailingSlash(path) == WithoutTrailingSlash(std::string(home))) return std::nullopt;
  return std::filesystem::path(path);
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolder::Locate(std::string_view userDirs,
                                                            std::string_view home) {
  std::optional<std::filesystem::path> pictures;
  while (!userDirs.empty()) {
    const std::size_t end = userDirs.find('\n');
    const std::string_view line = Trim(userDirs.substr(0, end));
    // The last line may lack a newline. Adding 1 to npos would wrap to 0 and read the same text
    // for ever.
    userDirs = end == std::string_view::npos ? std::string_view{} : userDirs.substr(end + 1);
    // The last matching line wins, even when its value is refused: the earlier result is then
    // replaced by none.
    if (line.starts_with(kKey)) pictures = ParseValue(Trim(line.substr(kKey.size())), home);
  }
  if (!pictures && !home.empty() && home.front() == '/')
    pictures = std::filesystem::path(home) / "Pictures";
  if (!pictures) return std::nullopt;
  return *pictures / subfolder;
}

std::optional<std::filesystem::path> PicturesFolder::Locate() {
  const std::string home = Env("HOME");
  std::string config = Env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME counts as unset. With no HOME either, config stays empty and no
  // file is read.
  if (config.empty() || config.front() != '/') config = home.empty() ? "" : home + "/.config";
  std::string userDirs;
  if (!config.empty()) {
    // Small: a handful of lines.
    IO::FileText file = IO::ReadRegularFile(config + "/user-dirs.dirs", 64 * 1024);
    if (file.text) userDirs = std::move(*file.text);
  }
  return Locate(userDirs, home);
}

std::string PicturesFolder::SafeFileName(std::string_view name) {
  std::string safe;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\')
      safe.push_back('_');
    else
      safe.push_back(c);
  }
  // Separators are already replaced here, so "../a" has become ".._a" and ends as "_a". A name of
  // dots and spaces alone is emptied and takes the fallback name below.
  const std::size_t firstKept = safe.find_first_not_of(". ");
  safe.erase(0, firstKept == std::string::npos ? safe.size() : firstKept);
  if (safe.size() > max_name_bytes) {
    // safe[cut] is the first byte to be dropped. If a two-byte character fills bytes 119 and 120,
    // byte 120 is a continuation byte, so the cut moves to 119 and the whole character goes.
    std::size_t cut = max_name_bytes;
    // Back to the start of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
    safe.resize(cut);
  }
  while (!safe.empty() && (safe.back() == ' ' || safe.back() == '.')) safe.pop_back();
  return safe.empty() ? "picture" : safe;
}

}  // namespace Zara::Dev

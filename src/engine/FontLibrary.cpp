#include "FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "Log.h"
#include "SdlSupport.h"

namespace Engine {
namespace {

constexpr int kProbeSize = 16;

// Faces tried after a text's own font, so every language the game ships draws.
constexpr const char* kFallbackFamilies[] = {
    "Noto Sans",           "Noto Sans Arabic",     "Noto Sans Hebrew",
    "Noto Sans Thai",      "Noto Sans Devanagari", nullptr /* the language's CJK face */,
    "WenQuanYi Micro Hei", "Noto Sans CJK SC",     "DejaVu Sans",
};

bool SameFamily(std::string_view wanted, std::string_view found) {
  if (wanted.size() > found.size()) return false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(wanted[i])) !=
        std::tolower(static_cast<unsigned char>(found[i])))
      return false;
  }
  return true;
}

FcConfig* Config() {
  static FcConfig* config = [] {
    FcInit();
    return FcConfigGetCurrent();
  }();
  return config;
}

struct Match {
  std::string file;
  std::string family;
  long index = 0;
};

// fontconfig's best face for a pattern it has been given.
std::optional<Match> BestMatch(FcPattern* pattern) {
  FcConfigSubstitute(Config(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(Config(), pattern, &result);
  FcPatternDestroy(pattern);
  if (found == nullptr) return std::nullopt;
  Match match;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
    match.file = reinterpret_cast<const char*>(file);
  if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch)
    match.family = reinterpret_cast<const char*>(family);
  if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) match.index = index;
  FcPatternDestroy(found);
  if (match.file.empty()) return std::nullopt;
  return match;
}

}  // namespace

FontLibrary::FontLibrary() { SdlSupport::InitPictureAndText(); }

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : opened_) TTF_CloseFont(font);
  for (Face& face : faces_) {
    if (face.probe != nullptr) TTF_CloseFont(face.probe);
  }
}

TTF_Font* FontLibrary::OpenRaw(const Face& face, int pixelSize) const {
  if (face.bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size()));
    return rw != nullptr ? TTF_OpenFontIndexRW(rw, 1, pixelSize, face.index) : nullptr;
  }
  return TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
}

FaceId FontLibrary::AddFace(Face face) {
  face.probe = OpenRaw(face, kProbeSize);
  if (face.probe == nullptr) {
    Log::Error("font " + face.name + " cannot be opened: " + TTF_GetError());
    return -1;
  }
  faces_.push_back(std::move(face));
  return static_cast<FaceId>(faces_.size() - 1);
}

FaceId FontLibrary::FaceForFile(const std::string& file, long index, const std::string& name) {
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    if (!faces_[i].bytes && faces_[i].file == file && faces_[i].index == index)
      return static_cast<FaceId>(i);
  }
  return AddFace(Face{name, file, nullptr, index, nullptr});
}

bool FontLibrary::RegisterFont(std::string name, Bytes bytes) {
  if (bytes.empty()) {
    Log::Error("font " + name + " is empty");
    return false;
  }
  const FaceId id = AddFace(Face{name, {}, std::make_shared<Bytes>(std::move(bytes)), 0, nullptr});
  if (id < 0) return false;
  byFamily_[name] = id;
  faceFor_.clear();
  return true;
}

FaceId FontLibrary::MatchFamily(std::string_view family) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name(family.empty() ? "sans-serif" : family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  auto match = BestMatch(pattern);
  if (!match) return -1;
  return FaceForFile(match->file, match->index, match->family);
}

FaceId FontLibrary::Resolve(std::string_view family) {
  const std::string key(family);
  if (auto it = byFamily_.find(key); it != byFamily_.end()) return it->second;
  const FaceId id = MatchFamily(family);
  if (id < 0) Log::Error("no font for family \"" + key + "\"");
  byFamily_[key] = id;
  return id;
}

FaceId FontLibrary::MatchCharacter(char32_t character) {
  if (auto it = extraFor_.find(character); it != extraFor_.end()) return it->second;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, static_cast<FcChar32>(character));
  FcPatternAddCharSet(pattern, FC_CHARSET, set);
  FcCharSetDestroy(set);
  FaceId id = -1;
  if (auto match = BestMatch(pattern)) {
    id = FaceForFile(match->file, match->index, match->family);
    if (id >= 0 && !Has(id, character)) id = -1;
  }
  extraFor_[character] = id;
  return id;
}

bool FontLibrary::Has(FaceId face, char32_t character) {
  if (face < 0 || face >= static_cast<FaceId>(faces_.size())) return false;
  return TTF_GlyphIsProvided32(faces_[static_cast<std::size_t>(face)].probe,
                               static_cast<Uint32>(character)) != 0;
}

void FontLibrary::SetHanPreference(std::string_view code) {
  const std::string family = code == "ja"   ? "Noto Sans CJK JP"
                             : code == "ko" ? "Noto Sans CJK KR"
                             : code == "zh_TW" || code == "zh_HK" || code == "zh_MO"
                                 ? "Noto Sans CJK TC"
                                 : "Noto Sans CJK SC";
  if (family == hanFamily_) return;
  hanFamily_ = family;
  chain_.clear();
  chainBuilt_ = false;
  faceFor_.clear();
  ++generation_;
}

FaceId FontLibrary::FaceFor(FaceId primary, char32_t character) {
  if (character < 0x20 || Has(primary, character)) return primary;
  const auto key = std::make_pair(primary, character);
  if (auto it = faceFor_.find(key); it != faceFor_.end()) return it->second;
  if (!chainBuilt_) {
    chainBuilt_ = true;
    for (const char* listed : kFallbackFamilies) {
      const char* family = listed ? listed : hanFamily_.c_str();
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
      auto match = BestMatch(pattern);
      if (!match || !SameFamily(family, match->family)) continue;  // not installed
      const FaceId id = FaceForFile(match->file, match->index, match->family);
      if (id >= 0 && std::find(chain_.begin(), chain_.end(), id) == chain_.end())
        chain_.push_back(id);
    }
  }
  FaceId chosen = -1;
  for (FaceId id : chain_) {
    if (Has(id, character)) {
      chosen = id;
      break;
    }
  }
  if (chosen < 0) chosen = MatchCharacter(character);
  if (chosen < 0) chosen = primary;
  faceFor_[key] = chosen;
  return chosen;
}

TTF_Font* FontLibrary::Open(FaceId face, int pixelSize) {
  if (face < 0 || face >= static_cast<FaceId>(faces_.size())) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1024);
  const auto key = std::make_pair(face, pixelSize);
  if (auto it = opened_.find(key); it != opened_.end()) return it->second;
  TTF_Font* font = OpenRaw(faces_[static_cast<std::size_t>(face)], pixelSize);
  if (font == nullptr)
    Log::Error("font " + faces_[static_cast<std::size_t>(face)].name + ": " + TTF_GetError());
  opened_[key] = font;
  return font;
}

const std::string& FontLibrary::FaceName(FaceId face) const {
  static const std::string none;
  if (face < 0 || face >= static_cast<FaceId>(faces_.size())) return none;
  return faces_[static_cast<std::size_t>(face)].name;
}

}  // namespace Engine

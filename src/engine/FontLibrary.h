// The fonts texts are drawn with: faces found by family name through fontconfig or
// registered from bytes (a font inside a bundle), opened per pixel size, and a fallback
// chain that finds, for each character, the first face that has it: the text's own font,
// then faces for Latin, Greek and Cyrillic, Arabic, Hebrew, Thai, Devanagari and CJK, then
// whatever fontconfig offers for that character. Owns the opened fonts and font bytes.
// Depends on SDL2_ttf and fontconfig. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "IoResult.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

using FaceId = std::int32_t;  // index into the library's faces; -1 = none

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A font from bytes (TTF/OTF), found by this name before fontconfig is asked. False with
  // a log line when the bytes are not a font.
  bool RegisterFont(std::string name, Bytes bytes);
  // The face for a family name: registered first, then fontconfig's best match (which
  // is never empty on a desktop). -1 when nothing can be opened.
  FaceId Resolve(std::string_view family);
  // The first face of the chain starting at `primary` that has the character; the primary
  // when none has it (it will draw its missing-glyph box).
  FaceId FaceFor(FaceId primary, char32_t character);
  // The face opened at a pixel size; null when it cannot be opened.
  TTF_Font* Open(FaceId face, int pixelSize);
  const std::string& FaceName(FaceId face) const;
  // Han characters take the CJK face of the language ("ja", "ko", "zh_TW", "zh_HK" have
  // their own; any other the simplified one). Changes bump generation().
  void SetHanPreference(std::string_view languageCode);
  std::uint64_t generation() const { return generation_; }
  std::size_t faceCount() const { return faces_.size(); }

 private:
  struct Face {
    std::string name;
    std::string file;  // empty for registered bytes
    std::shared_ptr<Bytes> bytes;
    long index = 0;             // face inside a collection (.ttc)
    TTF_Font* probe = nullptr;  // opened once to ask which characters it has
  };
  FaceId AddFace(Face face);
  FaceId FaceForFile(const std::string& file, long index, const std::string& name);
  FaceId MatchFamily(std::string_view family);
  FaceId MatchCharacter(char32_t character);
  bool Has(FaceId face, char32_t character);
  TTF_Font* OpenRaw(const Face& face, int pixelSize) const;

  std::vector<Face> faces_;
  std::unordered_map<std::string, FaceId> byFamily_;
  std::vector<FaceId> chain_;  // the fallback faces after a text's own
  bool chainBuilt_ = false;
  std::string hanFamily_ = "Noto Sans CJK SC";
  std::uint64_t generation_ = 0;
  std::unordered_map<char32_t, FaceId> extraFor_;  // fontconfig answers per character
  std::map<std::pair<FaceId, char32_t>, FaceId> faceFor_;
  std::map<std::pair<FaceId, int>, TTF_Font*> opened_;
};

}  // namespace Engine

/*
 * Turns bundle pictures into textures on first request and hands out shared Sprite objects that
 * point into them. A first request runs through LoadPicture, which decodes, reads the description
 * and calls MakeTexture; a later change of size decodes the bytes again and has MakeTexture
 * rewrite the same Sprite objects in place. Stored rectangles and borders stay in picture pixels,
 * so a new size is worked out from them, not from the previous size. Sprites registered by name
 * sit in a separate map that ReleaseUnused and UnloadBundle do not touch.
 */
#include "SpriteRegistry.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "BoundedJson.h"
#include "ImageCodec.h"
#include "ImageResample.h"
#include "JsonRange.h"
#include "Log.h"
#include "TextureStore.h"

namespace Engine {
namespace {

// The newline keeps the two parts apart: bundle "a" with path "bc" and bundle "ab" with path "c"
// get different keys. UnloadBundle finds a bundle's entries by the part up to the newline.
std::string Key(std::string_view bundleId, std::string_view path) {
  std::string key(bundleId);
  key += '\n';
  key += path;
  return key;
}

// No texture is larger than this, so no border or region of one can be either.
constexpr double kMaxExtent = 65536.0;
// A description value outside these bounds is dropped, not clamped, so the picture keeps its
// default of 100.
constexpr double kMinPixelsPerUnit = 1e-3;
constexpr double kMaxPixelsPerUnit = 1e4;
// Below this a picture would be a few pixels across.
constexpr float kMinScale = 1.0f / 64.0f;

// Negative numbers pass here; ReadBorder raises them to 0 and the region check rejects them.
bool IsExtent(const nlohmann::json& v) {
  return Zara::Dev::IO::NumberIn(v, -kMaxExtent, kMaxExtent).has_value();
}

// Four numbers, or the default with a warning.
template <class Apply>
void ReadFour(const nlohmann::json& value, std::string_view what, const std::string& where,
              Apply apply) {
  // On bad input apply is not called, so whatever the caller set beforehand stands: a zero border,
  // or a region still marked as not inside.
  if (!value.is_array() || value.size() != 4 ||
      !std::all_of(value.begin(), value.end(), IsExtent)) {
    Log::Warn(where + ": " + std::string(what) + " must be four numbers within +-" +
              std::to_string(static_cast<int>(kMaxExtent)) + "; ignored");
    return;
  }
  apply(value[0].template get<float>(), value[1].template get<float>(),
        value[2].template get<float>(), value[3].template get<float>());
}

// The order is left, bottom, right, top, and negative insets become 0: [-4, 2, 3, 1] gives left 0,
// bottom 2, right 3, top 1.
SpriteBorder ReadBorder(const nlohmann::json& owner, const std::string& where) {
  SpriteBorder border;
  if (owner.contains("border")) {
    ReadFour(owner["border"], "border", where, [&](float l, float b, float r, float t) {
      border = {std::max(l, 0.0f), std::max(b, 0.0f), std::max(r, 0.0f), std::max(t, 0.0f)};
    });
  }
  return border;
}

}  // namespace

// The store is held by reference and must outlive the registry.
SpriteRegistry::SpriteRegistry(TextureStore& textures, AssetReader reader)
    : textures_(textures), reader_(std::move(reader)) {}

// A size for both sides wins, then a first-region width, then the plain scale. Fitting an 800x600
// picture over 400x600 gives {0.5, 1}; a first region 400 wide wanted at 100 gives 0.25 on both
// sides. The upper clamp of 1 prevents enlarging. The result depends on storedSize and
// regionsStored, so those must be filled in first.
Vector2 SpriteRegistry::Fit::ScaleFor(const Picture& picture) const {
  const Vector2 stored = picture.storedSize;
  if (most.x > 0.0f && most.y > 0.0f && stored.x > 0.0f && stored.y > 0.0f)
    return {std::clamp(most.x / stored.x, kMinScale, 1.0f),
            std::clamp(most.y / stored.y, kMinScale, 1.0f)};
  const float first =
      picture.regionsStored.empty() ? stored.x : picture.regionsStored.front().rect.width;
  const float s =
      std::clamp(firstWidth > 0.0f && first > 0.0f ? firstWidth / first : scale, kMinScale, 1.0f);
  return {s, s};
}

// The bytes are read and decoded anew on each call, as no decoded picture is kept. An empty reader
// becomes an ordinary failure.
IoResult<PixelImage> SpriteRegistry::Decode(const Picture& picture) const {
  const std::string where = picture.bundleId + ":" + picture.path;
  auto bytes = reader_ ? reader_(picture.bundleId, picture.path)
                       : IoResult<Bytes>::Failure("no asset reader");
  if (!bytes) return IoResult<PixelImage>::Failure(bytes.Error());
  return ImageCodec::Decode(bytes.Value(), where);
}

// The fit counts only on the first load; an entry already present comes back at whatever size it
// has, and callers compare and rescale. The reference survives later insertions, since
// unordered_map does not move its elements, but not the erasing of this entry.
SpriteRegistry::Picture& SpriteRegistry::LoadPicture(std::string_view bundleId,
                                                     std::string_view picturePath, Fit fit,
                                                     const std::string& key) {
  // An empty key means the plain bundle and path; GetFitted passes a longer key to get a separate
  // copy.
  const std::string at = key.empty() ? Key(bundleId, picturePath) : key;
  if (auto it = pictures_.find(at); it != pictures_.end()) return it->second;
  // The entry goes in before decoding, so a failure is remembered and later requests neither read
  // nor log it again.
  Picture& picture = pictures_[at];
  picture.bundleId = std::string(bundleId);
  picture.path = std::string(picturePath);
  const std::string where = picture.bundleId + ":" + picture.path;
  auto decoded = Decode(picture);
  if (!decoded) {
    Log::Error("sprite " + where + ": " + decoded.Error());
    picture.failed = true;
    return picture;
  }
  const PixelImage& image = decoded.Value();
  picture.storedSize = {static_cast<float>(image.width), static_cast<float>(image.height)};
  picture.whole = std::make_shared<Sprite>();
  picture.whole->name = picture.path;
  picture.wholeStored.rect = Rect::FromMinMax({}, picture.storedSize);
  // Must come before ScaleFor and MakeTexture: the first needs the first region's width, the
  // second the list of regions.
  ReadDescription(bundleId, picturePath, picture);
  if (!MakeTexture(picture, image, fit.ScaleFor(picture))) {
    Log::Error("sprite " + where + ": picture " + where + " cannot become a texture");
    picture.failed = true;
  }
  return picture;
}

// At full size the texture is the picture as stored; smaller, the regions are packed anew.
bool SpriteRegistry::MakeTexture(Picture& picture, const PixelImage& decoded, Vector2 scale) {
  const bool full = scale.x >= 1.0f && scale.y >= 1.0f;
  std::vector<Rect> stored;
  for (const Stored& region : picture.regionsStored) stored.push_back(region.rect);
  // With no regions the whole picture is the one rectangle, so front() below has something to
  // return.
  if (stored.empty()) stored.push_back(picture.wholeStored.rect);
  ImageResample::PackedSheet sheet;
  if (!full && picture.regions.empty()) {
    // A whole picture may be shrunk more on one side, to the size it is stretched over.
    sheet.image = ImageResample::Shrink(
        decoded, stored.front(), ImageResample::ScaledExtent(stored.front().width, scale.x),
        ImageResample::ScaledExtent(stored.front().height, scale.y));
    sheet.rects = {Rect::FromMinMax(
        {}, {static_cast<float>(sheet.image.width), static_cast<float>(sheet.image.height)})};
  } else if (!full) {
    sheet = ImageResample::ShrinkSheet(decoded, stored, scale.x);
  }
  const PixelImage& image = full ? decoded : sheet.image;
  // The new texture is made before the old one is released. If that fails, the picture still has
  // its old texture and its sprites are unchanged.
  const std::uint32_t id = textures_.Add(image, picture.bundleId + ":" + picture.path);
  if (id == 0) return false;
  if (picture.textureId != 0) textures_.Release(picture.textureId);
  picture.textureId = id;
  picture.scale = full ? Vector2{1.0f, 1.0f} : scale;
  const Vector2 size{static_cast<float>(image.width), static_cast<float>(image.height)};
  // Borders follow the ratio of the real rectangles, which are whole pixels, rather than the
  // requested scale. A region 100 wide packed to 25 gives sx 0.25, so a left inset of 12 becomes
  // 3.
  auto apply = [&](Sprite& sprite, const Stored& from, const Rect& to) {
    const float sx = from.rect.width > 0 ? to.width / from.rect.width : 1.0f;
    const float sy = from.rect.height > 0 ? to.height / from.rect.height : 1.0f;
    sprite.textureId = id;
    sprite.textureRect = to;
    sprite.border = {from.border.left * sx, from.border.bottom * sy, from.border.right * sx,
                     from.border.top * sy};
    // Keeps the size in units: 200 pixels at 100 per unit are 2 units, and at scale 0.25 so are 50
    // pixels at 25 per unit.
    sprite.pixelsPerUnit = picture.pixelsPerUnit * picture.scale.x;
  };
  apply(*picture.whole, picture.wholeStored,
        picture.regions.empty() && !full ? sheet.rects.front() : Rect::FromMinMax({}, size));
  // regions, regionsStored and the packed rectangles are matched by index, so their order must
  // stay the same.
  for (std::size_t i = 0; i < picture.regions.size(); ++i)
    apply(*picture.regions[i], picture.regionsStored[i],
          full ? picture.regionsStored[i].rect : sheet.rects[i]);
  return true;
}

bool SpriteRegistry::ScalePicture(std::string_view bundleId, std::string_view picturePath,
                                  float scale) {
  return ApplyScale(bundleId, picturePath, Fit{scale, {}, 0.0f});
}

bool SpriteRegistry::ScalePictureToWidth(std::string_view bundleId, std::string_view picturePath,
                                         float firstRegionPixels) {
  // A width of 0 or less falls back to the scale of 1 given here, which is full size.
  return ApplyScale(bundleId, picturePath, Fit{1.0f, {}, firstRegionPixels});
}

bool SpriteRegistry::ApplyScale(std::string_view bundleId, std::string_view picturePath, Fit fit) {
  const std::string key = Key(bundleId, picturePath);
  // Asked before LoadPicture, which would insert the key and make the answer true every time.
  const bool loaded = pictures_.contains(key);
  Picture& picture = LoadPicture(bundleId, picturePath, fit, key);
  if (picture.failed) return false;
  const Vector2 wanted = fit.ScaleFor(picture);
  // A picture loaded just now was already made with this fit. Comparing x is enough, because the
  // fits that reach here set no size per side and so scale both sides alike.
  if (!loaded || std::abs(picture.scale.x - wanted.x) < 1e-4f) return true;
  return Rescale(picture, wanted);
}

// A failure here does not mark the picture as failed: its sprites go on using the texture they
// had.
bool SpriteRegistry::Rescale(Picture& picture, Vector2 scale) {
  auto decoded = Decode(picture);
  if (!decoded || !MakeTexture(picture, decoded.Value(), scale)) {
    Log::Error("sprite " + picture.bundleId + ":" + picture.path + " cannot be made again at " +
               std::to_string(scale.x) + (decoded ? "" : ": " + decoded.Error()));
    return false;
  }
  return true;
}

// Looks up the plain key only, so copies made by GetFitted are not considered.
float SpriteRegistry::PictureScale(std::string_view bundleId, std::string_view picturePath) const {
  auto it = pictures_.find(Key(bundleId, picturePath));
  return it == pictures_.end() ? 1.0f : it->second.scale.x;
}

std::shared_ptr<const Sprite> SpriteRegistry::GetFitted(std::string_view bundleId,
                                                        std::string_view picturePath,
                                                        Vector2 pixels, std::string_view use) {
  const Fit fit{1.0f, pixels};
  // The suffix gives each use its own entry and texture, while the key still begins with the
  // bundle, so UnloadBundle finds it too.
  const std::string key = Key(bundleId, picturePath) + "\n@" + std::string(use);
  const bool loaded = pictures_.contains(key);
  Picture& picture = LoadPicture(bundleId, picturePath, fit, key);
  if (picture.failed) return nullptr;
  const auto extent = [&](Vector2 s) {
    return std::pair{ImageResample::ScaledExtent(picture.storedSize.x, s.x),
                     ImageResample::ScaledExtent(picture.storedSize.y, s.y)};
  };
  const Vector2 scale = fit.ScaleFor(picture);
  // Sizes are compared in whole pixels, so a change too small to alter the texture costs no
  // decoding. If rescaling fails, the sprite is returned at its former size.
  if (loaded && extent(scale) != extent(picture.scale)) Rescale(picture, scale);
  return picture.whole;
}

std::size_t SpriteRegistry::ReleaseUnused() {
  std::size_t released = 0;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    const Picture& picture = it->second;
    // The registry itself holds one reference, so a count above 1 means someone outside holds the
    // sprite. One held region keeps the whole picture, because its regions share a texture.
    const bool held = picture.whole.use_count() > 1 ||
                      std::any_of(picture.regions.begin(), picture.regions.end(),
                                  [](const auto& sprite) { return sprite.use_count() > 1; });
    // Failed entries stay, so that the failure is still remembered.
    if (picture.failed || held) {
      ++it;
      continue;
    }
    textures_.Release(picture.textureId);
    it = pictures_.erase(it);
    ++released;
  }
  return released;
}

void SpriteRegistry::ReadDescription(std::string_view bundleId, std::string_view picturePath,
                                     Picture& picture) {
  const std::string descPath = std::string(picturePath) + ".json";
  const std::string where = std::string(bundleId) + ":" + descPath;
  // The reader is known to be set here, since LoadPicture gets this far only after Decode has read
  // through it.
  auto bytes = reader_(bundleId, descPath);
  if (!bytes) return;  // a picture without a description is one plain sprite
  std::string error;
  const auto parsed = Zara::Dev::IO::ParseJson(
      std::string_view(reinterpret_cast<const char*>(bytes.Value().data()), bytes.Value().size()),
      error);
  // Text that does not parse becomes a null value, which is no object, so one check covers both
  // cases.
  const nlohmann::json json = parsed ? *parsed : nlohmann::json();
  if (!json.is_object()) {
    Log::Warn(where + " is not a JSON object; the picture is used without borders or regions");
    return;
  }
  picture.wholeStored.border = ReadBorder(json, where);
  if (json.contains("pixelsPerUnit")) {
    if (auto ppu =
            Zara::Dev::IO::NumberIn(json["pixelsPerUnit"], kMinPixelsPerUnit, kMaxPixelsPerUnit))
      picture.pixelsPerUnit = static_cast<float>(*ppu);
  }
  if (!json.contains("sprites")) return;
  if (!json["sprites"].is_array()) {
    Log::Warn(where + ": sprites must be an array; ignored");
    return;
  }
  const Vector2 size = picture.storedSize;
  // A bad entry is skipped alone; the ones after it move up one place in the sprite list.
  for (const auto& entry : json["sprites"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("rect")) {
      Log::Warn(where + ": a sprite needs a name and a rect; skipped");
      continue;
    }
    auto region = std::make_shared<Sprite>();
    region->name = entry["name"].get<std::string>();
    Stored stored{{}, ReadBorder(entry, where)};
    // Stays false when ReadFour rejects the rectangle, so that entry is skipped as well.
    bool inside = false;
    ReadFour(entry["rect"], "rect", where, [&](float x, float y, float w, float h) {
      // Regions may touch the far edges: in a picture 256 wide, x 192 with width 64 passes and x
      // 193 does not.
      inside = x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= size.x && y + h <= size.y;
      stored.rect = Rect(x, y, w, h);
    });
    if (!inside) {
      Log::Warn(where + ": sprite " + region->name + " lies outside the picture; skipped");
      continue;
    }
    picture.regions.push_back(std::move(region));
    picture.regionsStored.push_back(stored);
  }
}

std::shared_ptr<const Sprite> SpriteRegistry::Get(std::string_view bundleId,
                                                  std::string_view spritePath) {
  const auto hash = spritePath.find('#');
  // Without a '#', find gives npos and substr takes the entire path.
  const std::string_view picturePath = spritePath.substr(0, hash);
  // The default fit asks for full size, but a picture already loaded smaller stays smaller.
  Picture& picture = LoadPicture(bundleId, picturePath, Fit{}, {});
  if (picture.failed) return nullptr;
  if (hash == std::string_view::npos) return picture.whole;
  const std::string_view region = spritePath.substr(hash + 1);
  // If two regions share a name, the first in the description is returned.
  for (const auto& sprite : picture.regions) {
    if (sprite->name == region) return sprite;
  }
  Log::Warn("sprite " + std::string(bundleId) + ":" + std::string(spritePath) +
            " has no such region");
  return nullptr;
}

std::vector<std::shared_ptr<const Sprite>> SpriteRegistry::GetList(std::string_view bundleId,
                                                                   std::string_view picturePath) {
  Picture& picture = LoadPicture(bundleId, picturePath, Fit{}, {});
  if (picture.failed) return {};
  if (picture.regions.empty()) return {picture.whole};
  // The list shares the registry's sprites: later resizing shows in them, and holding any of them
  // keeps the picture from ReleaseUnused.
  return {picture.regions.begin(), picture.regions.end()};
}

std::shared_ptr<const Sprite> SpriteRegistry::AddPicture(std::string name,
                                                         const Bytes& pictureBytes,
                                                         SpriteBorder border) {
  auto texture = textures_.LoadBytes(pictureBytes, name);
  if (!texture) {
    Log::Error(texture.Error());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->textureId = texture.Value();
  sprite->textureRect = Rect::FromMinMax({}, textures_.Size(sprite->textureId));
  sprite->border = border;
  // The name is moved only here, after the sprite has taken its copy.
  Add(std::move(name), sprite);
  return sprite;
}

// An earlier sprite of the same name is replaced; those who hold it keep the old object.
void SpriteRegistry::Add(std::string name, std::shared_ptr<const Sprite> sprite) {
  named_[std::move(name)] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteRegistry::Find(std::string_view name) const {
  auto it = named_.find(std::string(name));
  return it == named_.end() ? nullptr : it->second;
}

// The newline in the prefix stops "ui" from matching "ui2". Unlike ReleaseUnused, this drops held
// and failed pictures too, so a failed one is tried afresh at the next request.
void SpriteRegistry::UnloadBundle(std::string_view bundleId) {
  const std::string prefix = std::string(bundleId) + '\n';
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->first.starts_with(prefix)) {
      textures_.Release(it->second.textureId);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine

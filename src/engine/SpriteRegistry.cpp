#include "SpriteRegistry.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "BoundedJson.h"
#include "JsonRange.h"
#include "Log.h"
#include "TextureStore.h"

namespace Engine {
namespace {

std::string Key(std::string_view bundleId, std::string_view path) {
  std::string key(bundleId);
  key += '\n';
  key += path;
  return key;
}

// No texture is larger than this, so no border or region of one can be either.
constexpr double kMaxExtent = 65536.0;
constexpr double kMinPixelsPerUnit = 1e-3;
constexpr double kMaxPixelsPerUnit = 1e4;

bool IsExtent(const nlohmann::json& v) {
  return Zara::Dev::IO::NumberIn(v, -kMaxExtent, kMaxExtent).has_value();
}

// Four numbers, or the default with a warning.
template <class Apply>
void ReadFour(const nlohmann::json& value, std::string_view what, const std::string& where,
              Apply apply) {
  if (!value.is_array() || value.size() != 4 ||
      !std::all_of(value.begin(), value.end(), IsExtent)) {
    Log::Warn(where + ": " + std::string(what) + " must be four numbers within +-" +
              std::to_string(static_cast<int>(kMaxExtent)) + "; ignored");
    return;
  }
  apply(value[0].template get<float>(), value[1].template get<float>(),
        value[2].template get<float>(), value[3].template get<float>());
}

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

SpriteRegistry::SpriteRegistry(TextureStore& textures, AssetReader reader)
    : textures_(textures), reader_(std::move(reader)) {}

SpriteRegistry::Picture& SpriteRegistry::LoadPicture(std::string_view bundleId,
                                                     std::string_view picturePath) {
  const std::string key = Key(bundleId, picturePath);
  if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
  Picture& picture = pictures_[key];
  const std::string where = std::string(bundleId) + ":" + std::string(picturePath);
  auto bytes =
      reader_ ? reader_(bundleId, picturePath) : IoResult<Bytes>::Failure("no asset reader");
  if (!bytes) {
    Log::Error("sprite " + where + ": " + bytes.Error());
    picture.failed = true;
    return picture;
  }
  auto texture = textures_.LoadBytes(bytes.Value(), where);
  if (!texture) {
    Log::Error("sprite " + where + ": " + texture.Error());
    picture.failed = true;
    return picture;
  }
  picture.textureId = texture.Value();
  auto whole = std::make_shared<Sprite>();
  whole->name = std::string(picturePath);
  whole->textureId = picture.textureId;
  whole->textureRect = Rect::FromMinMax({}, textures_.Size(picture.textureId));
  picture.whole = whole;
  ReadDescription(bundleId, picturePath, picture);
  if (picture.regions.empty()) picture.regions.push_back(picture.whole);
  return picture;
}

void SpriteRegistry::ReadDescription(std::string_view bundleId, std::string_view picturePath,
                                     Picture& picture) {
  const std::string descPath = std::string(picturePath) + ".json";
  const std::string where = std::string(bundleId) + ":" + descPath;
  auto bytes = reader_(bundleId, descPath);
  if (!bytes) return;  // a picture without a description is one plain sprite
  std::string error;
  const auto parsed = Zara::Dev::IO::ParseJson(
      std::string_view(reinterpret_cast<const char*>(bytes.Value().data()), bytes.Value().size()),
      error);
  const nlohmann::json json = parsed ? *parsed : nlohmann::json();
  if (!json.is_object()) {
    Log::Warn(where + " is not a JSON object; the picture is used without borders or regions");
    return;
  }
  auto whole = std::make_shared<Sprite>(*picture.whole);
  whole->border = ReadBorder(json, where);
  if (json.contains("pixelsPerUnit")) {
    if (auto ppu =
            Zara::Dev::IO::NumberIn(json["pixelsPerUnit"], kMinPixelsPerUnit, kMaxPixelsPerUnit))
      whole->pixelsPerUnit = static_cast<float>(*ppu);
  }
  picture.whole = whole;
  if (!json.contains("sprites")) return;
  if (!json["sprites"].is_array()) {
    Log::Warn(where + ": sprites must be an array; ignored");
    return;
  }
  const Vector2 size = whole->size();
  for (const auto& entry : json["sprites"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("rect")) {
      Log::Warn(where + ": a sprite needs a name and a rect; skipped");
      continue;
    }
    auto region = std::make_shared<Sprite>(*whole);
    region->name = entry["name"].get<std::string>();
    region->border = ReadBorder(entry, where);
    bool inside = false;
    ReadFour(entry["rect"], "rect", where, [&](float x, float y, float w, float h) {
      inside = x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= size.x && y + h <= size.y;
      region->textureRect = Rect(x, y, w, h);
    });
    if (!inside) {
      Log::Warn(where + ": sprite " + region->name + " lies outside the picture; skipped");
      continue;
    }
    picture.regions.push_back(region);
  }
}

std::shared_ptr<const Sprite> SpriteRegistry::Get(std::string_view bundleId,
                                                  std::string_view spritePath) {
  const auto hash = spritePath.find('#');
  const std::string_view picturePath = spritePath.substr(0, hash);
  Picture& picture = LoadPicture(bundleId, picturePath);
  if (picture.failed) return nullptr;
  if (hash == std::string_view::npos) return picture.whole;
  const std::string_view region = spritePath.substr(hash + 1);
  for (const auto& sprite : picture.regions) {
    if (sprite != picture.whole && sprite->name == region) return sprite;
  }
  Log::Warn("sprite " + std::string(bundleId) + ":" + std::string(spritePath) +
            " has no such region");
  return nullptr;
}

std::vector<std::shared_ptr<const Sprite>> SpriteRegistry::GetList(std::string_view bundleId,
                                                                   std::string_view picturePath) {
  Picture& picture = LoadPicture(bundleId, picturePath);
  return picture.failed ? std::vector<std::shared_ptr<const Sprite>>{} : picture.regions;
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
  Add(std::move(name), sprite);
  return sprite;
}

void SpriteRegistry::Add(std::string name, std::shared_ptr<const Sprite> sprite) {
  named_[std::move(name)] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteRegistry::Find(std::string_view name) const {
  auto it = named_.find(std::string(name));
  return it == named_.end() ? nullptr : it->second;
}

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

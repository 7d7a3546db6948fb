// Named sprites and sprite lists, loaded on first use from pictures in bundles. A sprite
// reference is a bundle id and a sprite path: "ui/panel.png" is the whole picture,
// "cards/faces.png#heart_1" a named region of it. An optional description asset beside the
// picture ("ui/panel.png.json") gives nine-slice borders, pixels per unit and regions:
//   {"border": [left, bottom, right, top], "pixelsPerUnit": 100,
//    "sprites": [{"name": "heart_1", "rect": [x, y, w, h], "border": [...]}, ...]}
// Region rectangles are in picture pixels from the top-left corner. The regions of one
// picture, in their order, form its sprite list. Owns the sprites; textures live in the
// TextureStore. Reads assets through a reader function (bundles, folders, tests).
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "IoResult.h"
#include "Sprite.h"

namespace Engine {

class TextureStore;

using AssetReader =
    std::function<IoResult<Bytes>(std::string_view bundleId, std::string_view assetPath)>;

class SpriteRegistry {
 public:
  SpriteRegistry(TextureStore& textures, AssetReader reader);

  // Null (with one log line per reference) when the bundle, picture or region is missing or
  // the picture cannot be decoded.
  std::shared_ptr<const Sprite> Get(std::string_view bundleId, std::string_view spritePath);
  // The regions of a picture in description order; a picture without regions is a list of
  // one. Empty when the picture cannot be loaded.
  std::vector<std::shared_ptr<const Sprite>> GetList(std::string_view bundleId,
                                                     std::string_view picturePath);

  // Sprites made in code or loaded from bytes, found again by name (Find).
  std::shared_ptr<const Sprite> AddPicture(std::string name, const Bytes& pictureBytes,
                                           SpriteBorder border = {});
  void Add(std::string name, std::shared_ptr<const Sprite> sprite);
  std::shared_ptr<const Sprite> Find(std::string_view name) const;

  // Forgets the bundle's sprites and releases their textures (images that still hold
  // them keep drawing nothing).
  void UnloadBundle(std::string_view bundleId);

 private:
  struct Picture {
    std::uint32_t textureId = 0;
    std::vector<std::shared_ptr<const Sprite>> regions;  // whole picture when no regions
    std::shared_ptr<const Sprite> whole;
    bool failed = false;
  };
  Picture& LoadPicture(std::string_view bundleId, std::string_view picturePath);
  void ReadDescription(std::string_view bundleId, std::string_view picturePath, Picture& picture);

  TextureStore& textures_;
  AssetReader reader_;
  std::unordered_map<std::string, Picture> pictures_;  // "bundle\npath"
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> named_;
};

}  // namespace Engine

// Named sprites and sprite lists, loaded on first use from pictures in bundles. A sprite
// reference is a bundle id and a sprite path: "ui/panel.png" is the whole picture,
// "cards/faces.png#heart_1" a named region of it. An optional description asset beside the
// picture ("ui/panel.png.json") gives nine-slice borders, pixels per unit and regions:
//   {"border": [left, bottom, right, top], "pixelsPerUnit": 100,
//    "sprites": [{"name": "heart_1", "rect": [x, y, w, h], "border": [...]}, ...]}
// Region rectangles are in picture pixels from the top-left corner. The regions of one
// picture, in their order, form its sprite list. A picture shown smaller than it is stored
// may keep its texture at that size (ScalePicture, GetFitted): the sprites handed out stay
// the same objects and the same size in units, only their texture and rectangles change.
// Owns the sprites; textures live in the TextureStore. Reads assets through a reader
// function (bundles, folders, tests). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "IoResult.h"
#include "PixelImage.h"
#include "Sprite.h"
#include "Vector2.h"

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

  // Keeps the picture's texture at scale (0..1] of its stored size, each region shrunk on its
  // own and packed again at whole pixels; the picture is decoded again from its bytes. A
  // picture not loaded yet is loaded straight at that size. False when it cannot be read.
  bool ScalePicture(std::string_view bundleId, std::string_view picturePath, float scale);
  // The same, at the scale that shows the picture's first region (or the whole picture)
  // this many pixels wide, so that it can be asked for before the picture is loaded.
  bool ScalePictureToWidth(std::string_view bundleId, std::string_view picturePath,
                           float firstRegionPixels);
  // The scale the picture's texture holds it at; 1 for pictures not loaded.
  float PictureScale(std::string_view bundleId, std::string_view picturePath) const;
  // The whole picture for drawing over pixels: each side shrunk to that many pixels, never
  // enlarged (a picture stretched behind a screen of that size). One copy per use, apart
  // from Get's copy of the same picture; asked again with another size, the same sprite
  // changes to it.
  std::shared_ptr<const Sprite> GetFitted(std::string_view bundleId, std::string_view picturePath,
                                          Vector2 pixels, std::string_view use = "fitted");
  // Pictures whose sprites no one holds any more give their textures back (loaded again
  // when next asked for). Returns how many.
  std::size_t ReleaseUnused();

  // Sprites made in code or loaded from bytes, found again by name (Find).
  std::shared_ptr<const Sprite> AddPicture(std::string name, const Bytes& pictureBytes,
                                           SpriteBorder border = {});
  void Add(std::string name, std::shared_ptr<const Sprite> sprite);
  std::shared_ptr<const Sprite> Find(std::string_view name) const;

  // Forgets the bundle's sprites and releases their textures (images that still hold
  // them keep drawing nothing).
  void UnloadBundle(std::string_view bundleId);

 private:
  // A sprite as the description gives it, in the stored picture's pixels.
  struct Stored {
    Rect rect;
    SpriteBorder border;
  };
  struct Picture {
    std::string bundleId;
    std::string path;
    std::uint32_t textureId = 0;
    Vector2 scale{1.0f, 1.0f};
    Vector2 storedSize;
    float pixelsPerUnit = 100.0f;
    // The sprites are changed in place when the texture changes size; handed out as const.
    std::shared_ptr<Sprite> whole;
    Stored wholeStored;
    std::vector<std::shared_ptr<Sprite>> regions;
    std::vector<Stored> regionsStored;
    bool failed = false;
  };
  // What size a picture's texture is made at: a scale, or at most a size on each side.
  struct Fit {
    float scale = 1.0f;
    Vector2 most;             // used when set
    float firstWidth = 0.0f;  // used when set: the first region's width in pixels
    Vector2 ScaleFor(const Picture& picture) const;
  };
  bool ApplyScale(std::string_view bundleId, std::string_view picturePath, Fit fit);
  Picture& LoadPicture(std::string_view bundleId, std::string_view picturePath, Fit fit,
                       const std::string& key);
  void ReadDescription(std::string_view bundleId, std::string_view picturePath, Picture& picture);
  bool MakeTexture(Picture& picture, const PixelImage& decoded, Vector2 scale);
  IoResult<PixelImage> Decode(const Picture& picture) const;
  bool Rescale(Picture& picture, Vector2 scale);

  TextureStore& textures_;
  AssetReader reader_;
  std::unordered_map<std::string, Picture> pictures_;  // "bundle\npath"
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> named_;
};

}  // namespace Engine

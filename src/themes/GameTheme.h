// The player's card theme and the tour's sight pictures: the 52 faces, the shadow and the
// chosen back, and the large, small and round picture of every sight, all taken out of
// content bundles through the bundle manager and the sprite registry (both borrowed, they
// outlive the theme). Starts the splash's bundle load, the downloads of later themes and
// counts who holds a theme's bundle. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AssetBundleManager.h"
#include "Card.h"
#include "Theme.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"

namespace Engine {
class SpriteRegistry;
}

namespace Dev::Klondike {

enum class SightPictureSize : int32_t { Large = 0, Small = 1, Round = 2 };

class GameTheme {
 public:
  using SpritePtr = std::shared_ptr<const Engine::Sprite>;
  using LatestTheme = std::function<const Theme*()>;

  static constexpr const char* default_theme_text = "0,cardback0";
  static constexpr const char* card_back_bundle = "cardback";
  static constexpr const char* placeholder_bundle = "common";
  static constexpr const char* placeholder_picture = "backgrounds/default.jpg";

  GameTheme() = default;
  // The catalogue and the latest theme reached come from the tour.
  GameTheme(Zara::Dev::AssetBundleManager* bundles, Engine::SpriteRegistry* sprites,
            const Config* catalogue, LatestTheme latestTheme);

  static std::string CardFaceBundle(const std::string& cardThemeId);
  static std::string ThemeBundle(int themeId);
  // Where a sight's picture of that size sits in its theme's bundle.
  static std::string SightPicturePath(const Sight& sight, SightPictureSize size);

  // The stored text "cardThemeId,cardBack"; text that does not parse, or names a face set
  // the game does not have, gives the default theme (logged).
  void Restore(const std::string& content);
  std::string ToStoredText() const { return cardThemeId + "," + cardBack; }

  // The splash's load: the face set, the backs and the first theme's bundle, in that order,
  // with the fraction done after each; the screens' bundles (extraIds) follow them in the
  // same load. Callbacks are dropped once it has called onLoaded.
  void LoadBundles(std::function<void(const Zara::Dev::Ids&)> onLoaded,
                   std::function<void(float)> onProgress, const Zara::Dev::Ids& extraIds = {});
  bool LoadFace();
  bool LoadBack();

  SpritePtr GetCard(Suit suit, int rank) const { return GetCard(Card::ToId(suit, rank)); }
  SpritePtr GetCard(int id) const;
  SpritePtr GetCard(Card& card) const;

  // None when the sight's theme bundle is not open or lacks the picture (the latter
  // logged once per picture).
  SpritePtr GetSightLarge(const Sight* sight) const;
  SpritePtr GetSightSmall(const Sight* sight) const;
  SpritePtr GetSightRound(const Sight* sight) const;
  // What a screen shows for a sight: its picture, else the theme's placeholder.
  SpritePtr GetSightOrPlaceholder(const Sight* sight, SightPictureSize size) const;
  SpritePtr GetPlaceholder() const;
  // The placeholder no larger than atMost on either side: a copy of its own for a small
  // picture, so that a thumbnail does not hold a full-screen picture.
  SpritePtr GetPlaceholder(Engine::Vector2 atMost) const;
  // What a background shows, made at the size it is drawn over (each side at most pixels):
  // the sight's large picture (none as GetSightLarge), or a picture of the common bundle.
  // Apart from the pictures above, so that another screen still gets them whole.
  SpritePtr GetSightBackground(const Sight* sight, Engine::Vector2 pixels) const;
  SpritePtr GetCommonBackground(const std::string& path, Engine::Vector2 pixels) const;
  // Pictures no one shows any more give their textures back (loaded again when asked for).
  void ReleaseUnusedPictures();

  // Downloads the bundles of themes 1 up to the latest one reached.
  void LoadServerBundles();
  // Downloads the next theme's bundle ahead of need, once the latest theme's first two
  // sights are completed.
  void CheckNextThemeBundle();
  // A user of a theme's pictures takes its bundle (opened, or downloaded when it is not
  // packaged) and gives it back; the last to give it back unloads it with its pictures.
  void HoldThemeBundle(int themeId);
  void LetGoThemeBundle(int themeId);
  // The face sets the game ships, by id ("0", "1", ...), from the bundle table.
  std::vector<std::string> CardFaceSets() const;
  // The ace of spades of a face set whose bundle is open; none otherwise.
  SpritePtr FacePreview(const std::string& faceSetId) const;
  // Every card back, each named after itself.
  std::vector<SpritePtr> CardBacks() const;
  // The previews of a face set need its bundle: taken and given back like a theme's.
  void HoldCardFaces(const std::string& faceSetId);
  void LetGoCardFaces(const std::string& faceSetId);
  // Switches to this face set and back at once (the back falls back to the first); false,
  // changing nothing, when the face set cannot be opened.
  bool ChangeCardTheme(const std::string& faceSetId, const std::string& backName);

  // Keeps the faces and backs at the width in pixels the table shows a card at (made again
  // when it changes; sheets loaded later are loaded at it). Never above the stored size.
  void ShowCardsAt(float pixelWidth);

  // Gives back the card face, card back and every theme bundle.
  void Release();

  std::string cardThemeId = "0";
  std::string cardBack = "cardback0";
  std::array<SpritePtr, 52> cardsSprite{};
  SpritePtr cardBackSprite;
  SpritePtr cardShadow;
  std::function<void(const Zara::Dev::Ids&)> onLoaded;
  std::function<void(float)> onProgress;

 private:
  SpritePtr GetSightPicture(const Sight* sight, SightPictureSize size) const;
  // The bundle and path of the sight's picture when its theme's bundle is open and holds it.
  std::optional<std::pair<std::string, std::string>> SightPictureAt(const Sight* sight,
                                                                    SightPictureSize size) const;
  void OnLoadAll(const Zara::Dev::Ids& ids);
  void UnloadPictures(const std::string& bundleId);
  void LetGoBundle(const std::string& bundleId);
  bool IsPackaged(const std::string& bundleId) const;
  void FitCardPictures();

  Zara::Dev::AssetBundleManager* bundles = nullptr;
  Engine::SpriteRegistry* sprites = nullptr;
  const Config* catalogue = nullptr;
  LatestTheme latestTheme;
  Engine::Action<const Zara::Dev::Ids&>::Id loadedListener = 0;
  Engine::Action<float>::Id progressListener = 0;
  mutable std::set<std::string> missingLogged;
  float shownCardWidth = 0.0f;  // pixels; 0 until the table says
};

}  // namespace Dev::Klondike

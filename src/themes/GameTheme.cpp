/*
 * Keeps the chosen card faces and back and finds the pictures for cards and sights. Restore picks
 * the card theme from the stored text, LoadBundles fetches what it needs, and LoadFace and
 * LoadBack then take the sprites from the sheets. Sight pictures are looked up on demand by bundle
 * and path, giving null while the bundle is not there. Bundles are held and let go in pairs, and
 * letting one go unloads its pictures once the bundle itself is gone.
 */
#include "GameTheme.h"

#include <charconv>
#include <filesystem>

#include "RulesLog.h"
#include "engine/SpriteRegistry.h"

namespace Dev::Klondike {

namespace {

constexpr int kFaceCount = 52;
constexpr std::size_t kShadowIndex = 52;
// The home sight's picture is a photograph, kept as JPEG.
constexpr const char* kJpegSight = "首页";

// The whole text must be a number that fits an int and is not below zero: "12" passes, while "",
// "-1", "+1" and "12a" do not.
bool IsCardThemeId(const std::string& text) {
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

}  // namespace

GameTheme::GameTheme(Zara::Dev::AssetBundleManager* bundles, Engine::SpriteRegistry* sprites,
                     const Config* catalogue, LatestTheme latestTheme)
    : bundles(bundles),
      sprites(sprites),
      catalogue(catalogue),
      latestTheme(std::move(latestTheme)) {}

std::string GameTheme::CardFaceBundle(const std::string& cardThemeId) {
  return "cardface" + cardThemeId;
}

std::string GameTheme::ThemeBundle(int themeId) { return "theme/theme_" + std::to_string(themeId); }

// The folders are indexed by the numeric value of SightPictureSize, so the two must change
// together: value 1 in theme 3 looks in Sight/3/small/. A sight without a theme looks in folder 0.
std::string GameTheme::SightPicturePath(const Sight& sight, SightPictureSize size) {
  static constexpr const char* folders[] = {"large", "small", "round"};
  const int theme = sight.parent ? sight.parent->id : 0;
  const bool jpeg = size == SightPictureSize::Large && sight.imageName == kJpegSight;
  return "Assets/_Klondike/Texture/Sight/" + std::to_string(theme) + "/" +
         folders[static_cast<int>(size)] + "/" + sight.imageName + (jpeg ? ".jpg" : ".png");
}

// Splits at the first comma, so "2,blue" gives face set 2 and back blue. Text without a comma
// leaves the back empty and is refused. Whether the back exists is not checked here; LoadBack
// settles that. Call it before LoadBundles, which asks for the chosen set's bundle.
void GameTheme::Restore(const std::string& content) {
  const std::size_t comma = content.find(',');
  const std::string face = content.substr(0, comma);
  const std::string back = comma == std::string::npos ? std::string() : content.substr(comma + 1);
  // With no manifest to ask, a well-formed number is enough.
  const bool known = IsCardThemeId(face) && (!bundles || !bundles->manifest ||
                                             bundles->manifest->Has(CardFaceBundle(face)));
  if (!known || back.empty()) {
    Log("GameTheme: the stored theme \"" + content + "\" is not one of ours; the default is used");
    Restore(default_theme_text);
    return;
  }
  cardThemeId = face;
  cardBack = back;
}

void GameTheme::LoadBundles(std::function<void(const Zara::Dev::Ids&)> loaded,
                            std::function<void(float)> progress, const Zara::Dev::Ids& extraIds) {
  onLoaded = std::move(loaded);
  onProgress = std::move(progress);
  if (!bundles) return;
  // The listeners go on before Load, so a load that finishes within the call is still reported.
  loadedListener = bundles->onLoadedAll.Add([this](const Zara::Dev::Ids& ids) { OnLoadAll(ids); });
  progressListener = bundles->onProgress.Add([this](float fraction) {
    if (onProgress) onProgress(fraction);
  });
  Zara::Dev::Ids ids{CardFaceBundle(cardThemeId), card_back_bundle};
  if (catalogue && !catalogue->themes.empty()) ids.push_back(ThemeBundle(catalogue->themes[0]->id));
  ids.insert(ids.end(), extraIds.begin(), extraIds.end());
  bundles->Load(ids);
}

void GameTheme::OnLoadAll(const Zara::Dev::Ids& ids) {
  bundles->onLoadedAll.Remove(loadedListener);
  bundles->onProgress.Remove(progressListener);
  // Moved out and cleared before the call, so the callback may start another LoadBundles without
  // its new callbacks being wiped afterwards.
  auto loaded = std::move(onLoaded);
  onLoaded = nullptr;
  onProgress = nullptr;
  if (loaded) loaded(ids);
}

bool GameTheme::LoadFace() {
  if (!sprites) return false;
  const std::string bundle = CardFaceBundle(cardThemeId);
  FitCardPictures();  // loaded straight at the size cards are shown, when it is known
  const auto list = sprites->GetList(bundle, bundle + ".png");
  // The sheet must hold 53 pictures: indices 0 to 51 are the faces in card id order and 52 is the
  // shadow. A shorter sheet returns before anything is assigned, so the earlier cards stay.
  if (list.size() <= kShadowIndex) {
    Log("GameTheme: " + bundle + " holds " + std::to_string(list.size()) + " pictures, not 53");
    return false;
  }
  for (std::size_t i = 0; i < cardsSprite.size(); ++i) cardsSprite[i] = list[i];
  cardShadow = list[kShadowIndex];
  return true;
}

bool GameTheme::LoadBack() {
  if (!sprites) return false;
  FitCardPictures();
  const auto list = sprites->GetList(card_back_bundle, std::string(card_back_bundle) + ".png");
  if (list.empty()) {
    Log("GameTheme: no card backs");
    return false;
  }
  // The first back stands in when no name matches; cardBack keeps the name asked for, and the
  // result is still true.
  cardBackSprite = list.front();
  for (const auto& sprite : list) {
    if (sprite && sprite->name == cardBack) {
      cardBackSprite = sprite;
      break;
    }
  }
  return true;
}

void GameTheme::ShowCardsAt(float pixelWidth) {
  // An unchanged width is skipped, which spares a rescale of both sheets.
  if (pixelWidth <= 0.0f || pixelWidth == shownCardWidth) return;
  shownCardWidth = pixelWidth;
  FitCardPictures();
}

// Each sheet is scaled by its own first card's width as stored, so faces and backs may
// differ; asked before a sheet is loaded, it is loaded at that size.
void GameTheme::FitCardPictures() {
  if (!sprites || shownCardWidth <= 0.0f) return;
  const std::string faces = CardFaceBundle(cardThemeId);
  sprites->ScalePictureToWidth(faces, faces + ".png", shownCardWidth);
  sprites->ScalePictureToWidth(card_back_bundle, std::string(card_back_bundle) + ".png",
                               shownCardWidth);
}

GameTheme::SpritePtr GameTheme::GetCard(int id) const {
  // Ids count from 1: id 1 is index 0 and id 52 is index 51, while 0 or 53 gives null.
  return id >= 1 && id <= kFaceCount ? cardsSprite[static_cast<std::size_t>(id - 1)] : nullptr;
}

GameTheme::SpritePtr GameTheme::GetCard(Card& card) const {
  // An id of 0 means it is not worked out yet; the result is written back into the caller's card.
  if (card.id == 0) card.id = Card::ToId(card.suit, card.rank);
  return GetCard(card.id);
}

std::optional<std::pair<std::string, std::string>> GameTheme::SightPictureAt(
    const Sight* sight, SightPictureSize size) const {
  if (!sight || !sight->parent || !bundles || !sprites) return std::nullopt;
  std::string bundle = ThemeBundle(sight->parent->id);
  if (!bundles->Has(bundle)) return std::nullopt;  // not downloaded yet: nothing to report
  std::string path = SightPicturePath(*sight, size);
  if (!bundles->Has(bundle, path)) {
    // The insert reports whether the key is new, so a missing picture is logged once however often
    // a screen asks for it.
    if (missingLogged.insert(bundle + "/" + path).second)
      Log("GameTheme: " + bundle + " has no picture " + path);
    return std::nullopt;
  }
  return std::pair{std::move(bundle), std::move(path)};
}

GameTheme::SpritePtr GameTheme::GetSightPicture(const Sight* sight, SightPictureSize size) const {
  const auto at = SightPictureAt(sight, size);
  return at ? sprites->Get(at->first, at->second) : nullptr;
}

GameTheme::SpritePtr GameTheme::GetSightBackground(const Sight* sight,
                                                   Engine::Vector2 pixels) const {
  const auto at = SightPictureAt(sight, SightPictureSize::Large);
  return at ? sprites->GetFitted(at->first, at->second, pixels) : nullptr;
}

GameTheme::SpritePtr GameTheme::GetCommonBackground(const std::string& path,
                                                    Engine::Vector2 pixels) const {
  if (!sprites || !bundles || !bundles->Has(placeholder_bundle, path)) return nullptr;
  return sprites->GetFitted(placeholder_bundle, path, pixels, "background");
}

void GameTheme::ReleaseUnusedPictures() {
  if (sprites) sprites->ReleaseUnused();
}

GameTheme::SpritePtr GameTheme::GetSightLarge(const Sight* sight) const {
  return GetSightPicture(sight, SightPictureSize::Large);
}

GameTheme::SpritePtr GameTheme::GetSightSmall(const Sight* sight) const {
  return GetSightPicture(sight, SightPictureSize::Small);
}

GameTheme::SpritePtr GameTheme::GetSightRound(const Sight* sight) const {
  return GetSightPicture(sight, SightPictureSize::Round);
}

GameTheme::SpritePtr GameTheme::GetSightOrPlaceholder(const Sight* sight,
                                                      SightPictureSize size) const {
  SpritePtr picture = GetSightPicture(sight, size);
  return picture ? picture : GetPlaceholder();
}

GameTheme::SpritePtr GameTheme::GetPlaceholder() const {
  if (!sprites || !bundles || !bundles->Has(placeholder_bundle, placeholder_picture))
    return nullptr;
  return sprites->Get(placeholder_bundle, placeholder_picture);
}

GameTheme::SpritePtr GameTheme::GetPlaceholder(Engine::Vector2 atMost) const {
  if (!sprites || !bundles || !bundles->Has(placeholder_bundle, placeholder_picture))
    return nullptr;
  return sprites->GetFitted(placeholder_bundle, placeholder_picture, atMost, "small");
}

void GameTheme::LoadServerBundles() {
  Log("LoadServerBundles");
  const Theme* latest = latestTheme ? latestTheme() : nullptr;
  if (!bundles || !latest) return;
  Zara::Dev::Ids ids;
  // Theme ids are taken to run from 1 without gaps: a latest id of 3 asks for themes 1, 2 and 3.
  for (int n = 1; n <= latest->id; ++n) ids.push_back(ThemeBundle(n));
  bundles->Download(ids);
}

void GameTheme::CheckNextThemeBundle() {
  const Theme* latest = latestTheme ? latestTheme() : nullptr;
  Log("PrepareNextThemeBundle " + (latest ? std::to_string(latest->id) : std::string("none")));
  // The size check must come before the two sights are indexed; once both are completed, the next
  // theme is fetched ahead of need.
  if (!bundles || !latest || !latest->NextTheme() || latest->sights.size() < 2) return;
  if (latest->sights[0]->IsCompleted() && latest->sights[1]->IsCompleted())
    bundles->Download(ThemeBundle(latest->id + 1));
}

// The error_code overload makes a file that is missing or cannot be examined count as not packaged
// instead of throwing. The caller must have checked bundles first.
bool GameTheme::IsPackaged(const std::string& bundleId) const {
  std::error_code error;
  const std::filesystem::path file = bundles->Path(bundleId);
  return !file.empty() && std::filesystem::is_regular_file(file, error);
}

// Pair each call with LetGoThemeBundle. A bundle at hand or on disk is loaded; any other is
// counted and downloaded.
void GameTheme::HoldThemeBundle(int themeId) {
  if (!bundles) return;
  const std::string id = ThemeBundle(themeId);
  if (bundles->Has(id) || IsPackaged(id)) {
    bundles->LoadBundle(id);
    return;
  }
  // Counted now, so the download that arrives later is let go like any other.
  bundles->refCounter.Inc(id);
  bundles->Download(id);
}

void GameTheme::LetGoThemeBundle(int themeId) { LetGoBundle(ThemeBundle(themeId)); }

void GameTheme::LetGoBundle(const std::string& bundleId) {
  if (!bundles) return;
  bundles->Unload(bundleId);
  // Another holder may still keep the bundle, and its pictures then stay; they go only when the
  // bundle is no longer there after Unload.
  if (!bundles->Has(bundleId)) UnloadPictures(bundleId);
}

std::vector<std::string> GameTheme::CardFaceSets() const {
  std::vector<std::string> sets;
  if (!bundles || !bundles->manifest) return sets;
  const std::string prefix = CardFaceBundle("");
  for (const std::string& id : bundles->manifest->BundleIds()) {
    // Searching at position 0 tests only the start: "cardface2" yields 2, and a name whose rest is
    // not a number is passed over.
    const std::string set = id.rfind(prefix, 0) == 0 ? id.substr(prefix.size()) : std::string();
    if (IsCardThemeId(set)) sets.push_back(set);
  }
  return sets;
}

// Gives null unless the bundle is there already (see HoldCardFaces); it neither loads it nor
// touches the current theme.
GameTheme::SpritePtr GameTheme::FacePreview(const std::string& faceSetId) const {
  const std::string bundle = CardFaceBundle(faceSetId);
  if (!sprites || !bundles || !bundles->Has(bundle)) return nullptr;
  const auto list = sprites->GetList(bundle, bundle + ".png");
  // Card ids start at 1 and the list at 0.
  const auto ace = static_cast<std::size_t>(Card::ToId(Suit::SPADES, 1) - 1);
  return list.size() > ace ? list[ace] : nullptr;
}

std::vector<GameTheme::SpritePtr> GameTheme::CardBacks() const {
  if (!sprites || !bundles || !bundles->Has(card_back_bundle)) return {};
  return sprites->GetList(card_back_bundle, std::string(card_back_bundle) + ".png");
}

void GameTheme::HoldCardFaces(const std::string& faceSetId) {
  if (bundles) bundles->LoadBundle(CardFaceBundle(faceSetId));
}

void GameTheme::LetGoCardFaces(const std::string& faceSetId) {
  LetGoBundle(CardFaceBundle(faceSetId));
}

// Takes the new set's bundle before letting the old one go, and a failure returns before the back
// is touched, so the current theme stays whole. Naming the current face set skips the bundle work
// and changes just the back.
bool GameTheme::ChangeCardTheme(const std::string& faceSetId, const std::string& backName) {
  if (!bundles) return false;
  const std::string before = cardThemeId;
  if (faceSetId != before) {
    if (!IsCardThemeId(faceSetId) || !bundles->LoadBundle(CardFaceBundle(faceSetId))) {
      LetGoCardFaces(faceSetId);
      return false;
    }
    // LoadFace reads cardThemeId, so it is set first and put back on failure; the old sprites
    // remain, since a failing LoadFace assigns none.
    cardThemeId = faceSetId;
    if (!LoadFace()) {
      cardThemeId = before;
      LetGoCardFaces(faceSetId);
      return false;
    }
    // The old set goes only now, with the new sprites in place.
    LetGoCardFaces(before);
  }
  // An empty name keeps the current back.
  if (!backName.empty()) cardBack = backName;
  LoadBack();
  return true;
}

void GameTheme::UnloadPictures(const std::string& bundleId) {
  if (sprites) sprites->UnloadBundle(bundleId);
}

// Gives up the current face set, the backs and the catalogue's themes. Unlike LetGoBundle, it
// unloads the pictures without asking whether the bundle remains, and it clears the sprite
// pointers, so GetCard gives null until LoadFace runs again.
void GameTheme::Release() {
  if (!bundles) return;
  Zara::Dev::Ids ids{CardFaceBundle(cardThemeId), card_back_bundle};
  if (catalogue)
    for (const auto& theme : catalogue->themes) ids.push_back(ThemeBundle(theme->id));
  for (const std::string& id : ids) {
    bundles->Release(id);
    UnloadPictures(id);
  }
  cardsSprite = {};
  cardBackSprite = nullptr;
  cardShadow = nullptr;
}

}  // namespace Dev::Klondike

// Builds engine objects from a layout file: a JSON tree of objects with names, rectangles
// and components (canvases, images by bundle and sprite path, texts with an optional
// localization key, buttons, canvas groups, masks, layout groups, scroll views, particle
// systems, lines). The format is described in docs/layout-format.md. Higher layers add
// their own component types by name. A malformed file builds nothing and says why; a bad
// field is logged and takes its documented default. Uses the World to create objects and
// a SpriteRegistry for pictures. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "BoundedJson.h"
#include "IoResult.h"
#include "LayoutFields.h"

namespace Engine {

class GameObject;
class SpriteRegistry;
class Text;
class World;
struct Sprite;

struct LayoutOptions {
  SpriteRegistry* sprites = nullptr;  // null: images keep no sprite
  // Bundle of sprite references without one, when the file names none.
  std::string defaultBundle;
  // Text for a localization key; the text field of the file stays when it gives nothing.
  std::function<std::optional<std::string>(std::string_view key)> localize;
  // Called for every text with a key (to attach what redraws it on a language change).
  std::function<void(Text& text, const std::string& key)> onTextKey;
};

class LayoutLoader {
 public:
  static constexpr int kFormat = 1;
  static constexpr int kMaxDepth = 64;
  // A text nesting deeper than a tree can be built is refused before it is parsed; one level
  // of objects takes two of JSON (an object and its children), trees past kMaxDepth are cut.
  static constexpr Zara::Dev::IO::JsonLimits kJsonLimits{Zara::Dev::IO::kMaxJsonBytes, 512};
  static constexpr int kMaxObjects = 20000;

  // Reads one component entry onto the object (fields through LayoutFields).
  using ComponentReader =
      std::function<void(GameObject& object, LayoutFields& fields, LayoutLoader& loader)>;

  explicit LayoutLoader(World& world, LayoutOptions options = {});

  // Builds the tree under parent (or as a root of the active scene) and returns its root.
  // The tree is built inactive and activated at the end, so Awake sees every field.
  IoResult<GameObject*> Load(std::string_view jsonText, std::string_view fileName,
                             GameObject* parent = nullptr);
  // The same for a layout asset read through a reader (a bundle).
  IoResult<GameObject*> LoadAsset(const std::function<IoResult<Bytes>(std::string_view)>& read,
                                  std::string_view assetPath, GameObject* parent = nullptr);

  void RegisterComponent(std::string type, ComponentReader reader);
  // Warnings of the last Load (bad or unknown fields, missing sprites).
  int warningCount() const { return warnings_; }

  // For component readers.
  const LayoutOptions& options() const { return options_; }
  // "bundle:path" or "path" (in the file's bundle); null with a warning when missing.
  std::shared_ptr<const Sprite> ResolveSprite(LayoutFields& fields, std::string_view key);
  // Run after the whole tree exists: references between objects by path.
  void AfterBuild(std::function<void()> step) { afterBuild_.push_back(std::move(step)); }
  // The object at an "a/b" path below `from`, "." for `from` itself; null (and a warning
  // when the path is not empty) when missing. Meant for AfterBuild steps.
  GameObject* FindRelative(GameObject& from, const std::string& path, std::string_view what);
  void Warn(const std::string& message);

 private:
  using Json = nlohmann::json;
  GameObject* BuildObject(const Json& node, GameObject* parent, const std::string& path, int depth);
  void ReadRect(GameObject& object, const Json& rect, const std::string& where);
  void ReadComponent(GameObject& object, const Json& entry, const std::string& where);
  void RegisterBuiltIns();

  World& world_;
  LayoutOptions options_;
  std::unordered_map<std::string, ComponentReader> readers_;
  std::vector<std::function<void()>> afterBuild_;
  std::string bundle_;
  std::string fileName_;
  int warnings_ = 0;
  int objects_ = 0;
};

}  // namespace Engine

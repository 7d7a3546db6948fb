#include "LayoutLoader.h"

#include "BoundedJson.h"
#include "GameObject.h"
#include "Log.h"
#include "RectTransform.h"
#include "SpriteRegistry.h"
#include "World.h"

namespace Engine {

LayoutLoader::LayoutLoader(World& world, LayoutOptions options)
    : world_(world), options_(std::move(options)) {
  RegisterBuiltIns();
}

void LayoutLoader::RegisterComponent(std::string type, ComponentReader reader) {
  readers_[std::move(type)] = std::move(reader);
}

IoResult<GameObject*> LayoutLoader::LoadAsset(
    const std::function<IoResult<Bytes>(std::string_view)>& read, std::string_view assetPath,
    GameObject* parent) {
  auto bytes = read(assetPath);
  if (!bytes) {
    Log::Error("layout " + std::string(assetPath) + ": " + bytes.Error());
    return IoResult<GameObject*>::Failure(bytes.Error());
  }
  const std::string text(bytes.Value().begin(), bytes.Value().end());
  return Load(text, assetPath, parent);
}

IoResult<GameObject*> LayoutLoader::Load(std::string_view jsonText, std::string_view fileName,
                                         GameObject* parent) {
  warnings_ = 0;
  objects_ = 0;
  afterBuild_.clear();
  fileName_ = std::string(fileName);
  auto fail = [&](const std::string& why) {
    const std::string message = "layout " + fileName_ + ": " + why;
    Log::Error(message);
    return IoResult<GameObject*>::Failure(message);
  };
  std::string error;
  const std::optional<Json> parsed = Zara::Dev::IO::ParseJson<Json>(jsonText, error, kJsonLimits);
  if (!parsed) return fail("the text " + error);
  const Json& doc = *parsed;
  if (!doc.is_object()) return fail("the file must hold a JSON object");
  LayoutFields top(doc, fileName_, warnings_);
  const int format = top.Int("format", kFormat);
  if (format > kFormat || format < 1)
    return fail("format " + std::to_string(format) + " is not supported (this build reads 1)");
  bundle_ = top.String("bundle", options_.defaultBundle);
  const Json* root = top.Get("root");
  if (root == nullptr || !root->is_object()) return fail("\"root\" must be an object");
  top.ReportUnread();

  GameObject* built = BuildObject(*root, parent, "", 0);
  for (auto& step : afterBuild_) step();
  afterBuild_.clear();
  LayoutFields rootFields(*root, fileName_, warnings_);
  built->SetActive(rootFields.Bool("active", true));
  return IoResult<GameObject*>::Success(built);
}

GameObject* LayoutLoader::BuildObject(const Json& node, GameObject* parent,
                                      const std::string& parentPath, int depth) {
  ++objects_;
  std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                         ? node["name"].get<std::string>()
                         : "Object";
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  const std::string where = fileName_ + " " + path;
  GameObject* object = world_.CreateObject(name, parent);
  if (depth == 0) object->SetActive(false);  // built inactive, woken once complete
  if (!node.is_object()) {
    LayoutFields(node, where, warnings_).Warn("an object must be a JSON object; left empty");
    return object;
  }
  LayoutFields fields(node, where, warnings_);
  fields.String("name", "");
  const bool active = fields.Bool("active", true);
  if (depth > 0) object->SetActive(active);
  if (const Json* rect = fields.Get("rect")) ReadRect(*object, *rect, where);
  if (const Json* components = fields.Get("components")) {
    if (components->is_array()) {
      for (const Json& entry : *components) ReadComponent(*object, entry, where);
    } else {
      fields.Warn("components must be a list; ignored");
    }
  }
  if (const Json* children = fields.Get("children")) {
    if (!children->is_array()) {
      fields.Warn("children must be a list; ignored");
    } else if (depth + 1 >= kMaxDepth) {
      fields.Warn("objects nest deeper than " + std::to_string(kMaxDepth) +
                  " levels; the deeper ones are left out");
    } else {
      for (const Json& child : *children) {
        if (objects_ >= kMaxObjects) {
          fields.Warn("more than " + std::to_string(kMaxObjects) +
                      " objects; the rest are left out");
          break;
        }
        BuildObject(child, object, path, depth + 1);
      }
    }
  }
  fields.ReportUnread();
  return object;
}

void LayoutLoader::ReadRect(GameObject& object, const Json& rect, const std::string& where) {
  LayoutFields f(rect, where + " rect", warnings_);
  if (!rect.is_object()) {
    f.Warn("rect must be an object; defaults kept");
    return;
  }
  RectTransform& rt = object.rectTransform();
  if (f.Bool("stretch", false)) {
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
  }
  rt.SetAnchors(f.Vec2("anchorMin", rt.anchorMin(), kLayoutScale),
                f.Vec2("anchorMax", rt.anchorMax(), kLayoutScale));
  rt.SetPivot(f.Vec2("pivot", rt.pivot(), kLayoutScale));
  rt.SetSizeDelta(f.Vec2("size", rt.sizeDelta(), kLayoutExtent));
  rt.SetAnchoredPosition(f.Vec2("position", rt.anchoredPosition(), kLayoutExtent));
  if (f.Has("offsetMin")) rt.SetOffsetMin(f.Vec2("offsetMin", rt.offsetMin(), kLayoutExtent));
  if (f.Has("offsetMax")) rt.SetOffsetMax(f.Vec2("offsetMax", rt.offsetMax(), kLayoutExtent));
  if (f.Has("scale")) {
    const Json* s = f.Get("scale");
    if (s->is_number()) {
      const float k = f.Float("scale", 1.0f, kLayoutScale);
      rt.SetLocalScale({k, k, 1.0f});
    } else {
      const Vector2 k = f.Vec2("scale", {1.0f, 1.0f}, kLayoutScale);
      rt.SetLocalScale({k.x, k.y, 1.0f});
    }
  }
  rt.SetLocalRotationZ(f.Float("rotation", 0.0f));
  f.ReportUnread();
}

void LayoutLoader::ReadComponent(GameObject& object, const Json& entry, const std::string& where) {
  LayoutFields f(entry, where, warnings_);
  const std::string type = entry.is_object() ? f.String("type", "") : "";
  if (type.empty()) {
    f.Warn("a component needs a \"type\"; skipped");
    return;
  }
  auto it = readers_.find(type);
  if (it == readers_.end()) {
    f.Warn("unknown component type \"" + type + "\"; skipped");
    return;
  }
  LayoutFields fields(entry, where + " " + type, warnings_);
  fields.String("type", "");
  it->second(object, fields, *this);
  fields.ReportUnread();
}

std::shared_ptr<const Sprite> LayoutLoader::ResolveSprite(LayoutFields& fields,
                                                          std::string_view key) {
  const std::string ref = fields.String(key, "");
  if (ref.empty()) return nullptr;
  const auto colon = ref.find(':');
  const std::string bundle = colon == std::string::npos ? bundle_ : ref.substr(0, colon);
  const std::string path = colon == std::string::npos ? ref : ref.substr(colon + 1);
  if (options_.sprites == nullptr) return nullptr;
  auto sprite = options_.sprites->Get(bundle, path);
  if (sprite == nullptr)
    fields.Warn("sprite \"" + ref + "\" is not available; drawn as a plain rectangle");
  return sprite;
}

GameObject* LayoutLoader::FindRelative(GameObject& from, const std::string& path,
                                       std::string_view what) {
  if (path.empty()) return nullptr;
  GameObject* found = path == "." ? &from : from.Find(path);
  if (found == nullptr)
    Warn(std::string(what) + " \"" + path + "\" names no object below " + from.name());
  return found;
}

void LayoutLoader::Warn(const std::string& message) {
  ++warnings_;
  Log::Warn("layout " + fileName_ + ": " + message);
}

}  // namespace Engine

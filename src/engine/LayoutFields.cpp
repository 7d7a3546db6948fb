#include "LayoutFields.h"

#include <algorithm>
#include <cmath>

#include "Log.h"

namespace Engine {
namespace {

bool IsFinite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

LayoutFields::LayoutFields(const Json& object, std::string where, int& warnings)
    : object_(object), where_(std::move(where)), warnings_(warnings) {}

void LayoutFields::Warn(const std::string& message) {
  ++warnings_;
  Log::Warn("layout " + where_ + ": " + message);
}

bool LayoutFields::Has(std::string_view key) const {
  return object_.is_object() && object_.contains(key);
}

const LayoutFields::Json* LayoutFields::Get(std::string_view key) {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  read_.emplace_back(key);
  return &*it;
}

double LayoutFields::Clamped(std::string_view key, double value, LayoutRange range) {
  const double clamped = std::clamp(value, range.min, range.max);
  if (clamped != value) {
    Warn(std::string(key) + " " + std::to_string(value) + " lies outside " +
         std::to_string(range.min) + ".." + std::to_string(range.max) + "; clamped");
  }
  return clamped;
}

float LayoutFields::Float(std::string_view key, float fallback, LayoutRange range) {
  const Json* v = Get(key);
  if (v == nullptr) return fallback;
  if (!IsFinite(*v)) {
    Warn(std::string(key) + " must be a number");
    return fallback;
  }
  return static_cast<float>(Clamped(key, v->get<double>(), range));
}

int LayoutFields::Int(std::string_view key, int fallback, LayoutRange range) {
  const Json* v = Get(key);
  if (v == nullptr) return fallback;
  if (!IsFinite(*v)) {
    Warn(std::string(key) + " must be a whole number");
    return fallback;
  }
  return static_cast<int>(Clamped(key, v->get<double>(), range));
}

bool LayoutFields::Bool(std::string_view key, bool fallback) {
  const Json* v = Get(key);
  if (v == nullptr) return fallback;
  if (!v->is_boolean()) {
    Warn(std::string(key) + " must be true or false");
    return fallback;
  }
  return v->get<bool>();
}

std::string LayoutFields::String(std::string_view key, std::string fallback) {
  const Json* v = Get(key);
  if (v == nullptr) return fallback;
  if (!v->is_string()) {
    Warn(std::string(key) + " must be a string");
    return fallback;
  }
  return v->get<std::string>();
}

std::vector<float> LayoutFields::Numbers(std::string_view key, std::size_t count,
                                         std::vector<float> fallback, LayoutRange range) {
  const Json* v = Get(key);
  if (v == nullptr) return fallback;
  if (!v->is_array() || (count != 0 && v->size() != count) ||
      !std::all_of(v->begin(), v->end(), IsFinite)) {
    Warn(std::string(key) + " must be " +
         (count != 0 ? std::to_string(count) + " numbers" : "a list of numbers"));
    return fallback;
  }
  std::vector<float> out;
  for (const auto& n : *v) out.push_back(static_cast<float>(Clamped(key, n.get<double>(), range)));
  return out;
}

Vector2 LayoutFields::Vec2(std::string_view key, Vector2 fallback, LayoutRange range) {
  const auto numbers = Numbers(key, 2, {fallback.x, fallback.y}, range);
  return {numbers[0], numbers[1]};
}

Color LayoutFields::ColorOf(std::string_view key, Color fallback) {
  const Json* v = Get(key);
  if (v == nullptr) return fallback;
  if (v->is_string()) {
    const std::string s = v->get<std::string>();
    std::vector<int> bytes;
    if (s.size() == 7 || s.size() == 9) {
      for (std::size_t i = 1; i + 1 < s.size() + 1 && s[0] == '#'; i += 2) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) break;
        bytes.push_back(hi * 16 + lo);
      }
    }
    if (bytes.size() == 3 || bytes.size() == 4) {
      const float a = bytes.size() == 4 ? static_cast<float>(bytes[3]) / 255.0f : 1.0f;
      return {static_cast<float>(bytes[0]) / 255.0f, static_cast<float>(bytes[1]) / 255.0f,
              static_cast<float>(bytes[2]) / 255.0f, a};
    }
  } else if (v->is_array() && (v->size() == 3 || v->size() == 4) &&
             std::all_of(v->begin(), v->end(), IsFinite)) {
    auto channel = [&](std::size_t i) {
      return std::clamp(static_cast<float>((*v)[i].get<double>()), 0.0f, 1.0f);
    };
    return {channel(0), channel(1), channel(2), v->size() == 4 ? channel(3) : 1.0f};
  }
  Warn(std::string(key) + " must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
  return fallback;
}

void LayoutFields::ReportUnread(std::initializer_list<const char*> alsoKnown) {
  if (!object_.is_object()) return;
  for (const auto& item : object_.items()) {
    const std::string& key = item.key();  // named: clang cannot capture a structured binding
    const bool known =
        std::find(read_.begin(), read_.end(), key) != read_.end() ||
        std::any_of(alsoKnown.begin(), alsoKnown.end(), [&](const char* k) { return key == k; });
    if (!known) Warn("unknown field \"" + key + "\" is ignored");
  }
}

}  // namespace Engine

/*
 * Builds SVG text, sprite descriptions in JSON and blended colours as plain strings, and puts text
 * on disk. A caller fills an SvgDoc, takes its Text and hands that to WriteIfChanged, which leaves
 * a file with equal bytes untouched. The functions share no state, so they can be called in any
 * order.
 */
#include "Svg.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Art {

std::string SvgDoc::Text() const {
  return fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">\n<defs>\n{2}</defs>\n{3}</svg>\n",
      width, height, defs, body);
}

void WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::stringstream old;
      old << in.rdbuf();
      if (old.str() == text) return;
    }
  }
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  // Writing to a sibling and renaming it last keeps the old file in place while the new text is
  // written.
  const auto temp = std::filesystem::path(file.string() + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  std::filesystem::rename(temp, file);
}

std::string SpriteListJson(const std::vector<SpriteRect>& sprites) {
  nlohmann::ordered_json list;
  auto& array = list["sprites"] = nlohmann::ordered_json::array();
  for (const auto& s : sprites) {
    nlohmann::ordered_json item;
    item["name"] = s.name;
    item["rect"] = {s.x, s.y, s.w, s.h};
    if (s.border[0] || s.border[1] || s.border[2] || s.border[3])
      item["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
    array.push_back(std::move(item));
  }
  return list.dump(1) + "\n";
}

std::string BorderJson(int left, int bottom, int right, int top) {
  nlohmann::ordered_json d;
  d["border"] = {left, bottom, right, top};
  return d.dump() + "\n";
}

static int Hex(const std::string& c, int at) { return std::stoi(c.substr(at, 2), nullptr, 16); }

// Both colours must be # plus six hex digits. With t at 0.5, #000000 and #ff8000 give #804000,
// since 127.5 rounds up to 128.
std::string Mix(const std::string& a, const std::string& b, double t) {
  auto channel = [&](int at) {
    const double v = Hex(a, at) * (1 - t) + Hex(b, at) * t;
    return static_cast<int>(std::lround(v));
  };
  return fmt::format("#{:02x}{:02x}{:02x}", channel(1), channel(3), channel(5));
}

}  // namespace Art

/*
 * Lays pictures out in a grid and writes the page as SVG text that links to the PNG files instead
 * of embedding them. WriteSheet first expands folder and wildcard entries into a list of files,
 * then turns a file into one item, or into several when a description beside it lists sprites. The
 * item count fixes the rows and so the page height, after which the cells are written one by one.
 * Sizes come from PngSize, and titles, links and labels go through Escape before they enter the
 * markup.
 */
#include "Sheet.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Svg.h"

namespace Art {
namespace {

struct Item {
  std::string href, label;
  int x = 0, y = 0, w = 0, h = 0;  // region in the picture; w = 0: the whole picture
};

// PNG size from its header, so the sheet needs no image library.
bool PngSize(const std::filesystem::path& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), 24)) return false;
  // Width and height are big-endian 32-bit numbers at offsets 16 and 20, after the 8-byte
  // signature and the first chunk's length and type: bytes 00 00 04 38 give 1080.
  w = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
  h = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
  return true;
}

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

void WriteSheet(const std::filesystem::path& sheet, const std::string& title, int columns, int cell,
                const std::string& background, const std::vector<std::filesystem::path>& pictures) {
  // A folder stands for its PNG pictures, "folder/prefix*" for those whose names start so.
  std::vector<std::filesystem::path> expanded;
  for (const auto& p : pictures) {
    const std::string name = p.filename().string();
    const bool folder = std::filesystem::is_directory(p),
               glob = name.find('*') != std::string::npos;
    if (!folder && !glob) {
      expanded.push_back(p);
      continue;
    }
    const auto dir = folder ? p : p.parent_path();
    // Only the text before the first star counts, so "set/ab*cd" finds the PNG files in set whose
    // names start with ab. A folder uses an empty prefix, which fits any name.
    const std::string prefix = folder ? "" : name.substr(0, name.find('*'));
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::directory_iterator(dir)) {
      const std::string n = item.path().filename().string();
      if (item.path().extension() == ".png" && n.compare(0, prefix.size(), prefix) == 0)
        found.push_back(item.path());
    }
    // A directory is listed in no particular order; sorting gives the cells a stable one, while
    // the caller's entries keep theirs.
    std::sort(found.begin(), found.end());
    expanded.insert(expanded.end(), found.begin(), found.end());
  }
  std::vector<Item> items;
  for (const auto& picture : expanded) {
    const std::string href =
        std::filesystem::relative(picture, sheet.parent_path()).generic_string();
    int w = 0, h = 0;
    if (!PngSize(picture, w, h)) throw std::runtime_error("cannot read " + picture.string());
    std::ifstream description(picture.string() + ".json");
    nlohmann::json d;
    // With exceptions turned off, bad JSON yields a value that is not an object, so the picture is
    // shown whole as if it had no description.
    if (description) d = nlohmann::json::parse(description, nullptr, false);
    if (d.is_object() && d.contains("sprites")) {
      for (const auto& s : d["sprites"])
        items.push_back({href, s["name"].get<std::string>(), s["rect"][0], s["rect"][1],
                         s["rect"][2], s["rect"][3]});
    } else {
      items.push_back({href, picture.stem().string(), 0, 0, w, h});
    }
  }
  const int label = 26, pad = 12, head = 70;
  // Rounds up so that a partly filled last row gets its space: 7 items in 3 columns give (7 + 2) /
  // 3 = 3. The column count must be above zero.
  const int rows = static_cast<int>((items.size() + columns - 1) / columns);
  SvgDoc doc;
  doc.width = columns * (cell + pad) + pad;
  doc.height = head + rows * (cell + label + pad) + pad;
  doc.defs =
      "<pattern id=\"check\" width=\"20\" height=\"20\" patternUnits=\"userSpaceOnUse\"><rect "
      "width=\"20\" height=\"20\" fill=\"#8a949e\"/>"
      "<rect width=\"10\" height=\"10\" fill=\"#a3acb5\"/><rect x=\"10\" y=\"10\" width=\"10\" "
      "height=\"10\" fill=\"#a3acb5\"/></pattern>\n";
  doc.body = fmt::format(
      "<rect width=\"100%\" height=\"100%\" fill=\"{}\"/>\n"
      "<text x=\"{}\" y=\"46\" font-family=\"Noto Sans\" font-weight=\"bold\" font-size=\"32\" "
      "fill=\"#fff\">{}</text>\n",
      background, pad, Escape(title));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    const int cx = pad + static_cast<int>(i % columns) * (cell + pad);
    const int cy = head + static_cast<int>(i / columns) * (cell + label + pad);
    // The cap of 1 keeps small pictures at their own size. A 400 by 200 region in a cell of 200 is
    // scaled by 0.5 and then centred, 50 below the cell's top.
    const double scale =
        std::min(1.0, std::min(static_cast<double>(cell) / it.w, static_cast<double>(cell) / it.h));
    const double w = it.w * scale, h = it.h * scale;
    const double x = cx + (cell - w) / 2, y = cy + (cell - h) / 2;
    doc.body += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"url(#check)\" "
        "opacity=\"0.35\"/>\n",
        cx, cy, cell, cell);
    // The inner viewBox cuts the item's region out of the whole picture, so sprites of one PNG
    // share a link and differ only in the box.
    doc.body += fmt::format(
        "<svg x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" viewBox=\"{} {} {} {}\">"
        "<image xlink:href=\"{}\" x=\"0\" y=\"0\"/></svg>\n",
        x, y, w, h, it.x, it.y, it.w, it.h, Escape(it.href));
    doc.body += fmt::format(
        "<text x=\"{}\" y=\"{}\" text-anchor=\"middle\" font-family=\"Noto Sans\" font-size=\"16\" "
        "fill=\"#e8eef3\">{}</text>\n",
        cx + cell / 2, cy + cell + 19, Escape(it.label));
  }
  WriteIfChanged(sheet, doc.Text());
}

}  // namespace Art

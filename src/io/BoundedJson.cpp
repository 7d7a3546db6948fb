#include "BoundedJson.h"

namespace Zara::Dev::IO {

// One pass over the text, outside strings counting open arrays and objects; a text that
// is not JSON passes here and is refused by the parser.
std::string CheckJsonBounds(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    return "is larger than " + std::to_string(limits.maxBytes) + " bytes";
  }
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limits.maxDepth) {
        return "nests deeper than " + std::to_string(limits.maxDepth) + " levels";
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

}  // namespace Zara::Dev::IO

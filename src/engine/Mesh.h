// Triangles in local space with texture coordinates and vertex colours, for shapes the
// rectangle primitives cannot draw. Plain data; shared read-only through std::shared_ptr.
#pragma once

#include <cstdint>
#include <vector>

#include "Color.h"
#include "Vector2.h"

namespace Engine {

struct Mesh {
  std::vector<Vector2> vertices;
  std::vector<Vector2> uvs;              // empty, or one per vertex
  std::vector<Color> colors;             // empty, or one per vertex
  std::vector<std::uint32_t> triangles;  // three indices per triangle

  // Whole triangles whose indices all name a vertex, with matching side arrays.
  bool IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    if (!uvs.empty() && uvs.size() != vertices.size()) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    for (std::uint32_t index : triangles) {
      if (index >= vertices.size()) return false;
    }
    return true;
  }
};

}  // namespace Engine

// Shrinking pictures: the area filter's means (whole and fractional steps, alpha-weighted
// edges) and the packing of a sheet's regions (no overlap, a clear gap, each region's own
// pixels).
#include <gtest/gtest.h>

#include <string>

#include "engine/ImageResample.h"

namespace {

using Engine::PixelImage;
using Engine::Rect;
using Engine::Rgba8;
namespace Resample = Engine::ImageResample;

std::string Show(Rgba8 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

TEST(ImageResampleTest, ShrinkTakesTheCoverageWeightedMean) {
  const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0};
  struct Case {
    const char* what;
    std::vector<Rgba8> row;  // one row of source pixels
    int width;               // shrunk to this many pixels, one row
    std::vector<Rgba8> expected;
  };
  const Case cases[] = {
      {"halves", {red, red, blue, blue}, 2, {red, blue}},
      {"a mean", {red, blue}, 1, {{128, 0, 128, 255}}},
      // 3 -> 2: the middle pixel is split between both outputs.
      {"fractional step", {red, blue, blue}, 2, {{170, 0, 85, 255}, blue}},
      // A transparent neighbour thins the colour, it does not darken it.
      {"transparent edge", {red, clear}, 1, {{255, 0, 0, 128}}},
      {"all transparent", {clear, clear}, 1, {clear}},
      {"same size", {red, blue}, 2, {red, blue}},
  };
  for (const Case& c : cases) {
    PixelImage source(static_cast<int>(c.row.size()), 1);
    source.pixels = c.row;
    const PixelImage out =
        Resample::Shrink(source, Rect(0, 0, static_cast<float>(source.width), 1), c.width, 1);
    ASSERT_EQ(out.width, c.width) << c.what;
    for (int x = 0; x < c.width; ++x)
      EXPECT_EQ(out.At(x, 0), c.expected[static_cast<std::size_t>(x)])
          << c.what << " at " << x << ": " << Show(out.At(x, 0));
  }
}

TEST(ImageResampleTest, ShrinkReadsOnlyItsRegionAndBothAxes) {
  PixelImage source(8, 8, {0, 255, 0, 255});
  for (int y = 2; y < 6; ++y)
    for (int x = 4; x < 8; ++x) source.Set(x, y, {0, 0, 255, 255});
  const PixelImage out = Resample::Shrink(source, Rect(4, 2, 4, 4), 2, 2);
  ASSERT_EQ(out.height, 2);
  for (const Rgba8 pixel : out.pixels) EXPECT_EQ(pixel, (Rgba8{0, 0, 255, 255})) << Show(pixel);
  EXPECT_TRUE(Resample::Shrink(source, Rect(9, 9, 4, 4), 2, 2).Empty());
}

// A sheet of four differently coloured cells, as a card sheet is laid out.
TEST(ImageResampleTest, ShrinkSheetPacksEachRegionApartAtWholePixels) {
  const Rgba8 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 255}};
  const std::vector<Rect> regions = {Rect(0, 0, 30, 42), Rect(33, 0, 30, 42), Rect(0, 45, 30, 42),
                                     Rect(33, 45, 34, 46)};
  PixelImage source(70, 95, {255, 255, 255, 255});
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const Rect& r = regions[i];
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        source.Set(x, y, colours[i]);
  }
  for (const float scale : {1.0f, 0.5f, 0.37f, 0.1f}) {
    const Resample::PackedSheet sheet = Resample::ShrinkSheet(source, regions, scale);
    ASSERT_EQ(sheet.rects.size(), regions.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
      const Rect& at = sheet.rects[i];
      EXPECT_EQ(at.width, Resample::ScaledExtent(regions[i].width, scale)) << scale;
      EXPECT_EQ(at.height, Resample::ScaledExtent(regions[i].height, scale)) << scale;
      EXPECT_LE(at.x + at.width, sheet.image.width);
      EXPECT_LE(at.y + at.height, sheet.image.height);
      for (std::size_t j = 0; j < i; ++j) {
        const Rect& other = sheet.rects[j];
        const Rect grown(other.x - 2, other.y - 2, other.width + 4, other.height + 4);
        EXPECT_FALSE(grown.Overlaps(at)) << "regions " << j << " and " << i << " at " << scale;
      }
      // Every pixel of a packed region is its own colour: nothing of the sheet around it.
      for (int y = 0; y < static_cast<int>(at.height); ++y)
        for (int x = 0; x < static_cast<int>(at.width); ++x)
          ASSERT_EQ(sheet.image.At(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y),
                    colours[i])
              << "region " << i << " at scale " << scale;
    }
  }
}

}  // namespace

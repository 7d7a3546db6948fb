// Parsing within bounds: nesting and size past the caps are refused before the parser
// runs (a deep file used to overflow the stack), brackets inside strings do not count,
// and the range checks refuse every number that would not fit its field.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BoundedJson.h"
#include "JsonRange.h"

namespace Zara::Dev::IO {
namespace {

// Nested(2) gives "[[]]", so the text is twice as many bytes as it is deep, and a depth of 100000
// makes 200 KB.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJson, RefusesTextsPastTheBoundsAndSaysWhy) {
  struct Case {
    const char* what;
    std::string text;
    JsonLimits limits;
    const char* reason;  // empty: the text parses
  };
  // The 5000 open braces are not valid JSON either, so getting the depth reason for them shows
  // that the depth check answers first. In the escaped quote case the string is still open after
  // \", and a scan that ended it there would count 1000 braces and refuse a valid text.
  const Case cases[] = {
      {"200 KB of nested arrays", Nested(100000), {}, "nests deeper than 128"},
      {"nested objects", std::string(5000, '{'), {}, "nests deeper than 128"},
      {"exactly the depth", Nested(kMaxJsonDepth), {}, ""},
      {"one past the depth", Nested(kMaxJsonDepth + 1), {}, "nests deeper"},
      {"brackets inside a string", "[\"" + std::string(1000, '[') + "\"]", {}, ""},
      {"an escaped quote keeps the string open",
       "[\"\\\"" + std::string(1000, '{') + "\"]",
       {},
       ""},
      {"over the size", "[1, 2, 3]", {4, kMaxJsonDepth}, "larger than 4 bytes"},
      {"truncated", "{\"a\": [1, 2", {}, "not valid JSON"},
      {"empty", "", {}, "not valid JSON"},
      {"bad UTF-8 in a string", "[\"\xff\xfe\"]", {}, "not valid JSON"},
      {"a stray closing bracket", "]]]][1]", {}, "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto json = ParseJson(c.text, error, c.limits);
    // An empty reason would be found in every message, so the texts that must parse need a branch
    // of their own.
    if (*c.reason == '\0') {
      EXPECT_TRUE(json.has_value()) << c.what << ": " << error;
    } else {
      EXPECT_FALSE(json.has_value()) << c.what;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
  }
}

TEST(JsonRange, TakesOnlyWholeNumbersInsideTheRange) {
  using Json = nlohmann::json;
  struct Case {
    const char* text;
    std::optional<int64_t> expected;
  };
  // 4294967297 is 2^32 + 1 and would turn into 1, inside the range, if it were cut to 32 bits
  // before the comparison. Both ends of the range, 0 and 100, are accepted.
  const Case cases[] = {
      {"7", 7},
      {"-1", std::nullopt},
      {"100", 100},
      {"101", std::nullopt},
      {"4294967297", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"3e38", std::nullopt},
      {"7.5", std::nullopt},
      {"\"7\"", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"0", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntegerIn(Json::parse(c.text), 0, 100), c.expected) << c.text;
  }
  EXPECT_EQ(IntegerIn(Json::parse("-9223372036854775808"), INT64_MIN, 0), INT64_MIN);
  // This is one more than INT64_MAX, so the value has to be compared as unsigned: converted to
  // int64_t first, it would wrap to a negative number.
  EXPECT_EQ(IntegerIn(Json::parse("9223372036854775808"), 0, INT64_MAX), std::nullopt);
}

TEST(JsonRange, TakesOnlyFiniteNumbersInsideTheRange) {
  using Json = nlohmann::json;
  EXPECT_EQ(NumberIn(Json::parse("14.5"), 0.0, 100.0), 14.5);
  // A whole number is accepted where a fraction is allowed, but the same digit in quotes is not.
  EXPECT_EQ(NumberIn(Json::parse("3"), 0.0, 100.0), 3.0);
  EXPECT_EQ(NumberIn(Json::parse("3e38"), 0.0, 100.0), std::nullopt);
  EXPECT_EQ(NumberIn(Json::parse("-1e300"), -100.0, 100.0), std::nullopt);
  EXPECT_EQ(NumberIn(Json::parse("\"3\""), 0.0, 100.0), std::nullopt);
  // JSON text cannot spell NaN, so the value is built directly. Every ordered comparison with NaN
  // is false, so a check that only asks "below the low end or above the high end" would let it
  // pass.
  EXPECT_EQ(NumberIn(Json(std::numeric_limits<double>::quiet_NaN()), 0.0, 100.0), std::nullopt);
}

}  // namespace
}  // namespace Zara::Dev::IO

// The command line, parsed by concern: each option lands in its own part, values are
// checked at the edge, and a bad line says which option and what it needs.
#include <gtest/gtest.h>

#include "AppOptions.h"

namespace Dev::Klondike {
namespace {

// Checks command line parsing by feeding word lists to AppOptions::Parse the way main would. This
// helper puts a program name in front, because parsing expects one at index 0, and takes the words
// by value since argv needs writable characters; the pointers stay valid because the list no
// longer changes once they are collected. The tests then compare either the filled options or the
// exact error text.
std::optional<AppOptions> Parse(std::vector<std::string> words, std::string& error) {
  words.insert(words.begin(), "klondike");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(AppOptionsTest, EachOptionLandsInItsConcern) {
  std::string error;
  const auto options =
      Parse({"--offscreen", "--size", "360x640", "--level", "12", "--draw", "3", "--play",
             "tap:1 back", "--report", "--lang", "zh_TW", "--data-dir", "/tmp/x", "--table"},
            error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->screen.backend, Engine::BackendKind::Offscreen);
  EXPECT_EQ(options->screen.width, 360);
  EXPECT_EQ(options->screen.height, 640);
  EXPECT_EQ(options->deal.level, 12);
  EXPECT_EQ(options->deal.draw, DrawMode::Three);
  EXPECT_TRUE(options->deal.table);
  EXPECT_FALSE(options->deal.levelText);
  // The quoted script stays one action here, even with a space inside it.
  EXPECT_EQ(options->script.actions, std::vector<std::string>{"tap:1 back"});
  EXPECT_TRUE(options->script.report);
  EXPECT_EQ(options->language, "zh_TW");
  EXPECT_EQ(options->pathArguments.size(), 2u);
}

// Messages are compared in full, so rewording one means changing its case here. A missing value
// and an unreadable one give the same text, as the two --frames cases show, and 100x100 is well
// formed but below the lower limit of 200.
TEST(AppOptionsTest, BadLinesSayWhichOptionAndWhatItNeeds) {
  struct Case {
    std::vector<std::string> words;
    const char* error;
  };
  const Case cases[] = {
      {{"--frames", "zero"}, "--frames needs a number of frames 1..1000000"},
      {{"--frames"}, "--frames needs a number of frames 1..1000000"},
      {{"--size", "100x100"}, "--size needs WIDTHxHEIGHT, each 200..8192"},
      {{"--draw", "2"}, "--draw needs 1 or 3"},
      {{"--level", "-1"}, "--level needs a level id 0..1000000"},
      {{"--lang", "de;rm"}, "--lang needs a language code such as de, zh_TW"},
      {{"--script", "/no/such/file"},
       "cannot read the script: /no/such/file cannot be opened: No such file or directory"},
      {{"--fly"}, "unknown option --fly"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.words, error)) << c.words[0];
    EXPECT_EQ(error, c.error);
  }
}

TEST(AppOptionsTest, HelpIsNoError) {
  // Starts with text in it to prove that Parse clears the error: an empty result with an empty
  // error is how help differs from a bad line.
  std::string error = "left over";
  EXPECT_FALSE(Parse({"--help"}, error));
  EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace Dev::Klondike

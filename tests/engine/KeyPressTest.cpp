// Key names as scripts write them: each named key and its modifiers read back as written,
// anything else is refused rather than guessed.
#include <gtest/gtest.h>

#include "engine/KeyPress.h"

namespace Engine {
namespace {

TEST(KeyPressTest, NamesReadBackAsWritten) {
  struct Case {
    const char* name;
    Key key;
    char letter;
    bool ctrl, shift;
  };
  for (const Case c :
       {Case{"left", Key::Left, 0, false, false}, Case{"down", Key::Down, 0, false, false},
        Case{"enter", Key::Enter, 0, false, false}, Case{"space", Key::Space, 0, false, false},
        Case{"shift+tab", Key::Tab, 0, false, true}, Case{"ctrl+z", Key::Letter, 'z', true, false},
        Case{"ctrl+shift+h", Key::Letter, 'h', true, true},
        Case{"a", Key::Letter, 'a', false, false}}) {
    const auto press = KeyPress::Parse(c.name);
    ASSERT_TRUE(press) << c.name;
    EXPECT_EQ(press->key, c.key) << c.name;
    EXPECT_EQ(press->letter, c.letter) << c.name;
    EXPECT_EQ(press->ctrl, c.ctrl) << c.name;
    EXPECT_EQ(press->shift, c.shift) << c.name;
    EXPECT_EQ(press->Name(), c.name);
  }
}

TEST(KeyPressTest, UnknownNamesAreRefused) {
  for (const char* name : {"", "ctrl+", "Left", "escape", "zz", "Z", "1", "ctrl+left+"})
    EXPECT_FALSE(KeyPress::Parse(name)) << name;
}

}  // namespace
}  // namespace Engine

// Libraries loaded when first used: a present one gives its functions, a missing library
// or function is a logged failure, never a crash, and a name is opened only once.
#include "engine/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace {

using Engine::SharedLibrary;

class SharedLibraryTest : public ::testing::Test {
 protected:
  SharedLibraryTest() {
    Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view) {
      if (level == Engine::Log::Level::Error) ++errors;
    });
  }
  ~SharedLibraryTest() override { Engine::Log::SetSink(nullptr); }
  int errors = 0;
};

TEST_F(SharedLibraryTest, APresentLibraryGivesItsFunctions) {
  const SharedLibrary* maths = SharedLibrary::Open("libm.so.6");
  ASSERT_NE(maths, nullptr);
  EXPECT_EQ(SharedLibrary::Open("libm.so.6"), maths) << "opened once per name";
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(maths->Find(cosine, "cos"));
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(errors, 0);
}

TEST_F(SharedLibraryTest, MissingLibrariesAndFunctionsAreLoggedFailures) {
  EXPECT_EQ(SharedLibrary::Open("libno-such-library.so.9"), nullptr);
  EXPECT_EQ(SharedLibrary::Open("libno-such-library.so.9"), nullptr);
  EXPECT_EQ(errors, 1) << "a failed name is not tried again";
  const SharedLibrary* maths = SharedLibrary::Open("libm.so.6");
  ASSERT_NE(maths, nullptr);
  void (*missing)() = reinterpret_cast<void (*)()>(1);
  EXPECT_FALSE(maths->Find(missing, "no_such_function_here"));
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(errors, 2);
}

}  // namespace

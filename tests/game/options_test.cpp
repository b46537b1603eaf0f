/*
 * Runs the command-line parser on short argument lists and checks the options it fills in and its
 * exit code: negative for accepted arguments, 0 for help, positive with some output for a bad one.
 */
#include "game/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// The parser takes its arguments in main's form, so index 0 must hold a program name.
ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "kolvesh3d");
  return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(OptionsTest, Fix1IsAWholeArgumentInAnyCase) {
  EXPECT_TRUE(Parse({"fix1"}).options.fix1);
  EXPECT_TRUE(Parse({"FiX1", "other"}).options.fix1);
  EXPECT_FALSE(Parse({"fix12"}).options.fix1);
  EXPECT_FALSE(Parse({"xfix1"}).options.fix1);
}

TEST(OptionsTest, ValuesAndErrors) {
  ParseResult r = Parse({"--seed", "7", "--size", "1280x720", "--frames", "3", "--headless"});
  // Stops the test on a refused line, before seed and frames are dereferenced below.
  ASSERT_LT(r.exitCode, 0);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
  EXPECT_EQ(*r.options.frames, 3);
  EXPECT_TRUE(r.options.headless);
  for (auto bad : {std::vector<const char*>{"--size", "12x"},
                   {"--size", "0x480"},
                   {"--frames", "-1"},
                   {"--seed", "x"},
                   {"--nonsense"}}) {
    ParseResult b = Parse(bad);
    EXPECT_GT(b.exitCode, 0) << bad[0];
    EXPECT_FALSE(b.output.empty());
  }
  EXPECT_EQ(Parse({"--help"}).exitCode, 0);
}

}  // namespace
}  // namespace kv

// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Key names: every name the window can give a key is one, so that any
// recorded key replays; a name no key has is not.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/platform_keys.h"

namespace kv {
namespace {

TEST(KeyNames, EveryNameTheWindowGivesAndNoOther) {
  // The window names a key by its keycode: a scancode's for keys without a
  // character, else the character's.
  int names = 0;
  auto expectKnown = [&](SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    if (name.empty()) return;  // a key without a name is never recorded
    ++names;
    EXPECT_TRUE(IsKeyName(name)) << name << " (keycode " << code << ")";
  };
  for (int s = SDL_SCANCODE_UNKNOWN; s < SDL_NUM_SCANCODES; ++s)
    expectKnown(SDL_SCANCODE_TO_KEYCODE(s));
  for (SDL_Keycode c = 1; c < 0x110000; ++c)
    if (c < 0xD800 || c > 0xDFFF) expectKnown(c);
  EXPECT_GT(names, 1000);

  for (std::string name : {"", "NoSuchKey", "Pasue", "F\x01", "Keypad", "F1 ",
                           "\xF0"
                           "abc",
                           "\xC3X"})
    EXPECT_FALSE(IsKeyName(name)) << testing::PrintToString(name);
  EXPECT_FALSE(
      IsKeyName(std::string("F\0"
                            "2",
                            3)));  // SDL would read "F"
  EXPECT_FALSE(IsKeyName(std::string("F1\0", 3)));
}

}  // namespace
}  // namespace kv

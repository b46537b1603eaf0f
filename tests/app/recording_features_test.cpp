// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A replay plays with what its recording's build had, and nothing later.
#include "app/recording_features.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Runs each row of a format table through RecordingFeatures::For and compares the flags: a flag
// once on stays on in later formats, as with viewAids from 2 and menu from 8, while 5 and 7 switch
// on none of the five.
TEST(RecordingFeatures, EachFormatHasWhatCameBeforeIt) {
  struct Case {
    std::optional<int> format;
    bool viewAids, languageKey, opponentKey, keyboardPlay, menu;
  };
  const Case cases[] = {
      {std::nullopt, true, true, true, true, true},  // no replay: everything
      {0, false, false, false, false, false},
      {1, false, false, false, false, false},
      {2, true, false, false, false, false},
      {3, true, true, false, false, false},
      {4, true, true, true, false, false},
      {5, true, true, true, false, false},
      {6, true, true, true, true, false},
      {7, true, true, true, true, false},
      {8, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    RecordingFeatures f = RecordingFeatures::For(c.format, false);
    // The row without a format prints as -1, which no other row uses, so a failure still names its
    // row.
    EXPECT_EQ(f.viewAids, c.viewAids) << c.format.value_or(-1);
    EXPECT_EQ(f.languageKey, c.languageKey) << c.format.value_or(-1);
    EXPECT_EQ(f.opponentKey, c.opponentKey) << c.format.value_or(-1);
    EXPECT_EQ(f.keyboardPlay, c.keyboardPlay) << c.format.value_or(-1);
    EXPECT_EQ(f.menu, c.menu) << c.format.value_or(-1);
    // Off even in the row without a format, because the second argument is false; the last check
    // changes only that argument.
    EXPECT_FALSE(f.networkKey);
  }
  EXPECT_TRUE(RecordingFeatures::For(std::nullopt, true).networkKey);
}

}  // namespace
}  // namespace kv

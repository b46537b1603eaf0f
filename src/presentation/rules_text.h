// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The rules told to a newcomer, as pages of short lines. The texts are
// English, marked for the catalogue; whoever shows them translates each with
// ShownText, so a page follows the language switched while it is open.
#include <vector>

namespace kv {

struct RulesPage {
  const char* title;
  std::vector<const char*> lines;  // an empty line is a gap
};

// Every line, in every language, fits these bounds: the pages are shown at
// 640x480 in the glyph font.
inline constexpr int kRulesLineWidth = 34, kRulesPageLines = 12;

const std::vector<RulesPage>& RulesPages();

}  // namespace kv

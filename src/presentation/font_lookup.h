// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Finding font files through fontconfig without letting its substitutions
// decide what the pictures look like: a face is used only when it really is
// the family asked for. Aliases, the desktop's preferences and whatever fonts
// happen to be installed change fontconfig's best match, so two machines
// painting "Arial" would otherwise get different pictures. Pure fontconfig (no
// cairo): the asset builder (tools/) compiles this file too.
#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <string>

namespace kv {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternFree>;

struct FontFile {
  std::string path;
  int index = 0;  // face within the file
};

// What a face must be besides its family; the values are fontconfig's
// (FC_WEIGHT_*, FC_WIDTH_*, FC_SLANT_*).
struct FaceStyle {
  int weight = FC_WEIGHT_REGULAR;
  int width = FC_WIDTH_NORMAL;
  int slant = FC_SLANT_ROMAN;
};

// The face fontconfig picks for `family` when one of the picked face's family
// names is `family` itself (compared as fontconfig compares them, ignoring
// case and blanks); nothing when fontconfig substitutes another family.
// `config` null means fontconfig's current configuration.
std::optional<FontFile> MatchOnlyIfFamily(const char* family, FcConfig* config = nullptr);

// The installed face of exactly this family and style, found by listing the
// fonts (no aliases or substitutions take part); of several equal faces the one
// whose path sorts first. Nothing when there is none.
std::optional<FontFile> FindExactFace(const char* family, FaceStyle style = {},
                                      FcConfig* config = nullptr);

// The face the game paints its labels with when the named family is not
// installed: DejaVu Sans (Book) from the Debian package fonts-dejavu-core.
inline constexpr const char* kFallbackFamily = "DejaVu Sans";
inline constexpr const char* kFallbackPackage = "fonts-dejavu-core";

}  // namespace kv

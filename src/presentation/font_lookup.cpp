// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
// SPDX-License-Identifier: GPL-2.0-or-later
#include "presentation/font_lookup.h"

#include <cctype>
#include <memory>
#include <string_view>

namespace kv {
namespace {

// Turns a family name into a font file and face index in two ways: one lets fontconfig pick its
// best match and then rejects it if the family differs, the other lists the fonts and filters them
// itself. Both start from a pattern holding the family, check candidates with HasFamily and read
// the result through FileOf. The smart pointers release the fontconfig objects on each early
// return.
struct FontSetFree {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetFree {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};

const FcChar8* Text(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

// Family names compare as fontconfig compares them: case and blanks aside.
bool SameFamily(std::string_view a, std::string_view b) {
  const auto squeezed = [](std::string_view s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  return squeezed(a) == squeezed(b);
}

// A font may carry several family names, so each index is tried until fontconfig has no more to
// give.
bool HasFamily(FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (SameFamily(reinterpret_cast<const char*>(name), family)) return true;
  return false;
}

std::optional<FontFile> FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  // The string belongs to the pattern; copying it into the path lets the result outlive the
  // pattern. The index stays 0 if the pattern has none.
  FontFile out{reinterpret_cast<const char*>(file), 0};
  FcPatternGetInteger(font, FC_INDEX, 0, &out.index);
  return out;
}

int IntegerOf(FcPattern* font, const char* object, int otherwise) {
  int value = otherwise;
  FcPatternGetInteger(font, object, 0, &value);
  return value;
}

}  // namespace

std::optional<FontFile> MatchOnlyIfFamily(const char* family, FcConfig* config) {
  PatternPtr wanted(FcPatternCreate());
  if (!wanted) return std::nullopt;
  FcPatternAddString(wanted.get(), FC_FAMILY, Text(family));
  // The configuration's rules come first, then the defaults for what is still unset; FcFontMatch
  // expects both to have been applied.
  if (!FcConfigSubstitute(config, wanted.get(), FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, wanted.get(), &result));
  if (!match || !HasFamily(match.get(), family)) return std::nullopt;
  return FileOf(match.get());
}

std::optional<FontFile> FindExactFace(const char* family, FaceStyle style, FcConfig* config) {
  PatternPtr wanted(FcPatternCreate());
  if (!wanted) return std::nullopt;
  FcPatternAddString(wanted.get(), FC_FAMILY, Text(family));
  std::unique_ptr<FcObjectSet, ObjectSetFree> objects(
      FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_WIDTH, FC_SLANT, nullptr));
  std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(config, wanted.get(), objects.get()));
  std::optional<FontFile> best;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    // A missing weight or slant reads as -1 and so matches no named style, while a missing width
    // counts as normal.
    if (!HasFamily(font, family) || IntegerOf(font, FC_WEIGHT, -1) != style.weight ||
        IntegerOf(font, FC_WIDTH, FC_WIDTH_NORMAL) != style.width ||
        IntegerOf(font, FC_SLANT, -1) != style.slant)
      continue;
    const auto file = FileOf(font);
    // Ordering by path, then by index, keeps the choice independent of the order fontconfig lists
    // fonts in.
    if (file && (!best || file->path < best->path ||
                 (file->path == best->path && file->index < best->index)))
      best = file;
  }
  return best;
}

}  // namespace kv

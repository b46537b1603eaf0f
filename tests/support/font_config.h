// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A fontconfig configuration of a test's own, current for the whole process
// while it lives: the installed DejaVu fonts (the only ones the project
// depends on) plus whatever aliases or rules the test adds. The one it
// replaced comes back when it goes.
#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/temp_folder.h"

namespace kv::test {

inline constexpr const char* kDejaVuFontDir = "/usr/share/fonts/truetype/dejavu";

class ScopedFontConfig {
 public:
  explicit ScopedFontConfig(const std::string& extraXml) : saved_(FcConfigReference(nullptr)) {
    const std::string xml = std::string("<?xml version=\"1.0\"?><fontconfig><dir>") +
                            kDejaVuFontDir + "</dir><cachedir>" + cacheDir_.path().string() +
                            "</cachedir>" + extraXml + "</fontconfig>";
    FcConfig* config = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()),
                                        FcTrue) ||
        !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
      FcConfigDestroy(config);
      throw std::runtime_error("fontconfig refused the test's configuration");
    }
    FcConfigDestroy(config);  // the current configuration keeps its own reference
  }
  ~ScopedFontConfig() {
    FcConfigSetCurrent(saved_);
    FcConfigDestroy(saved_);
  }
  ScopedFontConfig(const ScopedFontConfig&) = delete;
  ScopedFontConfig& operator=(const ScopedFontConfig&) = delete;

  // The file name of fontconfig's best match for a fontconfig name.
  static std::string MatchedFile(const char* name) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcChar8* file = nullptr;
    std::string out;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      out = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(wanted);
    return std::filesystem::path(out).filename().string();
  }

 private:
  FcConfig* saved_;
  TempFolder cacheDir_{"kv-fonts"};
};

// An alias that makes fontconfig answer `family` with `decoy`.
inline std::string DecoyAlias(const std::string& family, const std::string& decoy) {
  return "<alias binding=\"same\"><family>" + family + "</family><prefer><family>" + decoy +
         "</family></prefer></alias>";
}

}  // namespace kv::test

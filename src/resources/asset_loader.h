// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Every asset by its plain file name: from the password-protected archive
// "Files.zip" when it holds the entry, else from a loose file of that name.
// Both live in one directory (the game's current directory). Nothing is ever
// written; the archive is opened read-only on the first request that finds it.
//
// An archive that fails to open is reported once and then counts as absent
// for the rest of the loader's life: a damaged file will not mend itself, and
// retrying would repeat the same message for every asset.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/memory_stream.h"
#include "resources/picture.h"
#include "resources/zip_mend.h"

namespace kv {

class AssetLoader {
 public:
  static constexpr std::string_view ArchiveName = "Files.zip";
  // Entries (and loose files) beyond this are refused as absent: no asset of
  // the game is near it, and declared sizes in a damaged archive can be huge.
  static constexpr uint64_t kMaxAssetBytes = uint64_t{64} << 20;

  // Opens nothing: a missing or damaged archive never stops the construction.
  // `beep` sounds when an archive picture has an extension we don't decode.
  AssetLoader(std::string password, std::function<void()> beep,
             std::filesystem::path directory = ".");
  ~AssetLoader();
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  // The asset's complete bytes, positioned at 0; nullptr when neither the
  // archive nor a loose file supplies it.
  std::unique_ptr<MemoryStream> LoadStream(const std::string& name);

  // True when a picture was loaded; otherwise `picture` is left as it was.
  // An archive entry is decoded by its extension (bmp, tga, jpg only); a loose
  // file by the general picture reader.
  bool LoadPicture(const std::string& name, Picture& picture);

  // The material library's missing-texture handler: supplies "cue.jpg" (any
  // ASCII letter case) into `picture` and clears `isGenerateAssert`. True when
  // it supplied the picture; when it cannot, both are left untouched so the
  // library reports the missing texture itself.
  bool LoadMissingTexture(const std::string& textureFileName, Picture* picture,
                            bool& isGenerateAssert);

  // Where assets are looked for, for a message about missing ones: the
  // archive and the folder of loose files, each with why it gave nothing
  // when it could not be used.
  std::string Whereabouts();

 private:
  zip* Archive();
  std::optional<std::vector<uint8_t>> FindEntry(const std::string& name);
  std::optional<std::vector<uint8_t>> ReadLooseFile(const std::string& name);
  bool DecodeArchivePicture(const std::string& name, const std::vector<uint8_t>& bytes,
                            Picture& picture);

  std::string password_;
  std::function<void()> beep_;
  std::filesystem::path directory_;
  ZipHandle archive_;
  uint64_t archiveBytes_ = 0;  // size of the opened archive file
  bool archiveFailed_ = false;
  std::string archiveError_;  // why it failed to open
};

}  // namespace kv

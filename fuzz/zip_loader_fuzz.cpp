// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target: each input is a whole "Files.zip" handed to a fresh
// loader, which asks it for the game's kinds of assets. No loose files exist,
// so every request ends in the archive and, for pictures, in the decoders.
//
// Each run writes the archive to a file, and AES entries spend most of their
// time in the key derivation's allocations; long runs go several times faster
// with TMPDIR=/dev/shm and ASAN_OPTIONS=malloc_context_size=0.
//
// Built with -DKV_ZIP_FUZZ_SEEDS instead, this file is the seed generator:
//   ./zip_loader_seeds fuzz/corpus/zip_loader
#include <stdlib.h>  // mkdtemp

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "resources/archive_password.h"
#include "resources/asset_loader.h"

namespace {

namespace fs = std::filesystem;

// One name per decoder and one plain stream; the seeds hold entries of these.
constexpr const char* kPictures[] = {"moon.bmp", "maple_multi.tga", "cue.jpg", "icon.png"};
constexpr const char* kStream = "Yale_BSC.stars";

}  // namespace

#ifndef KV_ZIP_FUZZ_SEEDS

namespace {

// The asset directory of this process, removed when the run ends normally
// (left behind after a crash, with the input that caused it).
struct FuzzDirectory {
  fs::path path;
  FuzzDirectory() {
    std::string pattern = (fs::temp_directory_path() / "kv_zip_fuzz_XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~FuzzDirectory() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzDirectory fuzzDirectory;
  const fs::path& directory = fuzzDirectory.path;
  std::ofstream(directory / kv::AssetLoader::ArchiveName, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  kv::AssetLoader loader(
      kv::DefaultArchivePassword(), [] {}, directory);
  for (const char* name : kPictures) {
    kv::Picture picture;
    if (loader.LoadPicture(name, picture) &&
        picture.pixels.size() != size_t(picture.width) * size_t(picture.height) * 4)
      std::abort();  // a picture must hold exactly its pixels
  }
  if (std::unique_ptr<kv::MemoryStream> stream = loader.LoadStream(kStream))
    if (stream->Position() != 0) std::abort();
  return 0;
}

#else  // the seed generator

#include <stb/stb_image_write.h>
#include <zip.h>

#include <cstdio>
#include <vector>

namespace {

constexpr size_t kEveryEntry = SIZE_MAX;

struct Seed {
  const char* file;
  zip_uint16_t encryption;  // of the first `encrypted` entries
  size_t encrypted;
  zip_int32_t compression;
  const char* folder;  // "" or "name/"
};

std::string Encode(const std::string& name) {
  constexpr int kSide = 8;
  std::vector<uint8_t> rgba;
  for (int i = 0; i < kSide * kSide; ++i)
    rgba.insert(rgba.end(), {uint8_t(i * 4), uint8_t(255 - i), uint8_t(i * 7), uint8_t(i * 3)});
  std::string out;
  auto append = [](void* c, void* d, int n) {
    static_cast<std::string*>(c)->append(static_cast<char*>(d), size_t(n));
  };
  const std::string ext = kv::LowerExtension(name);
  if (ext == "bmp") stbi_write_bmp_to_func(append, &out, kSide, kSide, 3, rgba.data());
  if (ext == "tga") stbi_write_tga_to_func(append, &out, kSide, kSide, 4, rgba.data());
  if (ext == "jpg") stbi_write_jpg_to_func(append, &out, kSide, kSide, 4, rgba.data(), 50);
  if (ext == "png") stbi_write_png_to_func(append, &out, kSide, kSide, 4, rgba.data(), kSide * 4);
  return out;
}

bool Write(const fs::path& path, const Seed& seed) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!za) return false;
  std::vector<std::string> names(std::begin(kPictures), std::end(kPictures));
  names.push_back(kStream);
  std::vector<std::string> contents;
  contents.reserve(names.size());
  if (*seed.folder) zip_dir_add(za, seed.folder, 0);
  for (const std::string& name : names) {
    contents.push_back(name == kStream ? "1 0.0 0.0 5.0\n2 1.5 -0.5 3.2\n" : Encode(name));
    zip_source_t* src = zip_source_buffer(za, contents.back().data(), contents.back().size(), 0);
    const zip_int64_t i = zip_file_add(za, (seed.folder + name).c_str(), src, 0);
    if (i < 0) return false;
    zip_set_file_compression(za, zip_uint64_t(i), seed.compression, 0);
    if (seed.encryption != ZIP_EM_NONE && contents.size() <= seed.encrypted)
      zip_file_set_encryption(za, zip_uint64_t(i), seed.encryption,
                              kv::DefaultArchivePassword().c_str());
  }
  return zip_close(za) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIRECTORY\n", argv[0]);
    return 2;
  }
  const Seed seeds[] = {
      {"stored", ZIP_EM_NONE, 0, ZIP_CM_STORE, ""},
      {"deflate_in_folder", ZIP_EM_NONE, 0, ZIP_CM_DEFLATE, "pics/"},
      {"bzip2", ZIP_EM_NONE, 0, ZIP_CM_BZIP2, ""},
      // One AES entry only: each costs a slow key derivation per run, and its
      // content never reaches a decoder once mutated (the MAC fails).
      {"aes256_deflate", ZIP_EM_AES_256, 1, ZIP_CM_DEFLATE, ""},
      {"pkware_stored", ZIP_EM_TRAD_PKWARE, kEveryEntry, ZIP_CM_STORE, "a/"},
  };
  fs::create_directories(argv[1]);
  for (const Seed& seed : seeds)
    if (!Write(fs::path(argv[1]) / (std::string(seed.file) + ".zip"), seed)) {
      std::fprintf(stderr, "could not write seed %s\n", seed.file);
      return 1;
    }
  return 0;
}

#endif

// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/screenshot.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "render/gl.h"

namespace kv {

namespace {

// Saves the back buffer as a PNG in stages: read the pixels, turn the rows over, encode into
// memory, then write the file. Any stage that fails makes the result false. Because the file is
// opened only after encoding has succeeded, a failed read or encode leaves an existing file
// untouched.
constexpr int kChannels = 3;

// Callback for stb's PNG encoder; context is the byte vector that WriteBackBufferPng passes in.
void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<const uint8_t*>(data);
  static_cast<std::vector<uint8_t>*>(context)->insert(
      static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
}

// stb's own file writer ignores failed writes; every step is checked here.
bool WriteFile(const std::string& path, const unsigned char* data, size_t size) {
  // Cleared so that an old error isn't reported as the reason for this one.
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0 && !std::ferror(f);
  int why = errno;
  // fclose runs whenever the file was opened, even after a failed write; its own error counts only
  // if nothing failed earlier.
  if (f && std::fclose(f) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (!ok)
    std::fprintf(stderr, "kolvesh3d: cannot write %s: %s\n", path.c_str(),
                 why ? std::strerror(why) : "write error");
  return ok;
}

}  // namespace

bool WriteBackBufferPng(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  size_t rowBytes = static_cast<size_t>(width) * kChannels;
  std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
  CheckGLErrors("before screenshot");  // so an earlier fault isn't blamed on the read
  glReadBuffer(GL_BACK);
  // Rows are packed without padding to match rowBytes. At width 5 a row is 15 bytes, which the
  // default alignment of 4 would stretch to 16, overrunning the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  if (!CheckGLErrors("screenshot")) return false;
  // GL's rows run bottom up, a PNG's top down.
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(
        pixels.begin() + static_cast<ptrdiff_t>(rowBytes * static_cast<size_t>(y)), rowBytes,
        flipped.begin() + static_cast<ptrdiff_t>(rowBytes * static_cast<size_t>(height - 1 - y)));
  std::vector<uint8_t> png;
  return stbi_write_png_to_func(Append, &png, width, height, kChannels, flipped.data(),
                                static_cast<int>(rowBytes)) != 0 &&
         WriteFile(path, png.data(), png.size());
}

}  // namespace kv

// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "picture_encode.h"

// jpeglib.h uses FILE without declaring it.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <stb/stb_image_write.h>

#include <csetjmp>
#include <memory>
#include <stdexcept>
#include <string>

namespace kv::assets {

namespace {

constexpr size_t kJpegChunk = 16384;

// libjpeg reports errors by calling error_exit, which must not return; we
// jump back to the encoder and turn it into an exception there, outside C code.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

// Destination that appends to a vector instead of a malloc'ed buffer.
struct VectorDest {
  jpeg_destination_mgr mgr;
  std::vector<uint8_t>* out;
  uint8_t chunk[kJpegChunk];
};

void InitDest(j_compress_ptr c) {
  auto* d = reinterpret_cast<VectorDest*>(c->dest);
  d->mgr.next_output_byte = d->chunk;
  d->mgr.free_in_buffer = kJpegChunk;
}

boolean EmptyDest(j_compress_ptr c) {
  auto* d = reinterpret_cast<VectorDest*>(c->dest);
  d->out->insert(d->out->end(), d->chunk, d->chunk + kJpegChunk);
  InitDest(c);
  return TRUE;
}

void TermDest(j_compress_ptr c) {
  auto* d = reinterpret_cast<VectorDest*>(c->dest);
  d->out->insert(d->out->end(), d->chunk, d->chunk + (kJpegChunk - d->mgr.free_in_buffer));
}

// Kept free of objects with destructors, since longjmp skips them.
bool CompressJpeg(const Image& rgb, int quality, VectorDest& dest, JpegError& err) {
  jpeg_compress_struct c{};
  c.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  dest.mgr.init_destination = InitDest;
  dest.mgr.empty_output_buffer = EmptyDest;
  dest.mgr.term_destination = TermDest;
  c.dest = &dest.mgr;
  c.image_width = static_cast<JDIMENSION>(rgb.width());
  c.image_height = static_cast<JDIMENSION>(rgb.height());
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  c.dct_method = JDCT_ISLOW;  // the exact integer DCT: same bytes on every machine
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  const size_t stride = static_cast<size_t>(rgb.width()) * 3;
  while (c.next_scanline < c.image_height) {
    // libjpeg's API is not const-correct; it only reads the row.
    JSAMPROW row = const_cast<JSAMPLE*>(rgb.pixels().data() + c.next_scanline * stride);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

void PutLe16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Image& rgb, int quality) {
  if (rgb.channels() != 3) throw std::invalid_argument("EncodeJpeg needs an RGB image");
  std::vector<uint8_t> out;
  auto dest = std::make_unique<VectorDest>();
  dest->out = &out;
  auto err = std::make_unique<JpegError>();
  if (!CompressJpeg(rgb, quality, *dest, *err))
    throw std::runtime_error(std::string("JPEG encoding failed: ") + err->message);
  return out;
}

std::vector<uint8_t> EncodeBmp24(const Image& rgb) {
  if (rgb.channels() != 3) throw std::invalid_argument("EncodeBmp24 needs an RGB image");
  std::vector<uint8_t> out;
  if (!stbi_write_bmp_to_func(AppendBytes, &out, rgb.width(), rgb.height(), 3, rgb.pixels().data()))
    throw std::runtime_error("BMP encoding failed");
  return out;
}

std::vector<uint8_t> EncodeTga32(const Image& rgba) {
  if (rgba.channels() != 4) throw std::invalid_argument("EncodeTga32 needs an RGBA image");
  // Written by hand: stb's writer takes its RLE switch from a global.
  constexpr uint8_t kTrueColor = 2, kAlphaBits = 8, kBitsPerPixel = 32;
  std::vector<uint8_t> out = {0, 0, kTrueColor, 0, 0, 0, 0, 0};
  PutLe16(out, 0);  // x origin
  PutLe16(out, 0);  // y origin
  PutLe16(out, rgba.width());
  PutLe16(out, rgba.height());
  out.push_back(kBitsPerPixel);
  out.push_back(kAlphaBits);  // descriptor: bottom-left origin
  out.reserve(out.size() + rgba.pixels().size());
  for (int y = rgba.height() - 1; y >= 0; --y) {
    for (int x = 0; x < rgba.width(); ++x) {
      const uint8_t* p = rgba.At(x, y);
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  return out;
}

}  // namespace kv::assets

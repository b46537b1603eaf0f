// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "resources/picture.h"

#include <gtest/gtest.h>
// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
namespace {

using Bytes = std::vector<uint8_t>;
using Rgba = std::array<uint8_t, 4>;

// Four 16x16 quadrants, so corners tell a flipped or mirrored picture and
// JPEG's blocks stay one colour each.
constexpr int kSide = 32;
// The alphas differ on purpose: 128 and 0 show whether a decoder keeps alpha, and the colour under
// alpha 0 must come back as it is, not multiplied away.
constexpr Rgba kTopLeft{200, 30, 40, 255}, kTopRight{30, 190, 60, 128}, kBottomLeft{40, 50, 210, 0},
    kBottomRight{240, 240, 240, 255};

// Rows run from the top with no padding. channels may be 3 or 4, and 3 leaves the alpha byte out.
Bytes Quadrants(int channels) {
  Bytes out;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const Rgba& c = y < kSide / 2 ? (x < kSide / 2 ? kTopLeft : kTopRight)
                                    : (x < kSide / 2 ? kBottomLeft : kBottomRight);
      out.insert(out.end(), c.begin(), c.begin() + channels);
    }
  return out;
}

// The stb writers hand over a file in pieces, so this adds to the end instead of replacing what is
// there. context must point to a Bytes.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// With 3 channels a row is 96 bytes, already a multiple of four, so this picture does not exercise
// BMP's row padding.
Bytes Bmp(int channels) {
  Bytes out;
  stbi_write_bmp_to_func(Append, &out, kSide, kSide, channels, Quadrants(channels).data());
  return out;
}
Bytes Tga(bool rle) {
  Bytes out;
  // This is a global setting of stb_image_write, so it is put back to 1, the library's default,
  // before returning.
  stbi_write_tga_with_rle = rle ? 1 : 0;
  stbi_write_tga_to_func(Append, &out, kSide, kSide, 4, Quadrants(4).data());
  stbi_write_tga_with_rle = 1;
  return out;
}
Bytes Png() {
  Bytes out;
  stbi_write_png_to_func(Append, &out, kSide, kSide, 4, Quadrants(4).data(), kSide * 4);
  return out;
}
Bytes Jpeg(bool arithmetic = false) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  // The error manager must be in place before jpeg_create_compress, which can itself report an
  // error. The standard one ends the program on a fatal error, so there is no failure to return
  // here.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates one with malloc and may replace it as the data grows.
  // The caller frees it.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = kSide;
  cinfo.image_height = kSide;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Needs in_color_space to be set already, and it resets the other parameters, so quality and
  // arithmetic coding must be set after it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  cinfo.arith_code = arithmetic;
  jpeg_start_compress(&cinfo, TRUE);
  Bytes rgb = Quadrants(3);
  // jpeg_write_scanlines advances next_scanline, which both ends the loop and picks the next row
  // of 96 bytes.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = rgb.data() + 3 * kSide * cinfo.next_scanline;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  // Finishing writes out the rest and settles buffer and size, so they are read after this and not
  // before.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Pixel (27, 4) of a picture 32 wide starts at byte (4 * 32 + 27) * 4 = 620. Nothing is checked
// here, so callers first assert the picture's size.
Rgba PixelAt(const Picture& p, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * p.width + x) * Picture::kChannels;
  return {p.pixels[at], p.pixels[at + 1], p.pixels[at + 2], p.pixels[at + 3]};
}

// A tolerance of 0 asks for an exact match.
void ExpectNear(const Rgba& got, const Rgba& want, int tolerance, const std::string& where) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << where << " channel " << i;
}

Rgba Opaque(Rgba c) { return {c[0], c[1], c[2], 255}; }

// A picture the decoders must not touch when they fail.
Picture Sentinel() { return Picture{1, 1, {1, 2, 3, 4}}; }

// Compares with the values Sentinel sets, so the two must be changed together.
void ExpectUntouched(const Picture& p) {
  EXPECT_EQ(p.width, 1);
  EXPECT_EQ(p.height, 1);
  EXPECT_EQ(p.pixels, (Bytes{1, 2, 3, 4}));
}

TEST(Picture, DecodesEachFormatTopRowFirst) {
  struct Case {
    const char* what;
    PictureFormat format;
    Bytes bytes;
    // When this is false the file carries no alpha, and the decoder must fill in 255.
    bool alphaKept;
    // JPEG is lossy, so its colours may be off by a few steps; the other formats must match
    // exactly.
    int tolerance;
  };
  const Case cases[] = {
      {"bmp 24 bit", PictureFormat::Bmp, Bmp(3), false, 0},
      {"bmp 32 bit", PictureFormat::Bmp, Bmp(4), true, 0},
      {"tga run-length with alpha", PictureFormat::Tga, Tga(true), true, 0},
      {"tga raw with alpha", PictureFormat::Tga, Tga(false), true, 0},
      {"png", PictureFormat::Png, Png(), true, 0},
      {"jpeg", PictureFormat::Jpeg, Jpeg(), false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picture p;
    std::string why;
    ASSERT_TRUE(DecodePicture(c.format, c.bytes, p, why)) << why;
    ASSERT_EQ(p.width, kSide);
    ASSERT_EQ(p.height, kSide);
    ASSERT_EQ(p.pixels.size(), size_t{kSide * kSide * 4});
    const auto want = [&](Rgba rgba) { return c.alphaKept ? rgba : Opaque(rgba); };
    // 4 and 27 lie well inside the quadrants, which cover 0 to 15 and 16 to 31.
    constexpr int kNear = 4, kFar = kSide - 5;  // inside each quadrant, off JPEG's block edges
    ExpectNear(PixelAt(p, kNear, kNear), want(kTopLeft), c.tolerance, "top left");
    ExpectNear(PixelAt(p, kFar, kNear), want(kTopRight), c.tolerance, "top right");
    ExpectNear(PixelAt(p, kNear, kFar), want(kBottomLeft), c.tolerance, "bottom left");
    ExpectNear(PixelAt(p, kFar, kFar), want(kBottomRight), c.tolerance, "bottom right");
  }
}

TEST(Picture, GeneralReaderChoosesTheFormatByExtension) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool read;
  };
  // The extension alone decides: a valid BMP named "noext" or "anim.gif" is refused, and so is PNG
  // data named "moon.bmp", as the reader must not fall back on what the data looks like.
  const Case cases[] = {
      {"moon.BMP", Bmp(3), true},    {"leaf.Tga", Tga(true), true}, {"bark.jpg", Jpeg(), true},
      {"banner.JPEG", Jpeg(), true}, {"icon.png", Png(), true},     {"noext", Bmp(3), false},
      {"anim.gif", Bmp(3), false},   {"moon.bmp", Png(), false},  // another format's data
      {"leaf.tga", Bmp(3), false},   {"bark.jpg", Png(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p = Sentinel();
    std::string why;
    EXPECT_EQ(ReadPicture(c.name, c.bytes, p, why), c.read);
    if (c.read) {
      EXPECT_EQ(p.width, kSide);
    } else {
      EXPECT_FALSE(why.empty());
      ExpectUntouched(p);
    }
  }
}

Bytes Truncated(Bytes b, size_t keep) {
  // Without the minimum, a keep beyond the end would make resize add zeros.
  b.resize(std::min(keep, b.size()));
  return b;
}

// Works on its own copy, so one encoded file can serve several cases. The patch must fit inside
// the data, as nothing is checked.
Bytes Patched(Bytes b, size_t at, std::initializer_list<uint8_t> with) {
  std::copy(with.begin(), with.end(), b.begin() + static_cast<ptrdiff_t>(at));
  return b;
}

// The frame header's height and width (big endian) follow its marker
// (baseline or arithmetic-coded), length and precision byte.
Bytes JpegClaiming(uint16_t width, uint16_t height, bool arithmetic = false) {
  Bytes b = Jpeg(arithmetic);
  // The marker, length, precision, height and width take nine bytes, i to i + 8, and the height
  // starts at i + 5. 60000 is 0xEA60, written as EA 60.
  for (size_t i = 0; i + 9 < b.size(); ++i)
    if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC9))
      return Patched(b, i + 5,
                     {uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width)});
  // With no frame header found the result is empty, which the test of oversized claims asserts
  // against before decoding.
  return {};
}

// The IHDR's width and height follow the signature and the chunk's length
// and type; an IDAT's length precedes its type.
constexpr size_t kPngIhdrSize = 16;
Bytes PngClaiming(uint32_t width, uint32_t height) {
  // The IHDR's checksum is not recomputed, so it no longer matches the patched size.
  return Patched(
      Png(), kPngIhdrSize,
      {uint8_t(width >> 24), uint8_t(width >> 16), uint8_t(width >> 8), uint8_t(width),
       uint8_t(height >> 24), uint8_t(height >> 16), uint8_t(height >> 8), uint8_t(height)});
}
Bytes PngWithIdatLength(uint32_t length) {
  Bytes b = Png();
  const std::string_view idat = "IDAT";
  // Finds the first IDAT; its length is the four bytes just before the type.
  const auto at = std::search(b.begin(), b.end(), idat.begin(), idat.end()) - b.begin();
  return Patched(
      b, size_t(at) - 4,
      {uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)});
}

TEST(Picture, DamagedDataIsRefusedAndLeavesThePictureAlone) {
  struct Case {
    const char* what;
    PictureFormat format;
    Bytes bytes;
  };
  const Bytes bmp = Bmp(3), tgaRle = Tga(true), tgaRaw = Tga(false), jpeg = Jpeg(), png = Png();
  const Bytes garbage(300, 0x5A);
  // Offsets in BMP: width at 18 and height at 22, four bytes each. One million is 0x0F4240, and
  // its fourth byte is already zero. In TGA the image type is at 2, and width and height are at 12
  // and 14, two bytes each, so 00 10 is 4096. Cutting a BMP to 20 bytes ends it in the middle of
  // its width.
  const Case cases[] = {
      {"empty bmp", PictureFormat::Bmp, {}},
      {"bmp cut in the pixels", PictureFormat::Bmp, Truncated(bmp, bmp.size() / 2)},
      {"bmp cut in the header", PictureFormat::Bmp, Truncated(bmp, 20)},
      {"bmp claiming a million columns", PictureFormat::Bmp, Patched(bmp, 18, {0x40, 0x42, 0x0F})},
      {"bmp claiming no rows", PictureFormat::Bmp, Patched(bmp, 22, {0, 0, 0, 0})},
      {"bmp claiming 4096 x 4096", PictureFormat::Bmp,
       Patched(bmp, 18, {0, 0x10, 0, 0, 0, 0x10, 0, 0})},
      {"garbage as bmp", PictureFormat::Bmp, garbage},
      {"empty tga", PictureFormat::Tga, {}},
      {"run-length tga cut short", PictureFormat::Tga, Truncated(tgaRle, tgaRle.size() - 3)},
      {"raw tga cut short", PictureFormat::Tga, Truncated(tgaRaw, tgaRaw.size() / 2)},
      {"tga of an unknown kind", PictureFormat::Tga, Patched(tgaRaw, 2, {7})},
      {"run-length tga claiming 4096 x 4096", PictureFormat::Tga,
       Patched(tgaRle, 12, {0, 0x10, 0, 0x10})},
      {"garbage as tga", PictureFormat::Tga, garbage},
      {"empty jpeg", PictureFormat::Jpeg, {}},
      {"jpeg cut short", PictureFormat::Jpeg, Truncated(jpeg, jpeg.size() * 2 / 3)},
      {"jpeg header only", PictureFormat::Jpeg, Truncated(jpeg, 40)},
      {"jpeg claiming 60000 x 60000", PictureFormat::Jpeg, JpegClaiming(60000, 60000)},
      {"garbage as jpeg", PictureFormat::Jpeg, garbage},
      {"png cut short", PictureFormat::Png, Truncated(png, png.size() / 2)},
      {"png of only an IEND chunk", PictureFormat::Png, {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a,
                                                         '\n', 0,   0,    0,    0,    'I',  'E',
                                                         'N',  'D', 0xAE, 0x42, 0x60, 0x82}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from known values shows that a failed decode writes nothing, not even the size it
    // read from a valid header.
    Picture p = Sentinel();
    std::string why;
    EXPECT_FALSE(DecodePicture(c.format, c.bytes, p, why));
    EXPECT_FALSE(why.empty());
    ExpectUntouched(p);
  }
}

// A header may claim any size; what the data cannot hold is refused from the
// header alone, before any pixel memory is taken or any decoding done.
TEST(Picture, SizesTheDataCannotHoldAreRefusedUpFront) {
  struct Case {
    const char* what;
    PictureFormat format;
    Bytes bytes;
    const char* reason;
  };
  const Bytes bmp = Bmp(3), tga = Tga(true);
  // A 24-bit BMP of 4096 x 4096 needs about 50 MB of pixels, and this one holds 3072 bytes. The
  // IDAT length 0x7FFFFFF0 is within what PNG allows, so it must be refused for exceeding the
  // data.
  const Case cases[] = {
      {"bmp claiming 60000 x 60000", PictureFormat::Bmp,
       Patched(bmp, 18, {0x60, 0xEA, 0, 0, 0x60, 0xEA, 0, 0}), "too large"},
      {"bmp claiming 4096 x 4096", PictureFormat::Bmp,
       Patched(bmp, 18, {0, 0x10, 0, 0, 0, 0x10, 0, 0}), "cannot fit"},
      {"tga claiming 4096 x 4096", PictureFormat::Tga, Patched(tga, 12, {0, 0x10, 0, 0x10}),
       "cannot fit"},
      {"jpeg claiming 60000 x 60000", PictureFormat::Jpeg, JpegClaiming(60000, 60000), "too large"},
      {"jpeg claiming 16000 x 1000", PictureFormat::Jpeg, JpegClaiming(16000, 1000), "cannot fit"},
      // libjpeg decodes these from zeros after the data ends, without a warning.
      {"arithmetic jpeg claiming 16000 x 1000", PictureFormat::Jpeg,
       JpegClaiming(16000, 1000, true), "cannot fit"},
      {"png claiming 1024 x 1024", PictureFormat::Png, PngClaiming(1024, 1024), "cannot hold"},
      {"png whose IDAT claims 2 GB", PictureFormat::Png, PngWithIdatLength(0x7FFFFFF0), "claims"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    Picture p = Sentinel();
    std::string why;
    EXPECT_FALSE(DecodePicture(c.format, c.bytes, p, why));
    // The reason tells a refusal based on the claimed size from a later decoding failure, which
    // would also return false.
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    ExpectUntouched(p);
  }
}

// What counts is the part after the last dot, and a name without a dot gives an empty string.
// Cyrillic letters are multi-byte in UTF-8, so folding them byte by byte could damage them.
TEST(Picture, LowerExtensionFoldsOnlyAsciiLetters) {
  EXPECT_EQ(LowerExtension("MOON.BMP"), "bmp");
  EXPECT_EQ(LowerExtension("a.b.JPG"), "jpg");
  EXPECT_EQ(LowerExtension("noext"), "");
  EXPECT_EQ(LowerExtension("x.ТГА"), "ТГА");  // Cyrillic stays as it is
}

}  // namespace
}  // namespace kv

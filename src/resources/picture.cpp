// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "resources/picture.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <stb/stb_image.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <memory>

namespace kv {

namespace {

// Below these sizes no header of the format fits; stb's format probes also
// read up to this far, and must not run off the end of a valid file.
constexpr size_t kMinBmpBytes = 26;  // file header and the smallest info header
constexpr size_t kMinTgaBytes = 18;  // the fixed TGA header
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Deflate turns one byte into at most about 1032, so PNG's IDAT data bounds
// the pixel bytes it can inflate to; stb reserves those before inflating.
constexpr size_t kMaxInflateRatio = 1032;

// The most pixels one byte of each format can describe: 1-bit BMP rows (stb
// reads no run-length BMP); a TGA run packet of 2 bytes covers 128 pixels;
// 1-bit PNG pixels inflated at deflate's limit of about 1032 to 1. A header
// claiming more than its data can hold is damage, refused before stb spends
// time and memory filling a huge picture with zeros.
constexpr size_t kBmpPixelsPerByte = 8, kTgaPixelsPerByte = 64,
                 kPngPixelsPerByte = 8 * kMaxInflateRatio;
// Huffman-coded JPEG spends at least one bit on each 8x8 block of a scanned
// component, and the smallest component may be subsampled 4 x 4: 1024 pixels
// a bit. Arithmetic coding of a flat picture can beat this, but no asset is
// one, and it lets a damaged file claim any size (libjpeg feeds zeros after a
// marker without a warning).
constexpr size_t kJpegPixelsPerByte = 8 * 1024;

// PNG chunks: length, type, data, CRC. A length past the end of the data is
// refused here: stb reserves the whole claimed IDAT length before reading it.
constexpr size_t kPngChunkOverhead = 12;
constexpr size_t kPngChunkLengthBytes = 4;
constexpr uint32_t kPngIdat = 0x49444154, kPngIend = 0x49454E44;  // "IDAT", "IEND"
// Offsets of the IHDR fields from the start of the file.
constexpr size_t kPngIhdrWidth = 16, kPngIhdrDepth = 24, kPngIhdrColourType = 25;

// A progressive JPEG may carry any number of scans, each a pass over the whole
// image; real files have a dozen at most, so a flood of them is damage.
constexpr int kMaxJpegScans = 100;
// libjpeg's whole-image buffers (progressive coefficients) beyond this fail
// instead of being allocated; a 4096 x 4096 progressive picture with the
// usual halved colour resolution needs 48 MiB.
constexpr long kMaxJpegWorkBytes = 64L << 20;

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SizeAllowed(long width, long height, std::string& why) {
  if (width <= 0 || height <= 0) {
    why = "picture has no pixels";
    return false;
  }
  if (width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<size_t>(width) * static_cast<size_t>(height) > kMaxPicturePixels) {
    why = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " is too large";
    return false;
  }
  return true;
}

// --- bmp, tga, png through stb_image ---------------------------------------

// stb's decoders read past the end of damaged data as zeros without saying so;
// reading through these callbacks lets us see that and call the data damaged.
struct StbSource {
  std::span<const uint8_t> bytes;
  size_t position = 0;
  bool overrun = false;

  static int Read(void* user, char* out, int size) {
    auto* s = static_cast<StbSource*>(user);
    size_t n = std::min(static_cast<size_t>(std::max(size, 0)), s->bytes.size() - s->position);
    if (n == 0 && size > 0) s->overrun = true;
    if (n) std::memcpy(out, s->bytes.data() + s->position, n);
    s->position += n;
    return static_cast<int>(n);
  }
  static void Skip(void* user, int n) {
    auto* s = static_cast<StbSource*>(user);
    if (n < 0) {
      s->position -= std::min(s->position, static_cast<size_t>(-static_cast<long>(n)));
      return;
    }
    if (static_cast<size_t>(n) > s->bytes.size() - s->position) s->overrun = true;
    s->position = std::min(s->bytes.size(), s->position + static_cast<size_t>(n));
  }
  static int Eof(void* user) {
    auto* s = static_cast<StbSource*>(user);
    return s->position >= s->bytes.size();
  }
};

constexpr stbi_io_callbacks kStbCallbacks = {&StbSource::Read, &StbSource::Skip, &StbSource::Eof};

struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

const char* StbReason() {
  const char* reason = stbi_failure_reason();
  return reason ? reason : "unknown error";
}

bool DecodeWithStb(std::span<const uint8_t> bytes, size_t maxPixelsPerByte, Picture& picture,
                   std::string& why) {
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    why = "picture data too large";
    return false;
  }
  int width = 0, height = 0, channels = 0;
  StbSource probe{bytes};
  if (!stbi_info_from_callbacks(&kStbCallbacks, &probe, &width, &height, &channels)) {
    why = std::string("not a readable picture (") + StbReason() + ")";
    return false;
  }
  if (!SizeAllowed(width, height, why)) return false;
  if (static_cast<size_t>(width) * static_cast<size_t>(height) > bytes.size() * maxPixelsPerByte) {
    why = "damaged picture (" + std::to_string(width) + "x" + std::to_string(height) +
          " pixels cannot fit in " + std::to_string(bytes.size()) + " bytes)";
    return false;
  }

  StbSource source{bytes};
  std::unique_ptr<stbi_uc, StbFree> rgba(stbi_load_from_callbacks(
      &kStbCallbacks, &source, &width, &height, &channels, Picture::kChannels));
  if (!rgba) {
    why = std::string("damaged picture (") + StbReason() + ")";
    return false;
  }
  if (source.overrun) {
    why = "damaged picture (data ends early)";
    return false;
  }
  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * Picture::kChannels;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(rgba.get(), rgba.get() + size);
  return true;
}

// stb picks the decoder by sniffing, so each format is checked here first:
// data of another format under a bmp or tga name is not what was asked for.
bool LooksLikeBmp(std::span<const uint8_t> b) {
  return b.size() >= kMinBmpBytes && b[0] == 'B' && b[1] == 'M';
}
// TGA has no signature; its colour-map type byte is 0 or 1, which no other
// format stb knows has at that place, so stb is sure to take it as TGA.
bool LooksLikeTga(std::span<const uint8_t> b) { return b.size() >= kMinTgaBytes && b[1] <= 1; }
bool LooksLikePng(std::span<const uint8_t> b) {
  return b.size() >= sizeof kPngSignature &&
         std::equal(std::begin(kPngSignature), std::end(kPngSignature), b.begin());
}

uint32_t BigEndian32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
         static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

size_t PngChannels(uint8_t colourType) {
  switch (colourType) {
    case 0: return 1;   // grey
    case 2: return 3;   // RGB
    case 3: return 1;   // palette index
    case 4: return 2;   // grey and alpha
    case 6: return 4;   // RGBA
    default: return 0;  // stb refuses it
  }
}

// Every chunk must lie whole inside the data up to IEND, and the IDAT data
// must be able to inflate to the pixels the header claims.
bool PngSizesHonest(std::span<const uint8_t> b, std::string& why) {
  uint64_t compressed = 0;
  for (size_t pos = sizeof kPngSignature;;) {
    if (b.size() - pos < kPngChunkOverhead) {
      why = "damaged PNG (data ends before its last chunk)";
      return false;
    }
    const uint32_t length = BigEndian32(b, pos);
    const uint32_t type = BigEndian32(b, pos + kPngChunkLengthBytes);
    if (length > b.size() - pos - kPngChunkOverhead) {
      why = "damaged PNG (a chunk claims " + std::to_string(length) + " bytes, " +
            std::to_string(b.size() - pos - kPngChunkOverhead) + " follow)";
      return false;
    }
    if (type == kPngIdat) compressed += length;
    if (type == kPngIend) break;
    pos += kPngChunkOverhead + length;
  }
  // stb checks that these bytes are an IHDR and refuses data too short for
  // one; a picture over the size limit is refused by that check later.
  if (b.size() <= kPngIhdrColourType) return true;
  const uint64_t pixels = uint64_t{BigEndian32(b, kPngIhdrWidth)} *
                          BigEndian32(b, kPngIhdrWidth + kPngChunkLengthBytes);
  const uint64_t bits = uint64_t{b[kPngIhdrDepth]} * PngChannels(b[kPngIhdrColourType]);
  if (pixels <= kMaxPicturePixels && pixels * bits / 8 > compressed * kMaxInflateRatio) {
    why = "damaged PNG (" + std::to_string(compressed) +
          " compressed bytes cannot hold the pixels its header claims)";
    return false;
  }
  return true;
}

// --- jpeg through libjpeg-turbo -------------------------------------------

struct JpegErrors {
  jpeg_error_mgr manager;  // first, so libjpeg's pointer to it is one to us
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFail(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  if (cinfo->err->msg_code == JERR_NO_BACKING_STORE)  // libjpeg's way of saying over our limit
    std::snprintf(errors->message, sizeof errors->message, "needs more than %ld MiB to decode",
                  kMaxJpegWorkBytes >> 20);
  else
    (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings that mean the data is damaged are failures, so a truncated or
// corrupted file is not shown half grey; other warnings and traces are quiet.
void JpegMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  switch (cinfo->err->msg_code) {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL: JpegFail(cinfo);
    default: break;
  }
}

void JpegProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxJpegScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxJpegScans);
    std::longjmp(errors->jump, 1);
  }
}

// Everything that changes after setjmp lives here, in the caller's frame, so
// nothing is left indeterminate when libjpeg jumps back.
struct JpegJob {
  jpeg_decompress_struct cinfo{};
  JpegErrors errors{};
  jpeg_progress_mgr progress{};
  bool created = false;
  Picture picture;
  std::string why;  // set when we refuse; libjpeg's own errors fill errors.message

  JpegJob() = default;
  JpegJob(const JpegJob&) = delete;
  JpegJob& operator=(const JpegJob&) = delete;
  ~JpegJob() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
};

// May be left by longjmp out of any libjpeg call, so no object with a
// destructor may be alive across one; kept out of line for that reason.
[[gnu::noinline]] bool JpegSteps(JpegJob& job, std::span<const uint8_t> bytes) {
  jpeg_create_decompress(&job.cinfo);
  job.created = true;
  job.cinfo.mem->max_memory_to_use = kMaxJpegWorkBytes;
  job.progress.progress_monitor = &JpegProgress;
  job.cinfo.progress = &job.progress;
  jpeg_mem_src(&job.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&job.cinfo, TRUE);
  if (!SizeAllowed(job.cinfo.image_width, job.cinfo.image_height, job.why)) return false;
  if (size_t{job.cinfo.image_width} * job.cinfo.image_height > bytes.size() * kJpegPixelsPerByte) {
    job.why = "damaged JPEG (" + std::to_string(job.cinfo.image_width) + "x" +
              std::to_string(job.cinfo.image_height) + " pixels cannot fit in " +
              std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  job.cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&job.cinfo);
  if (job.cinfo.output_components != Picture::kChannels) {
    job.why = "JPEG colour space not supported";
    return false;
  }

  Picture& p = job.picture;
  p.width = static_cast<int>(job.cinfo.output_width);
  p.height = static_cast<int>(job.cinfo.output_height);
  const size_t rowBytes = static_cast<size_t>(p.width) * Picture::kChannels;
  // Rows are added as they decode, so a header with a big size on a short
  // damaged file fails before the whole picture's memory is touched.
  p.pixels.reserve(rowBytes * static_cast<size_t>(p.height));
  while (job.cinfo.output_scanline < job.cinfo.output_height) {
    p.pixels.resize(p.pixels.size() + rowBytes);
    JSAMPROW row = p.pixels.data() + p.pixels.size() - rowBytes;
    if (jpeg_read_scanlines(&job.cinfo, &row, 1) != 1) {
      job.why = "damaged JPEG (no more lines)";
      return false;
    }
  }
  jpeg_finish_decompress(&job.cinfo);
  return true;
}

// Holds the setjmp and nothing else, so no local can be clobbered.
bool RunJpeg(JpegJob& job, std::span<const uint8_t> bytes) {
  job.cinfo.err = jpeg_std_error(&job.errors.manager);
  job.errors.manager.error_exit = &JpegFail;
  job.errors.manager.emit_message = &JpegMessage;
  if (setjmp(job.errors.jump)) return false;
  return JpegSteps(job, bytes);
}

bool DecodeJpeg(std::span<const uint8_t> bytes, Picture& picture, std::string& why) {
  JpegJob job;
  if (!RunJpeg(job, bytes)) {
    why = job.why.empty() ? std::string("unreadable JPEG (") + job.errors.message + ")" : job.why;
    return false;
  }
  picture = std::move(job.picture);
  return true;
}

bool DecodeAs(PictureFormat format, std::span<const uint8_t> bytes, Picture& picture,
              std::string& why) {
  switch (format) {
    case PictureFormat::Bmp:
      if (LooksLikeBmp(bytes)) return DecodeWithStb(bytes, kBmpPixelsPerByte, picture, why);
      why = "not a BMP";
      return false;
    case PictureFormat::Tga:
      if (LooksLikeTga(bytes)) return DecodeWithStb(bytes, kTgaPixelsPerByte, picture, why);
      why = "not a TGA";
      return false;
    case PictureFormat::Png:
      if (LooksLikePng(bytes))
        return PngSizesHonest(bytes, why) && DecodeWithStb(bytes, kPngPixelsPerByte, picture, why);
      why = "not a PNG";
      return false;
    case PictureFormat::Jpeg: return DecodeJpeg(bytes, picture, why);
  }
  return false;
}

}  // namespace

std::string LowerExtension(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(fileName.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(), AsciiLower);
  return ext;
}

bool DecodePicture(PictureFormat format, std::span<const uint8_t> bytes, Picture& picture,
                   std::string& why) {
  Picture decoded;
  if (!DecodeAs(format, bytes, decoded, why)) return false;
  picture = std::move(decoded);
  return true;
}

std::optional<PictureFormat> PictureFormatOfFileName(std::string_view fileName) {
  const std::string ext = LowerExtension(fileName);
  if (ext == "bmp") return PictureFormat::Bmp;
  if (ext == "tga") return PictureFormat::Tga;
  if (ext == "jpg" || ext == "jpeg") return PictureFormat::Jpeg;
  if (ext == "png") return PictureFormat::Png;
  return std::nullopt;
}

bool ReadPicture(std::string_view fileName, std::span<const uint8_t> bytes, Picture& picture,
                 std::string& why) {
  const std::optional<PictureFormat> format = PictureFormatOfFileName(fileName);
  if (!format) {
    why = "no picture format for this file name's extension";
    return false;
  }
  return DecodePicture(*format, bytes, picture, why);
}

}  // namespace kv

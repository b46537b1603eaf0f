// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Kolvesh3D: flicking draughts on a night island.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

#include "app/options.h"
#include "app/player_files.h"
#include "app/run_loop.h"
#include "audio/openal_sound.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"
#include "render/gl_frame_view.h"
#include "util/stop_signal.h"

namespace {

constexpr int kLargeBlockBytes = 128 * 1024;  // glibc's own starting threshold
// Free memory at the top of the heap kept for the next frame: the driver's
// frame data, freed and taken again every frame, would otherwise shrink and
// grow the heap each time, and that cost more than the drawing itself.
constexpr int kHeapTopKeptBytes = 16 * 1024 * 1024;

// A standard stream closed by whoever started the game would hand its number
// to the game's first file (a recording), and messages meant for standard
// error would land in it.
void KeepStandardStreamsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

// Standard output is the game's result: what could not be written makes the
// run fail, unless it failed already (and said why).
int CloseStandardOutput(int code) {
  std::cout.flush();
  bool ok = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  errno = 0;
  int why = 0;
  if (std::fclose(stdout) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (ok || code != 0) return code;
  std::cerr << "kolvesh3d: cannot write to standard output"
            << (why ? std::string(": ") + std::strerror(why) : std::string()) << '\n';
  return 1;
}

int Run(kv::Options options) {
  try {
    if (options.stats) {
      std::optional<std::filesystem::path> folder = kv::DesktopFolders().data;
      if (!options.dataDir.empty()) folder = options.dataDir;
      return kv::PrintStatistics(folder, std::cout, std::cerr);
    }
    // Read before the window opens: it opens where and as the player left it.
    kv::PlayerFiles files(kv::ChoosePlayerFolders(options), std::cerr);
    // The language: the command line's, else the one the player chose, else the desktop's.
    if (!options.language) options.language = files.settings.settings().language;
    if (options.headless) {
      kv::HeadlessPlatform platform(options.frameTime, options.width, options.height);
      return kv::RunGame(platform, options, nullptr, std::cout, nullptr, &files);
    }
    kv::WindowRequest window = kv::StartWindow(options, files.settings.settings());
    std::optional<kv::Point> position;
    if (window.x && window.y) position = kv::Point{*window.x, *window.y};
    // 0x0: the platform sizes the window from the desktop.
    const int width = window.shareOfDesktop ? 0 : window.width;
    const int height = window.shareOfDesktop ? 0 : window.height;
    kv::SdlPlatform platform(width, height, !options.noModal,
                             options.fixedFrameTime ? options.frameTime : 0, position,
                             window.fullScreen);
    kv::GlFrameView view;
    return kv::RunGame(platform, options, &view, std::cout, std::make_unique<kv::OpenALSound>(),
                       &files);
  } catch (const std::exception& e) {
    std::cerr << "kolvesh3d: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  KeepStandardStreamsOpen();
  // Progress lines reach a file or a pipe as they are printed.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // Pictures, textures and the driver's frame data come and go in blocks of
  // megabytes. glibc would raise its mmap threshold after the first is freed
  // and keep the rest in a heap it can't shrink past live blocks; a fixed
  // threshold hands every large block back as soon as it is freed.
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kHeapTopKeptBytes);
  kv::ParseResult parsed = kv::ParseOptions(argc, argv);
  if (parsed.exitCode >= 0) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
    return CloseStandardOutput(parsed.exitCode);
  }
  kv::CatchStopSignals();
  return CloseStandardOutput(Run(parsed.options));
}

// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The fuzz build compiles stb_image's decoders itself, instrumented like our
// own code, so the fuzzers are guided through their branches too; these
// definitions take the place of the shared library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

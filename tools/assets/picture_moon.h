// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The full-moon painting, shared by the moon texture and the banners.
#include "picture_image.h"

namespace kv::assets {

// An RGB picture size x size: the moon's disc on pure black, nothing inside
// the disc pure black.
Image PaintMoonDisc(int size);

}  // namespace kv::assets

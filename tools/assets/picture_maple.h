// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The maple leaf's outline, shared by the leaf texture and the banners' tree.
#include <cairo.h>

namespace kv::assets {

// Adds a closed five-lobed leaf outline to the path: the stalk joins at the
// origin, the main lobe points to -y, and it is about one unit long.
void AddMapleLeafPath(cairo_t* cr);

}  // namespace kv::assets

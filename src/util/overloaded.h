// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// One visitor from several lambdas, for std::visit over a variant.
namespace kv {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

}  // namespace kv

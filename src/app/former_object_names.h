// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Scene objects are named by their role; earlier versions named them after
// the widgets they were made with. Scripts, recordings and outside checks
// still use those names, so a script may aim at an object by either name and
// the state dump prints the former one.
#include <span>
#include <string_view>

namespace kv {

struct ObjectRename {
  std::string_view former, current;
};

// Every object renamed, once each.
std::span<const ObjectRename> ObjectRenames();
// The current name of an object given by its former name; any other name as it is.
std::string_view CurrentObjectName(std::string_view name);
// The former name of a renamed object; any other name as it is.
std::string_view FormerObjectName(std::string_view name);

}  // namespace kv

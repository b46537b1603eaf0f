// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Where a friend can find this machine: the IPv4 addresses a host tells.
#include <string>
#include <vector>

namespace kv::net {

// The addresses of the interfaces that are up, loopback left out; just
// "127.0.0.1" when there is no other, so that there is always one.
std::vector<std::string> LocalAddresses();

}  // namespace kv::net

// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Where to join: "HOST[:PORT]" as the command line gives it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv::net {

struct HostPort {
  std::string host;  // a name or an IPv4 address
  uint16_t port = 0;
};

// The port is kDefaultPort when none is given, else plain decimal digits
// from 1 to 65535 with no leading zero. Nothing, with the reason in error,
// for an empty host, a bad port or an IPv6 address (the link speaks IPv4).
std::optional<HostPort> ParseHostPort(std::string_view text, std::string& error);

}  // namespace kv::net

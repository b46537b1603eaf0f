// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "net/host_port.h"

#include "net/net_constants.h"

namespace kv::net {
namespace {

// Splits a join target at its last colon into host and port, and turns away what cannot be used
// with a message quoting the text. IPv6 text such as "::1" is split too, which leaves ":" as the
// host for the later colon check to catch.
std::string Quoted(std::string_view text) {
  std::string q(1, '"');
  q += text;
  q += '"';
  return q;
}

}  // namespace

std::optional<HostPort> ParseHostPort(std::string_view text, std::string& error) {
  HostPort out{std::string(text), kDefaultPort};
  if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    out.host = text.substr(0, colon);
    const std::string_view digits = text.substr(colon + 1);
    long port = 0;
    // Five digits at most keep the sum within 99999, so one test against 65535 after the loop is
    // enough. Refusing a leading zero also rules out port 0.
    bool good = !digits.empty() && digits.size() <= 5 && digits[0] != '0';
    for (size_t i = 0; good && i < digits.size(); ++i) {
      good = digits[i] >= '0' && digits[i] <= '9';
      port = port * 10 + (digits[i] - '0');
    }
    if (!good || port > 65535) {
      error = "bad port " + Quoted(digits) + " in " + Quoted(text) + ": 1 to 65535 expected";
      return std::nullopt;
    }
    out.port = static_cast<uint16_t>(port);
  }
  if (out.host.find(':') != std::string::npos) {
    error = Quoted(text) + ": IPv6 addresses are not supported";
    return std::nullopt;
  }
  if (out.host.empty()) {
    error = "no host in " + Quoted(text);
    return std::nullopt;
  }
  return out;
}

}  // namespace kv::net

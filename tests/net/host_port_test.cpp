// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "net/host_port.h"

#include <gtest/gtest.h>

#include "net/net_constants.h"

namespace kv::net {
namespace {

// Runs ParseHostPort over a table of texts it must accept and one it must refuse. A text without a
// port takes kDefaultPort, and ports pass at both ends of 1 to 65535. Refusals are matched by a
// piece of the message.
TEST(HostPortTest, SplitsHostAndPort) {
  const struct {
    const char* text;
    const char* host;
    uint16_t port;
  } kGood[] = {
      {"example.org", "example.org", kDefaultPort},
      {"192.168.1.20:1", "192.168.1.20", 1},
      {"localhost:65535", "localhost", 65535},
  };
  for (const auto& c : kGood) {
    std::string error;
    const auto hp = ParseHostPort(c.text, error);
    ASSERT_TRUE(hp) << c.text << ": " << error;
    EXPECT_EQ(hp->host, c.host);
    EXPECT_EQ(hp->port, c.port);
  }
  const struct {
    const char* text;
    const char* reason;
  } kBad[] = {
      {"", "no host"},
      {":27777", "no host"},
      {"host:", "bad port"},
      {"host:0", "bad port"},
      {"host:027777", "bad port"},
      {"host:65536", "bad port"},
      {"host:99999999999999999999", "bad port"},
      {"host:+80", "bad port"},
      {"::1", "IPv6"},
      {"[::1]:27777", "IPv6"},
  };
  // A sign, a leading zero and a number too big for 64 bits are bad ports, just as 0 and 65536
  // are.
  for (const auto& c : kBad) {
    std::string error;
    EXPECT_FALSE(ParseHostPort(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
  }
}

}  // namespace
}  // namespace kv::net

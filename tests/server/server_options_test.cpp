/*
 * Table-driven check of ParseListen on host:port text. A bracketed IPv6 host, a name or an IPv4
 * address is accepted with a port from 0 to 65535. A missing or empty part, a non-numeric or
 * out-of-range port, or an unbracketed IPv6 address is refused.
 */
#include <gtest/gtest.h>

#include "server/app/server_options.h"

namespace qev::server {
namespace {

TEST(ServerOptionsTest, ListenAddresses) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  const std::vector<Case> cases = {
      {"127.0.0.1:8400", true, "127.0.0.1", 8400}, {"0.0.0.0:0", true, "0.0.0.0", 0},
      {"[::1]:8400", true, "::1", 8400},           {"servidor:65535", true, "servidor", 65535},
      {"127.0.0.1", false, "", 0},                 {":8400", false, "", 0},
      {"127.0.0.1:", false, "", 0},                {"127.0.0.1:65536", false, "", 0},
      {"127.0.0.1:84a0", false, "", 0},            {"::1:8400", false, "", 0},
      {"[]:8400", false, "", 0},                   {"127.0.0.1:-1", false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = ParseListen(c.text);
    ASSERT_EQ(parsed.has_value(), c.ok);
    // Refused cases only check that nothing was parsed.
    if (!c.ok) continue;
    EXPECT_EQ(parsed->host, c.host);
    EXPECT_EQ(parsed->port, c.port);
  }
}

}  // namespace
}  // namespace qev::server

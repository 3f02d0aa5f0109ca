/*
 * Pins which host strings count as this machine and which bytes count as visible ASCII, by running
 * accepted and refused inputs through the two predicates.
 */
#include "base/local_host.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

TEST(LocalHost, AcceptsOnlyThisMachineWithOrWithoutPortAndScheme) {
    for (const char* local :
         {"localhost", "LocalHost:20514", "127.0.0.1", "127.0.0.1:8080", "[::1]", "[::1]:20514",
          "http://localhost:3000", "https://127.0.0.1", "http://[::1]:1/path"})
        EXPECT_TRUE(is_local_host(local)) << local;
    // Near misses matter most here: another loopback address, an unbracketed IPv6 address with a
    // port, and a name that merely begins with localhost.
    for (const char* remote : {"", "127.0.0.2", "0.0.0.0", "::1:20514", "evil.example", "http://evil.example",
                               "localhost.evil.example", "http://", "[]:1", "null"})
        EXPECT_FALSE(is_local_host(remote)) << remote;
}

TEST(LocalHost, VisibleAsciiAllowsTabsOnly) {
    EXPECT_TRUE(is_visible_ascii("localhost:1\t~"));
    EXPECT_FALSE(is_visible_ascii("local\x7fhost"));
    EXPECT_FALSE(is_visible_ascii("local\nhost"));
    EXPECT_FALSE(is_visible_ascii("h\xC3\xA9"));
}

} // namespace
} // namespace ulo

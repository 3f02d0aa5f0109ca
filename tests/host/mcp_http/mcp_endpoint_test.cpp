/*
 * Checks that the endpoint's description repeats the bound port in its URL, marks 20514 but not
 * 20517 as the default, and is null when no port is bound.
 */
#include "mcp_http/mcp_endpoint.hpp"

#include <gtest/gtest.h>

namespace ulo::mcp_http {
namespace {

TEST(McpEndpoint, NamesTheBoundPortAndWhetherItIsTheDefault) {
    EXPECT_EQ(mcp_endpoint(20514).dump(),
              R"({"defaultPort":true,"dev":false,"port":20514,"url":"http://127.0.0.1:20514/mcp"})");
    EXPECT_EQ(mcp_endpoint(20517).dump(),
              R"({"defaultPort":false,"dev":false,"port":20517,"url":"http://127.0.0.1:20517/mcp"})");
    EXPECT_EQ(mcp_endpoint(std::nullopt), nullptr);
}

} // namespace
} // namespace ulo::mcp_http

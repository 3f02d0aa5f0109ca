/*
 * Checks the two tests a request's headers have to pass: the Host, and the Origin if there is one,
 * must be local, and a body must be declared as JSON. Both functions return nothing when they
 * accept and the words of the refusal otherwise.
 */
#include "mcp_http/security_check.hpp"

#include <gtest/gtest.h>

namespace ulo::mcp_http {
namespace {

TEST(SecurityCheck, HostMustBeLocalAndOriginTooWhenPresent) {
    EXPECT_EQ(security_check("127.0.0.1:20514", std::nullopt), std::nullopt);
    // The ports are not compared: a page served from 5173 may talk to 20514.
    EXPECT_EQ(security_check("localhost:20514", "http://localhost:5173"), std::nullopt);
    EXPECT_EQ(security_check(std::nullopt, std::nullopt), "host header must be local");
    EXPECT_EQ(security_check("evil.example", std::nullopt), "host header must be local");
    // A byte outside ASCII after a local address must not pass for that address.
    EXPECT_EQ(security_check("127.0.0.1\x80", std::nullopt), "host header must be local");
    // The Host check comes first.
    EXPECT_EQ(security_check("evil.example", "http://evil.example"), "host header must be local");
    EXPECT_EQ(security_check("127.0.0.1:20514", "http://evil.example"), "origin not allowed");
    // Browsers send the word "null" for a page whose origin is opaque, such as a sandboxed frame.
    EXPECT_EQ(security_check("127.0.0.1:20514", "null"), "origin not allowed");
    EXPECT_EQ(security_check("127.0.0.1:20514", "http://localhost\xC3\xA9"), "origin not allowed");
    // An empty Origin is present all the same; only a missing one skips the check.
    EXPECT_EQ(security_check("127.0.0.1:20514", ""), "origin not allowed");
}

TEST(SecurityCheck, ABodyMustBeDeclaredJson) {
    // Letter case, blanks around the type and parameters after the semicolon don't matter. The
    // type itself must match as a whole, which is why "application/jsonx" is among the refused
    // ones below.
    for (const std::string_view accepted : {"application/json", "application/json; charset=utf-8",
                                            "Application/JSON", " application/json ;x=1"})
        EXPECT_EQ(json_content_refusal(accepted), std::nullopt) << accepted;
    // What a browser may send to another site without asking first.
    for (const std::optional<std::string_view> refused :
         {std::optional<std::string_view>(), std::optional<std::string_view>("text/plain"),
          std::optional<std::string_view>("application/x-www-form-urlencoded"),
          std::optional<std::string_view>("multipart/form-data; boundary=x"),
          std::optional<std::string_view>("application/jsonx"), std::optional<std::string_view>("")})
        EXPECT_EQ(json_content_refusal(refused), "content type must be application/json");
}

} // namespace
} // namespace ulo::mcp_http

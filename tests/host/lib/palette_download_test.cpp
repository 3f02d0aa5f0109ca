/*
 * Runs `fetch_lospec_palette` against a local HTTPS server whose answers are chosen by path in
 * `answer`. The fixture's `source` points the download at that server, trusts its certificate and
 * sets a small body limit, so each test only picks a slug and checks the text or the error.
 * `server.paths()` tells which requests really arrived, which is how the tests show that some
 * refusals come before any request.
 */
#include "../support/https_test_server.hpp"
#include "lib/http_status_text.hpp"
#include "lib/palette_download.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace ulo {
namespace {

using testing::HttpsTestServer;
using Response = HttpsTestServer::Response;

// The port is needed for the redirects that name a full address, since it is known only once the
// server runs.
Response answer(const std::string& path, int port) {
    if (path == "/palette-list/resurrect-64.json")
        return {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n", R"({"name":"Resurrect 64"})"};
    // `\xe9` is Latin-1 for é but not valid UTF-8 before `!`, so the download has to replace it
    // with U+FFFD, the bytes EF BF BD.
    if (path == "/palette-list/latin.json")
        return {"HTTP/1.1 200 OK\r\n", "caf\xe9!"};
    if (path == "/palette-list/missing.json")
        return {"HTTP/1.1 404 Not Found\r\n", "no such palette"};
    if (path == "/palette-list/broken.json")
        return {"HTTP/1.1 500 Internal Server Error\r\n", "oops"};
    if (path == "/palette-list/odd.json")
        return {"HTTP/1.1 599 Whatever\r\n", ""};
    // Twice the 1024 bytes that the fixture's `source` allows.
    if (path == "/palette-list/huge.json")
        return {"HTTP/1.1 200 OK\r\n", std::string(2048, 'x')};
    // The header promises 100 bytes and the body is empty, so a client that trusts the length
    // waits until its time limit.
    if (path == "/palette-list/stalled.json")
        return {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n", "", true};
    if (path == "/palette-list/moved.json")
        return {"HTTP/1.1 301 Moved Permanently\r\nLocation: /palette-list/resurrect-64.json\r\n", ""};
    if (path == "/palette-list/loop.json")
        return {"HTTP/1.1 302 Found\r\nLocation: /palette-list/loop.json\r\n", ""};
    // `localhost` with the server's own port: the redirect is refused for the host name as
    // written, even though it leads to the same machine.
    if (path == "/palette-list/other-host.json")
        return {"HTTP/1.1 302 Found\r\nLocation: https://localhost:" + std::to_string(port) + "/x.json\r\n",
                ""};
    if (path == "/palette-list/plain-http.json")
        return {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + std::to_string(port) + "/x.json\r\n",
                ""};
    return {"HTTP/1.1 400 Bad Request\r\n", ""};
}

class PaletteDownload : public ::testing::Test {
  protected:
    void SetUp() override {
        // The local server is reached directly, whatever proxy the machine names.
        for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
    }

    // The limit is a parameter so that the stall test can wait 300 ms instead of ten seconds.
    PaletteSource source(std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        return {.origin = server.origin(),
                .root_certificates = server.certificate_pem(),
                .time_limit = limit,
                .body_limit = 1024};
    }

    // The port is looked up when a request comes in, as `server` is still being built where the
    // lambda is made.
    HttpsTestServer server{[this](const std::string& path) { return answer(path, server.port()); }};
};

TEST_F(PaletteDownload, AsksForTheSlugsJsonAndReturnsTheBodyAsText) {
    EXPECT_EQ(fetch_lospec_palette("resurrect-64", source()).value(), R"({"name":"Resurrect 64"})");
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/palette-list/resurrect-64.json"}));
    EXPECT_EQ(fetch_lospec_palette("latin", source()).value(), "caf\xEF\xBF\xBD!");
}

TEST_F(PaletteDownload, RefusesABadSlugWithoutTouchingTheNetwork) {
    // A slug is refused when it is empty, starts with a hyphen, or holds capitals, underscores or
    // slashes. Length is bounded too: 101 letters are refused here, while 100 pass below.
    for (const std::string& slug :
         std::vector<std::string>{"", "-abc", "Abc", "a_b", "a/b", std::string(101, 'a')})
        EXPECT_EQ(fetch_lospec_palette(slug, source()).error(), "invalid slug: " + slug);
    EXPECT_TRUE(server.paths().empty());
    EXPECT_EQ(slug_refusal(std::string(100, 'a')), std::nullopt);
    EXPECT_EQ(slug_refusal("0-9"), std::nullopt);
}

TEST_F(PaletteDownload, AnswersOtherThanSuccessAreFailures) {
    // A 404 has a fixed word of its own; other failures carry the status code and its text.
    EXPECT_EQ(fetch_lospec_palette("missing", source()).error(), "not_found");
    EXPECT_EQ(fetch_lospec_palette("broken", source()).error(), "HTTP 500 Internal Server Error");
    // The server sent `Whatever` as its reason, but the error does not repeat it: the text follows
    // from the code, and 599 has none.
    EXPECT_EQ(fetch_lospec_palette("odd", source()).error(), "HTTP 599 <unknown status code>");
    EXPECT_EQ(fetch_lospec_palette("huge", source()).error(), "the palette is larger than 1024 bytes");
    EXPECT_EQ(http_status_text(503), "503 Service Unavailable");
}

TEST_F(PaletteDownload, AStalledServerIsCutAtTheTimeLimit) {
    const auto stalled = fetch_lospec_palette("stalled", source(std::chrono::milliseconds(300)));
    ASSERT_FALSE(stalled);
    // Only part of the message is compared, as the rest of the wording is not fixed here.
    EXPECT_NE(stalled.error().find("timed out"), std::string::npos) << stalled.error();
    EXPECT_EQ(lospec_palette_source().time_limit, std::chrono::seconds(10));
}

TEST_F(PaletteDownload, FollowsRedirectsOnlyWithinTheSiteOverHttps) {
    // This `Location` is a bare path, so it is resolved against the address already in use and
    // stays within the site.
    EXPECT_EQ(fetch_lospec_palette("moved", source()).value(), R"({"name":"Resurrect 64"})");
    EXPECT_EQ(fetch_lospec_palette("other-host", source()).error(),
              "redirect to another address refused: https://localhost:" + std::to_string(server.port()) +
                  "/x.json");
    EXPECT_EQ(fetch_lospec_palette("plain-http", source()).error(),
              "redirect to another address refused: http://127.0.0.1:" + std::to_string(server.port()) +
                  "/x.json");
    // The page redirects to itself, so only a bound on the number of hops ends this download.
    EXPECT_EQ(fetch_lospec_palette("loop", source()).error(), "too many redirects");
}

TEST_F(PaletteDownload, TrustsOnlyItsOwnRootSet) {
    PaletteSource compiled_in = lospec_palette_source();
    EXPECT_NE(compiled_in.root_certificates.find("-----BEGIN CERTIFICATE-----"), std::string_view::npos);
    // Only the origin is swapped: the built-in roots stay, and they do not vouch for the test
    // server's certificate, so the connection fails before a request is sent.
    compiled_in.origin = server.origin();
    const auto refused = fetch_lospec_palette("resurrect-64", compiled_in);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("certificate"), std::string::npos) << refused.error();
    EXPECT_TRUE(server.paths().empty()) << "no request goes out over an untrusted connection";
    EXPECT_EQ(lospec_palette_source().origin, "https://lospec.com");
}

} // namespace
} // namespace ulo

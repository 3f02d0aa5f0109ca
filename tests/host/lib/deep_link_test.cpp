/*
 * Checks which addresses may be handed to the desktop, how the command reports the outcome, and
 * that a real desktop handler receives the address unchanged. The first two parts use a recording
 * opener, so nothing is launched. The last one registers its own handler script through XDG
 * folders in a temporary home and waits for that script to write down what it was given.
 */
#include "../support/eventually.hpp"
#include "../support/recording_reply.hpp"
#include "../support/scoped_env.hpp"
#include "../support/temp_dir.hpp"
#include "lib/deep_link.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ulo {
namespace {

using nlohmann::json;
using testing::RecordingReply;
using testing::TempDir;

// Takes the place of the desktop: it keeps each opened address, or fails with a preset message.
struct RecordingUrlOpener {
    std::vector<std::string> opened;
    std::optional<std::string> failure;

    // The returned function holds a pointer to this object, so the object must stay in place for
    // as long as the function is used.
    UrlOpener opener() {
        return [this](const std::string& url) -> std::expected<void, std::string> {
            // A failing open is not recorded, so `opened` lists successes only.
            if (failure)
                return std::unexpected(*failure);
            opened.push_back(url);
            return {};
        };
    }
};

TEST(DeepLink, OnlyTheEditorSchemesAndTheInstallPagesAreOpened) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"cursor://anysphere.cursor-deeplink/mcp/install?name=uloeditor&config=e30=", true},
        {"vscode:mcp/install?%7B%22name%22%3A%22uloeditor%22%7D", true},
        {"vscode-insiders:mcp/install?x", true},
        {"vscode:", true},
        {std::string(claude_code_install_page), true},
        {std::string(codex_install_page), true},
        {"Cursor://anysphere.cursor-deeplink/mcp/install", false}, // case matters
        {"VSCODE:mcp/install", false},
        {"vscode", false},
        {"cursor:/x", false},
        {"", false},
        {" vscode:x", false},
        {"https://example.com/", false},
        {std::string(claude_code_install_page) + "?next=https://example.com", false},
        {std::string(codex_install_page) + "/", false},
        {"http://docs.anthropic.com/en/docs/claude-code/setup", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
    };
    // A fresh recorder for each case keeps earlier addresses out of the comparison.
    for (const Case& c : cases) {
        RecordingUrlOpener desktop;
        const auto result = open_deeplink(c.url, desktop.opener());
        EXPECT_EQ(deep_link_allowed(c.url), c.allowed) << c.url;
        if (c.allowed) {
            EXPECT_TRUE(result.has_value()) << c.url;
            EXPECT_EQ(desktop.opened, std::vector<std::string>{c.url});
        } else {
            // A refusal comes before the opener is called, which is why nothing is recorded.
            EXPECT_EQ(result.error(), "scheme not allowed: " + c.url);
            EXPECT_TRUE(desktop.opened.empty()) << c.url;
        }
    }
}

class DeepLinkCommand : public ::testing::Test {
  protected:
    DeepLinkCommand() { register_deep_link_command(dispatcher, desktop.opener()); }

    std::shared_ptr<RecordingReply> call(json args) {
        auto reply = std::make_shared<RecordingReply>();
        dispatcher.handle(platform::CommandCall{"open_deeplink", std::move(args), reply});
        return reply;
    }

    // Declared before the dispatcher, whose registered command refers to it, so it is destroyed
    // after it.
    RecordingUrlOpener desktop;
    Dispatcher dispatcher;
};

TEST_F(DeepLinkCommand, AnswersNullOrTheRefusalOrTheOpenersFailure) {
    EXPECT_EQ(call({{"url", "vscode:mcp/install"}})->result, nullptr);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"vscode:mcp/install"});

    EXPECT_EQ(call({{"url", "ftp://x"}})->error, "scheme not allowed: ftp://x");
    EXPECT_EQ(
        call(json::object())->error,
        "invalid args `url` for command `open_deeplink`: command open_deeplink missing required key url");

    desktop.failure = "No application is registered as handling this file";
    EXPECT_EQ(call({{"url", std::string(codex_install_page)}})->error,
              "No application is registered as handling this file");
    // The one entry is from the first call; neither the refusals nor the failed open added
    // another.
    EXPECT_EQ(desktop.opened.size(), 1u);
}

// The desktop's handler gets the address as one argument, untouched, and no shell reads it: the
// handler registered here writes its arguments one a line, and the text that a shell would run is
// left as it is.
TEST(DeepLinkDesktop, TheSchemesHandlerGetsTheAddressAsItsOneArgument) {
    TempDir home;
    const std::string record = home.str() + "/arguments";
    const std::string marker = home.str() + "/ran";
    const std::string handler = home.touch(
        "bin/handler", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + record + "\n");
    ::chmod(handler.c_str(), 0755);
    // The `MimeType` line ties the script to the `vscode` scheme, and `%u` is replaced by a single
    // address.
    home.touch("data/applications/ulo-test-handler.desktop",
               "[Desktop Entry]\nType=Application\nName=Test handler\nExec=" + handler +
                   " %u\nMimeType=x-scheme-handler/vscode;\nNoDisplay=true\n");
    // Makes the test's entry the default for the scheme.
    home.touch("config/mimeapps.list",
               "[Default Applications]\nx-scheme-handler/vscode=ulo-test-handler.desktop\n");
    // All four variables point into the temporary home, the two `none` folders being absent, so
    // handlers installed on the machine do not take part.
    testing::ScopedEnv data("XDG_DATA_HOME", home.str() + "/data");
    testing::ScopedEnv data_dirs("XDG_DATA_DIRS", home.str() + "/none");
    testing::ScopedEnv config("XDG_CONFIG_HOME", home.str() + "/config");
    testing::ScopedEnv config_dirs("XDG_CONFIG_DIRS", home.str() + "/none");

    // The space, semicolon, quotes and both forms of command substitution would each change the
    // result if a shell read the address; a substitution would create the marker file.
    const std::string url = "vscode:mcp/install?a b;$(touch " + marker + ")`touch " + marker + "`&c=\"d\"";
    ASSERT_TRUE(platform::open_uri_with_desktop(url).has_value());
    // The handler is a separate process that may still be running when the open call returns. Its
    // redirection creates the file before anything is written, so the wait also asks for the final
    // newline.
    ASSERT_TRUE(testing::eventually(
        [&] { return std::filesystem::exists(record) && testing::read_text(record).ends_with("\n"); },
        std::chrono::seconds(60)));
    // Splitting at the space would have given two lines instead of this one.
    EXPECT_EQ(testing::read_text(record), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

} // namespace
} // namespace ulo

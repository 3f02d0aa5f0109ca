/*
 * Puts file references and picture data on a fake clipboard and checks what the two clipboard
 * commands answer. An existing file takes precedence over picture data, and the first file's name
 * decides whether it is an image. Asking for the file status also grants the page access to that
 * image, through the file scope shared with the commands.
 */
#include "../support/fake_application.hpp"
#include "../support/recording_reply.hpp"
#include "../support/temp_dir.hpp"
#include "lib/clipboard_commands.hpp"
#include "lib/open_with.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

using nlohmann::json;

class ClipboardCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        handle.set(&app);
        register_clipboard_commands(dispatcher, scope, handle);
    }
    std::shared_ptr<testing::RecordingReply> call(const std::string& name) {
        auto reply = std::make_shared<testing::RecordingReply>();
        dispatcher.handle({name, json::object(), reply});
        return reply;
    }
    testing::TempDir dir;
    // Declared before the handle that points to it, so it is destroyed later.
    testing::FakeApplication app;
    AppHandle handle;
    shell::FileScope scope;
    Dispatcher dispatcher;
};

TEST_F(ClipboardCommands, ACopiedFileDecidesByItsName) {
    app.clipboard_image = platform::RgbaImage{1, 1, {0, 0, 0, 255}};
    app.clipboard_uris = {file_url(dir.touch("notes.txt"))};
    EXPECT_EQ(call("clipboard_has_image")->result, json(false))
        << "a text file, though a picture is there too";
    EXPECT_EQ(call("clipboard_file_status")->result->dump(), R"({"kind":"nonImage"})");

    const std::string picture = dir.touch("Shot.PNG");
    // Only the first reference counts, so the text file after it changes nothing. The extension is
    // matched without regard to case.
    app.clipboard_uris = {file_url(picture), file_url(dir.touch("second.txt"))};
    EXPECT_EQ(call("clipboard_has_image")->result, json(true));
    // The yes-or-no query grants no access; the status call below does.
    EXPECT_FALSE(scope.is_allowed(picture));
    EXPECT_EQ(call("clipboard_file_status")->result->dump(),
              R"({"kind":"image","path":")" + picture + R"("})");
    EXPECT_TRUE(scope.is_allowed(picture)) << "the page reads the file next";
}

TEST_F(ClipboardCommands, WithoutAFileThePictureDataDecides) {
    // The path is never created, so the reference is passed over.
    app.clipboard_uris = {file_url(dir / "gone.png")};
    EXPECT_EQ(call("clipboard_has_image")->result, json(false)) << "a missing file is no reference";
    EXPECT_EQ(call("clipboard_file_status")->result->dump(), R"({"kind":"none"})");
    app.clipboard_image = platform::RgbaImage{1, 1, {0, 0, 0, 255}};
    EXPECT_EQ(call("clipboard_has_image")->result, json(true));

    // With no application behind the handle, both commands answer as for an empty clipboard.
    handle.set(nullptr);
    EXPECT_EQ(call("clipboard_has_image")->result, json(false)) << "never a failure";
    EXPECT_EQ(call("clipboard_file_status")->result->dump(), R"({"kind":"none"})");
}

} // namespace
} // namespace ulo

/*
 * Drives the shell's services the way a page does, by command name and JSON arguments, and
 * compares the recorded replies. The fixture wires services, dispatcher and application
 * description around a fake application, which supplies dialog answers and clipboard content and
 * records emitted events, closed windows and quits. Window events are raised by calling the
 * callbacks that connect put into the description. File scope is shared state within a test:
 * dialog picks and drops widen it, and later file calls in the same test rely on that.
 */
#include "../support/fake_application.hpp"
#include "../support/recording_reply.hpp"
#include "../support/temp_dir.hpp"
#include "shell/drop_intake.hpp"
#include "shell/shell_services.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace ulo::shell {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::FakeApplication;
using testing::RecordingReply;
using testing::TempDir;

// The services wired as start-up wires them, over a fake window.
class Services : public ::testing::Test {
  protected:
    // The handle is still empty when commands and callbacks are registered and gets its
    // application last, so they have to look the application up when they run, not when they are
    // wired.
    void SetUp() override {
        config = buildShellConfiguration(assets_table).value();
        services.configure(config, home.str());
        services.register_commands(dispatcher, handle);
        services.connect(description, handle);
        handle.set(&app);
    }

    // Asks for a refusal first and dispatches only if there is none, so a refused command never
    // reaches its handler. The tests read result or error as soon as this returns, which requires
    // the handlers used here to reply before handle returns.
    std::shared_ptr<RecordingReply> call(const std::string& name, json args = json::object()) {
        auto reply = std::make_shared<RecordingReply>();
        const platform::CommandCall command{name, std::move(args), reply};
        if (auto refusal = services.refusal(command))
            reply->reject(*refusal);
        else
            dispatcher.handle(command);
        return reply;
    }

    TempDir home;
    TempDir elsewhere;
    // 32 * 32 * 4 = 4096 zero bytes. Declared before assets_table because that member's
    // initializer uses it.
    const std::vector<std::uint8_t> icon = std::vector<std::uint8_t>(32 * 32 * 4);
    EmbeddedAssetTable assets_table{{}, icon};
    ShellConfiguration config;
    ShellServices services{{.window_state = false}};
    Dispatcher dispatcher;
    AppHandle handle;
    FakeApplication app;
    platform::ApplicationDescription description;
};

// The expected texts tell the reasons apart: a command that is not granted, one that is granted
// but not offered, a path outside the scope, an argument of the wrong type and a feature without
// configuration.
TEST_F(Services, CallsAreJudgedBeforeTheyRun) {
    EXPECT_EQ(call("plugin:window|set_title", {{"title", "x"}})->error,
              "Command plugin:window|set_title not allowed by ACL");
    EXPECT_EQ(call("plugin:dialog|message")->error, "Command plugin:dialog|message not found")
        << "granted, but not offered by this shell";
    EXPECT_EQ(call("plugin:fs|read_text_file", {{"path", elsewhere / "a.txt"}})->error,
              "forbidden path: " + (elsewhere / "a.txt"));
    // The path lies in the folder that the next test writes to, so the complaint is about the
    // data: bytes must arrive as base64 text, not as an array of numbers.
    EXPECT_EQ(call("plugin:fs|write_file", {{"path", home / ".uloeditor/x"}, {"data", {1, 2}}})->error,
              "invalid args `data` for command `plugin:fs|write_file`: invalid type: sequence, expected "
              "base64 text");
    EXPECT_EQ(call("plugin:updater|check")->error, "no update feed is configured for this build");
}

TEST_F(Services, FileCallsWorkInsideTheScope) {
    EXPECT_EQ(call("plugin:fs|mkdir", {{"path", home / ".uloeditor"}, {"recursive", true}})->result,
              json(nullptr));
    const std::string settings = home / ".uloeditor/settings.json";
    EXPECT_EQ(call("plugin:fs|write_text_file", {{"path", settings}, {"data", "{}"}})->result, json(nullptr));
    // Append must extend the "{}" written before it; the reads below expect "{}\n".
    EXPECT_EQ(
        call("plugin:fs|write_text_file", {{"path", settings}, {"data", "\n"}, {"append", true}})->result,
        json(nullptr));
    EXPECT_EQ(call("plugin:fs|read_text_file", {{"path", settings}})->result, json("{}\n"));
    // read_file answers in base64: the bytes 7b 7d 0a of "{}\n" become e30K.
    EXPECT_EQ(call("plugin:fs|read_file", {{"path", settings}})->result, json("e30K"));
    EXPECT_EQ(call("plugin:fs|remove", {{"path", settings}})->result, json(nullptr));
    EXPECT_FALSE(fs::exists(settings));
}

TEST_F(Services, TheHomeFolderIsTheOneFolderThePathServiceNames) {
    EXPECT_EQ(call("plugin:path|resolve_directory", {{"directory", "home"}})->result, json(home.str()));
    EXPECT_EQ(
        call("plugin:path|resolve_directory", {{"directory", "cache"}})->error,
        "invalid args `directory` for command `plugin:path|resolve_directory`: unknown directory cache, "
        "expected home");
    EXPECT_EQ(call("plugin:path|resolve_directory")->error,
              "invalid args `directory` for command `plugin:path|resolve_directory`: command "
              "plugin:path|resolve_directory missing required key directory");
    EXPECT_EQ(call("plugin:path|join")->error, "Command plugin:path|join not found");

    // A second set of services with its own dispatcher, so that the home folder can vary without
    // touching the fixture.
    ShellServices bare{{.window_state = false}};
    Dispatcher bare_dispatcher;
    // Configures again before each call although the commands are registered just once, below. The
    // handler must therefore read the current home folder at call time. It dispatches directly,
    // without asking for a refusal.
    const auto resolve = [&](const std::string& home_folder) {
        bare.configure(config, home_folder);
        auto reply = std::make_shared<RecordingReply>();
        bare_dispatcher.handle({"plugin:path|resolve_directory", {{"directory", "home"}}, reply});
        return reply;
    };
    bare.register_commands(bare_dispatcher, handle);
    EXPECT_EQ(resolve("/home/ann//")->result, json("/home/ann")) << "no trailing separator";
    // Trimming trailing separators must stop at the root, or "/" would become an empty path.
    EXPECT_EQ(resolve("/")->result, json("/"));
    EXPECT_EQ(resolve("")->error, "cannot resolve home dir");
    EXPECT_EQ(resolve("relative/home")->error, "cannot resolve home dir");
}

TEST_F(Services, DialogPicksJoinTheScope) {
    const std::string picked = elsewhere.touch("art/hero.ulo");
    elsewhere.touch("art/sub/frame.png");
    // The fake dialog returns this as the user's choice; the file lies outside home and becomes
    // readable through the pick.
    app.dialog_answer = std::vector<std::string>{picked};
    const auto opened =
        call("plugin:dialog|open",
             {{"filters", {{{"name", "Ulo Editor File"}, {"extensions", {"ulo", "belum"}}}}}});
    EXPECT_EQ(opened->result, json(picked));
    ASSERT_EQ(app.dialogs.size(), 1u);
    EXPECT_EQ(app.dialogs[0].filters[0].extensions, (std::vector<std::string>{"ulo", "belum"}));
    // touch without content makes an empty file, so a successful read gives an empty string, as
    // opposed to an error.
    EXPECT_EQ(call("plugin:fs|read_text_file", {{"path", picked}})->result, json(""));
    EXPECT_TRUE(call("plugin:fs|read_file", {{"path", elsewhere / "art/other.ulo"}})->error);

    app.dialog_answer = std::vector<std::string>{elsewhere / "art"};
    // With multiple set, the result is an array even for one pick, while the single pick above
    // came back as a bare string. The recursive flag is what lets the read below reach
    // art/sub/frame.png and not just the folder's direct entries.
    EXPECT_EQ(
        call("plugin:dialog|open", {{"directory", true}, {"multiple", true}, {"recursive", true}})->result,
        json({elsewhere / "art"}));
    EXPECT_EQ(call("plugin:fs|read_file", {{"path", elsewhere / "art/sub/frame.png"}})->result, json(""));

    app.dialog_answer = std::vector<std::string>{elsewhere / "out.png"};
    EXPECT_EQ(call("plugin:dialog|save", {{"defaultPath", "untitled.png"}})->result,
              json(elsewhere / "out.png"));
    EXPECT_EQ(app.dialogs.back().kind, platform::FileDialogRequest::Kind::save);
    // The file does not exist before this call: choosing a name in the save dialog is enough to
    // allow writing it. "AQI=" decodes to the bytes 1 and 2.
    EXPECT_EQ(call("plugin:fs|write_file", {{"path", elsewhere / "out.png"}, {"data", "AQI="}})->result,
              json(nullptr));

    // No answer stands for a cancelled dialog, which the page sees as a null result and not as an
    // error.
    app.dialog_answer.reset();
    EXPECT_EQ(call("plugin:dialog|save")->result, json(nullptr)) << "cancelled";
    EXPECT_EQ(
        call("plugin:dialog|open", {{"filters", {{{"name", 1}}}}})->error,
        "invalid args `filters` for command `plugin:dialog|open`: invalid type: map, expected a sequence of "
        "{name, extensions}");
}

TEST_F(Services, AClipboardPictureIsReadInPartsUntilClosed) {
    EXPECT_EQ(call("plugin:clipboard|read_image")->result, json(nullptr));
    // Two pixels in one row, four bytes each, 8 bytes in total.
    app.clipboard_image = platform::RgbaImage{2, 1, {1, 2, 3, 255, 4, 5, 6, 0}};
    // The reply carries just a resource id. Size and pixels are fetched with it by separate calls,
    // and the id stays valid until the page closes it.
    const auto rid = call("plugin:clipboard|read_image")->result;
    ASSERT_TRUE(rid && rid->is_number_unsigned());
    // Comparing the dumped text also fixes the key order, width before height.
    EXPECT_EQ(call("plugin:image|size", {{"rid", *rid}})->result->dump(), R"({"width":2,"height":1})");
    // Base64 of the eight bytes in order: 1 2 3 gives AQID, 255 4 5 gives /wQF, and 6 0 gives
    // BgA=.
    EXPECT_EQ(call("plugin:image|rgba", {{"rid", *rid}})->result, json("AQID/wQFBgA="));
    EXPECT_EQ(call("plugin:resources|close", {{"rid", *rid}})->result, json(nullptr));
    EXPECT_EQ(call("plugin:image|size", {{"rid", *rid}})->error, "no resource with id " + rid->dump());

    EXPECT_EQ(call("plugin:clipboard|write_text", {{"text", "hello"}})->result, json(nullptr));
    EXPECT_EQ(call("plugin:clipboard|read_text")->result, json("hello"));
}

TEST_F(Services, TheCloseRequestGoesToThePageOnlyWhileItListens) {
    ASSERT_TRUE(description.on_close_requested);
    EXPECT_FALSE(description.on_close_requested()) << "nobody listens: the window closes";
    const auto id = call("plugin:event|listen", {{"event", "ulo://close-requested"}})->result;
    ASSERT_TRUE(id);
    // True means the page was told and decides itself, so the window stays open for now. The event
    // list is checked to show that exactly one event went out.
    EXPECT_TRUE(description.on_close_requested());
    ASSERT_EQ(app.emitted.size(), 1u);
    EXPECT_EQ(app.emitted[0].first, "ulo://close-requested");

    // Loading a page drops the listeners registered before it; otherwise the close request would
    // go to a page that no longer handles it and the window would stay open.
    description.on_page_load();
    EXPECT_FALSE(description.on_close_requested()) << "a reloaded page has no listeners";
    const auto again = call("plugin:event|listen", {{"event", "ulo://close-requested"}})->result;
    // An id kept from before the reload therefore cannot name a listener of the new page.
    EXPECT_NE(again, id) << "ids are not reused";
    EXPECT_EQ(
        call("plugin:event|unlisten", {{"event", "ulo://close-requested"}, {"eventId", *again}})->result,
        json(nullptr));
    EXPECT_FALSE(description.on_close_requested());

    EXPECT_EQ(call("plugin:window|destroy")->result, json(nullptr));
    // The call named no label, so the main window is the default.
    EXPECT_EQ(app.destroyed, (std::vector<std::string>{"main"}));
    EXPECT_EQ(call("plugin:window|destroy", {{"label", "other"}})->error, "no window labelled other");
}

TEST_F(Services, DroppedFilesJoinTheScopeBeforeThePageHearsOfThem) {
    const std::string image = elsewhere.touch("x.png");
    elsewhere.touch("folder/inner/a.ulo");
    // Hovering is reported to the page with its paths, but must not widen the scope.
    description.on_drag_drop({platform::DragDropEvent::Kind::over, {image}, 3, 4});
    EXPECT_FALSE(services.scope().is_allowed(image)) << "only a drop grants";
    description.on_drag_drop({platform::DragDropEvent::Kind::drop, {image, elsewhere / "folder"}, 10.5, 20});
    EXPECT_TRUE(services.scope().is_allowed(image));
    // A dropped folder is granted with its subfolders: the file sits two levels down.
    EXPECT_TRUE(services.scope().is_allowed(elsewhere / "folder/inner/a.ulo"));
    ASSERT_EQ(app.emitted.size(), 2u);
    EXPECT_EQ(app.emitted[0].first, drag_drop_event);
    // Positions are floating point, so 3 and 4 are written as 3.0 and 4.0. The comparison is on
    // text, so the key order counts as well.
    EXPECT_EQ(app.emitted[0].second.dump(),
              R"({"paths":[")" + image + R"("],"position":{"x":3.0,"y":4.0},"type":"over"})");
    EXPECT_EQ(app.emitted[1].second["type"], "drop");
}

TEST_F(Services, RestartEndsTheLoopAndMarksTheRestart) {
    EXPECT_FALSE(services.restart_requested());
    EXPECT_EQ(call("plugin:process|restart")->result, json(nullptr));
    EXPECT_TRUE(services.restart_requested());
    // The command asks the application to quit once and leaves the flag for the code that runs
    // after the loop.
    EXPECT_EQ(app.quits, 1);
}

} // namespace
} // namespace ulo::shell

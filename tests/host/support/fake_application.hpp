#pragma once

#include "platform/platform.hpp"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace ulo::testing {

// The platform's application without a window system: it records what it is asked to do and
// answers dialogs, clipboard reads and colour picks from what the test set up. Work posted to the
// main thread runs at once.
class FakeApplication final : public platform::Application {
  public:
    int run() override { return 0; }
    void quit() override { ++quits; }
    bool show_window(std::string_view label) override { return label == "main"; }
    bool hide_window(std::string_view label) override { return label == "main"; }
    bool focus_window(std::string_view label) override { return label == "main"; }
    void emit(std::string_view event, const nlohmann::ordered_json& payload) override {
        emitted.emplace_back(std::string(event), payload);
    }
    void after_page_caught_up(std::function<void()> done) override { done(); }
    bool post_to_main(std::function<void()> task) override {
        if (!main_thread_open)
            return false;
        task();
        return true;
    }
    bool destroy_window(std::string_view label) override {
        destroyed.emplace_back(label);
        return label == "main";
    }
    void set_hand_cursor() override { ++hand_cursors; }
    void recheck_pointer_target() override { ++pointer_rechecks; }
    void show_file_dialog(platform::FileDialogRequest request,
                          std::function<void(std::optional<std::vector<std::string>>)> done) override {
        dialogs.push_back(std::move(request));
        done(dialog_answer);
    }
    void read_clipboard_text(std::function<void(std::optional<std::string>)> done) override {
        done(clipboard_text);
    }
    void write_clipboard_text(const std::string& text) override { clipboard_text = text; }
    void read_clipboard_image(std::function<void(std::optional<platform::RgbaImage>)> done) override {
        done(clipboard_image);
    }
    void read_clipboard_file_uris(std::function<void(std::vector<std::string>)> done) override {
        done(clipboard_uris);
    }
    void sample_screen_color(std::function<void(platform::ScreenPick)> done) override {
        // A pick that stays open keeps its completion until the test ends it.
        open_picks.push_back(std::move(done));
    }

    std::vector<std::pair<std::string, nlohmann::ordered_json>> emitted;
    std::vector<std::string> destroyed;
    std::vector<platform::FileDialogRequest> dialogs;
    std::optional<std::vector<std::string>> dialog_answer;
    std::optional<std::string> clipboard_text;
    std::optional<platform::RgbaImage> clipboard_image;
    std::vector<std::string> clipboard_uris;
    std::deque<std::function<void(platform::ScreenPick)>> open_picks;
    bool main_thread_open = true;
    int quits = 0;
    int hand_cursors = 0;
    int pointer_rechecks = 0;
};

} // namespace ulo::testing

#include "window_system_commands.hpp"

#include <algorithm>
#include <cmath>

namespace ulo {
namespace {

int channel(double component) {
    const double scaled = std::round(std::clamp(component, 0.0, 1.0) * 255.0);
    return static_cast<int>(std::clamp(scaled, 0.0, 255.0));
}

} // namespace

std::string hex_color(const platform::ScreenColor& color) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const double component : {color.red, color.green, color.blue}) {
        const int value = channel(component);
        text += digits[value >> 4];
        text += digits[value & 15];
    }
    return text;
}

ColorPickAnswer::~ColorPickAnswer() {
    if (auto reply = take())
        reply->reject("channel closed");
}

std::shared_ptr<platform::Reply> ColorPickAnswer::take() {
    std::lock_guard lock(mutex_);
    return std::move(reply_);
}

void ColorPickAnswer::send(const platform::ScreenPick& pick) {
    auto reply = take();
    if (!reply)
        return;
    if (!pick)
        reply->reject(pick.error());
    else if (*pick)
        reply->resolve(hex_color(**pick));
    else
        reply->resolve(nullptr);
}

void ColorPickAnswer::fail(std::string message) {
    if (auto reply = take())
        reply->reject(std::move(message));
}

void register_window_system_commands(Dispatcher& dispatcher, AppHandle& app) {
    using Reply = std::shared_ptr<platform::Reply>;
    // Answered at once, before the pointer changes; a cursor that cannot be set is not reported.
    dispatcher.add("set_hand_cursor", [&app](const CommandArgs&, const Reply& reply) {
        if (platform::Application* application = app.get())
            application->post_to_main([application] { application->set_hand_cursor(); });
        reply->resolve(nullptr);
    });
    // Answered at once as well; without a window there is no pointer to look under.
    dispatcher.add("recheck_pointer_target", [&app](const CommandArgs&, const Reply& reply) {
        if (platform::Application* application = app.get())
            application->post_to_main([application] { application->recheck_pointer_target(); });
        reply->resolve(nullptr);
    });
    // The task hands the pick to the main thread and ends; the pick's completion answers the call,
    // so no worker waits while the user chooses.
    dispatcher.add_async("sample_screen_color", [&app](const CommandArgs&, const Reply& reply) {
        platform::Application* application = app.get();
        if (application == nullptr)
            return reply->reject("the window is not ready");
        auto answer = std::make_shared<ColorPickAnswer>(reply);
        const bool posted = application->post_to_main([application, answer] {
            application->sample_screen_color(
                [answer](const platform::ScreenPick& pick) { answer->send(pick); });
        });
        if (!posted)
            answer->fail("the main thread cannot take the colour pick");
    });
}

} // namespace ulo

#pragma once

#include "lib/app_handle.hpp"
#include "lib/dispatcher.hpp"
#include "platform/platform.hpp"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ulo {

// "#rrggbb" of a picked colour: each component clamped to 0..1, scaled to 255 and rounded with
// halves away from zero.
std::string hex_color(const platform::ScreenColor& color);

// The one answer of a screen pick. The first completion settles the call; later ones answer
// nobody; a pick that ends without any completion fails the call with "channel closed".
class ColorPickAnswer {
  public:
    explicit ColorPickAnswer(std::shared_ptr<platform::Reply> reply) : reply_(std::move(reply)) {}
    ColorPickAnswer(const ColorPickAnswer&) = delete;
    ColorPickAnswer& operator=(const ColorPickAnswer&) = delete;
    ~ColorPickAnswer();

    void send(const platform::ScreenPick& pick);
    void fail(std::string message);

  private:
    std::shared_ptr<platform::Reply> take();

    std::mutex mutex_;
    std::shared_ptr<platform::Reply> reply_;
};

// set_hand_cursor, recheck_pointer_target and sample_screen_color: all hand their window-system work to the
// main thread.
void register_window_system_commands(Dispatcher& dispatcher, AppHandle& app);

} // namespace ulo

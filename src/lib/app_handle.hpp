#pragma once

#include "platform/platform.hpp"

#include <atomic>

namespace ulo {

// The application is built after the commands are registered (the platform needs the dispatcher
// first). Commands that need the application reach it through this handle, which start-up fills
// once the window exists; before that it holds nothing.
class AppHandle {
  public:
    platform::Application* get() const { return app_.load(); }
    void set(platform::Application* app) { app_.store(app); }

  private:
    std::atomic<platform::Application*> app_{nullptr};
};

} // namespace ulo

#pragma once

#include <chrono>
#include <thread>

namespace ulo::testing {

// Asks `check` again and again until it holds or `limit` passes; whether it came to hold. For
// outcomes that another thread or process brings about at a time of its own.
template <class Check> bool eventually(Check check, std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (check())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace ulo::testing

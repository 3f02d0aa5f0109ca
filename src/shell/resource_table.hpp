#pragma once

#include "platform/platform.hpp"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace ulo::shell {

// Pictures the page holds by id (a clipboard image it reads in parts), until it closes them.
class ResourceTable {
  public:
    std::uint64_t add(platform::RgbaImage image);
    std::optional<platform::RgbaImage> image(std::uint64_t id) const;
    bool close(std::uint64_t id);

  private:
    mutable std::mutex mutex_;
    std::map<std::uint64_t, platform::RgbaImage> images_;
    std::uint64_t next_id_ = 1;
};

std::string unknown_resource(std::uint64_t id);

} // namespace ulo::shell

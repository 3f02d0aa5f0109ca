/*
 * Keeps pictures under increasing ids that start at 1 and are not reused after closing, with one
 * mutex around each access.
 */
#include "resource_table.hpp"

namespace ulo::shell {

std::uint64_t ResourceTable::add(platform::RgbaImage image) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = next_id_++;
    images_.emplace(id, std::move(image));
    return id;
}

std::optional<platform::RgbaImage> ResourceTable::image(std::uint64_t id) const {
    std::lock_guard lock(mutex_);
    const auto it = images_.find(id);
    if (it == images_.end())
        return std::nullopt;
    // Hands out a copy, so the caller's picture stays valid when another thread closes the id.
    return it->second;
}

bool ResourceTable::close(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    return images_.erase(id) > 0;
}

std::string unknown_resource(std::uint64_t id) {
    return "no resource with id " + std::to_string(id);
}

} // namespace ulo::shell

/*
 * Keeps window geometry in one JSON object with an entry per window label. Loading and saving both
 * start from read_state, which turns a file it cannot use into an empty object, so damage costs
 * the saved geometry but raises no error. A load checks each value before using it; a save puts
 * its entry into what was read and writes the whole object back.
 */
#include "window_state.hpp"

#include "base/file_system.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace ulo::shell {
namespace {

// Sizes and positions beyond what a window system can show are not a saved state but damage.
constexpr int coordinate_limit = 32767;

// The value is compared as 64 bits before it is narrowed: 4294968096 is refused, where a plain
// cast to int would give 800. A number written as 800.0 is refused too, since it is not stored as
// an integer.
std::optional<int> coordinate(const nlohmann::json& entry, const char* key, int low) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_integer())
        return std::nullopt;
    const auto value = it->get<std::int64_t>();
    if (value < low || value > coordinate_limit)
        return std::nullopt;
    return static_cast<int>(value);
}

nlohmann::json read_state(const std::string& file) {
    auto bytes = read_regular_file(file, FinalLink::refuse, 1 << 20);
    if (!bytes)
        return nlohmann::json::object();
    // With exceptions off, damaged text parses to a discarded value, which is not an object.
    auto state = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    return state.is_object() ? state : nlohmann::json::object();
}

std::string folder_of(const std::string& file) {
    const auto slash = file.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : file.substr(0, slash);
}

} // namespace

std::optional<std::string> window_state_file(std::string_view identifier) {
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        base = std::string(home) + "/.config";
    else
        return std::nullopt;
    return base + "/" + std::string(identifier) + "/window-state.json";
}

std::optional<platform::WindowGeometry> load_window_state(const std::string& file, std::string_view label) {
    const nlohmann::json state = read_state(file);
    const auto entry = state.find(label);
    if (entry == state.end() || !entry->is_object())
        return std::nullopt;
    const auto width = coordinate(*entry, "width", 1);
    const auto height = coordinate(*entry, "height", 1);
    if (!width || !height)
        return std::nullopt;
    platform::WindowGeometry geometry{.width = *width, .height = *height};
    const auto x = coordinate(*entry, "x", -coordinate_limit);
    const auto y = coordinate(*entry, "y", -coordinate_limit);
    // A position counts only as a pair: with x alone, the size is still restored and the x is
    // dropped.
    if (x && y) {
        geometry.positioned = true;
        geometry.x = *x;
        geometry.y = *y;
    }
    const auto maximized = entry->find("maximized");
    // The type check comes first because get<bool>() throws on a value of another type.
    geometry.maximized = maximized != entry->end() && maximized->is_boolean() && maximized->get<bool>();
    return geometry;
}

std::expected<void, std::string> save_window_state(const std::string& file, std::string_view label,
                                                   const platform::WindowGeometry& geometry) {
    nlohmann::json state = read_state(file);
    nlohmann::json entry = {
        {"width", geometry.width}, {"height", geometry.height}, {"maximized", geometry.maximized}};
    // The entry is built afresh, so a position saved earlier does not outlive an unpositioned
    // save.
    if (geometry.positioned) {
        entry["x"] = geometry.x;
        entry["y"] = geometry.y;
    }
    state[std::string(label)] = entry;
    if (auto made = create_dir_all(folder_of(file)); !made)
        return made;
    const std::string text = state.dump(2);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return write_file_no_follow(file, {bytes, text.size()});
}

} // namespace ulo::shell

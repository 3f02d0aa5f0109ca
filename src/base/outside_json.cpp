#include "outside_json.hpp"

namespace ulo {
namespace {

// Where the first level beyond the limit opens, as "line L, column C"; nothing when the text stays
// within it. Brackets inside strings do not count.
std::optional<std::string> too_deep_at(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    int line = 1;
    int column = 0;
    for (const char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > outside_json_max_depth)
                return "line " + std::to_string(line) + ", column " + std::to_string(column);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The reader's message without its "[json.exception.parse_error.101] " tag.
std::string reader_message(const std::exception& error) {
    std::string_view text = error.what();
    if (text.starts_with("[json.exception.")) {
        if (const auto end = text.find("] "); end != std::string_view::npos)
            text.remove_prefix(end + 2);
    }
    return std::string(text);
}

} // namespace

std::expected<nlohmann::json, std::string> parse_outside_json(std::string_view text) {
    if (auto where = too_deep_at(text))
        return std::unexpected("nesting deeper than " + std::to_string(outside_json_max_depth) +
                               " levels at " + *where);
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception& error) {
        return std::unexpected(reader_message(error));
    }
}

} // namespace ulo

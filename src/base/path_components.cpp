/*
 * Splits and compares '/'-separated paths as text, without touching the disk. Comparison and
 * extension lookup go through path_components, so "a//b/" and "a/b" count as the same there. The
 * checks for absolute paths, containment and control characters read the raw text instead.
 */
#include "path_components.hpp"

namespace ulo {

std::vector<std::string> path_components(std::string_view path) {
    std::vector<std::string> out;
    if (path.starts_with('/'))
        out.emplace_back("/");
    std::size_t pos = 0;
    bool first = true;
    // `pos` equals the size after a trailing separator or for an empty path; that gives one last
    // empty part, which is skipped, and the loop ends.
    while (pos <= path.size()) {
        const std::size_t end = std::min(path.find('/', pos), path.size());
        const std::string_view part = path.substr(pos, end - pos);
        if (!part.empty()) {
            const bool leading = first && !path.starts_with('/');
            if (part != "." || leading)
                out.emplace_back(part);
            first = false;
        }
        pos = end + 1;
    }
    return out;
}

bool same_path_components(std::string_view a, std::string_view b) {
    return path_components(a) == path_components(b);
}

std::string path_extension(std::string_view path, bool* present) {
    *present = false;
    const auto parts = path_components(path);
    if (parts.empty())
        return {};
    const std::string& name = parts.back();
    if (name == "/" || name == "." || name == "..")
        return {};
    const std::size_t dot = name.rfind('.');
    // ".profile" has no extension, while "a." has an empty one, which is why `present` is reported
    // apart from the text.
    if (dot == std::string::npos || dot == 0)
        return {};
    *present = true;
    return name.substr(dot + 1);
}

bool has_extension(std::string_view path, std::string_view extension) {
    bool present = false;
    const std::string ext = path_extension(path, &present);
    return present && ext == extension;
}

bool is_absolute_path(std::string_view path) {
    return path.starts_with('/') && path.find('\0') == std::string_view::npos;
}

bool is_within(std::string_view root, std::string_view child) {
    if (root == "/")
        return child.starts_with('/');
    if (!child.starts_with(root))
        return false;
    // The byte after the root must be a separator: "/a/bc" starts with "/a/b" but does not lie
    // within it.
    return child.size() == root.size() || child[root.size()] == '/';
}

bool has_control_character(std::string_view name) {
    for (std::size_t at = 0; at < name.size(); ++at) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (byte < 0x20 || byte == 0x7f)
            return true;
        // U+0080–U+009F in UTF-8.
        if (byte == 0xc2 && at + 1 < name.size() && static_cast<unsigned char>(name[at + 1]) < 0xa0 &&
            static_cast<unsigned char>(name[at + 1]) >= 0x80)
            return true;
    }
    return false;
}

} // namespace ulo

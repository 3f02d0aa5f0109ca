/*
 * Splits the text of one JSON object into its top-level members, mapping each key to the exact
 * source text of its value. It follows only quotes, brackets and separators, and does not check
 * that a value is itself valid JSON. Keys and values are views into `text`, so the map must not
 * outlive the buffer behind it.
 */
#include "json_member_spans.hpp"

namespace ulo {
namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skip_space(std::string_view text, std::size_t at) {
    while (at < text.size() && is_space(text[at]))
        ++at;
    return at;
}

// Where the string opening at `at` (its quote) ends, one past its closing quote; npos when it
// does not end.
std::size_t string_end(std::string_view text, std::size_t at) {
    for (std::size_t k = at + 1; k < text.size(); ++k) {
        // Skipping the character after a backslash keeps an escaped quote from ending the string.
        if (text[k] == '\\')
            ++k;
        else if (text[k] == '"')
            return k + 1;
    }
    return std::string_view::npos;
}

// Where the value beginning at `at` ends: past its closing bracket or quote, or at the first
// character that ends a plain value (number, true, false, null). npos when it does not end.
std::size_t value_end(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return std::string_view::npos;
    if (text[at] == '"')
        return string_end(text, at);
    if (text[at] != '{' && text[at] != '[') {
        std::size_t k = at;
        while (k < text.size() && text[k] != ',' && text[k] != '}' && text[k] != ']' && !is_space(text[k]))
            ++k;
        // Nothing before the separator, as in {"a":,"b":1}, means there is no value.
        return k == at ? std::string_view::npos : k;
    }
    std::size_t depth = 0;
    for (std::size_t k = at; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '"') {
            // Strings are stepped over whole, so the brace inside {"a":"}"} does not change the
            // depth.
            k = string_end(text, k);
            if (k == std::string_view::npos)
                return k;
            // string_end points past the quote, and the loop's own increment would skip one more
            // character.
            --k;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return k + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::optional<std::map<std::string_view, std::string_view>> json_member_spans(std::string_view text) {
    std::map<std::string_view, std::string_view> members;
    std::size_t at = skip_space(text, 0);
    if (at >= text.size() || text[at] != '{')
        return std::nullopt;
    at = skip_space(text, at + 1);
    // The empty object is settled here because the loop demands a key each round, which also
    // refuses a trailing comma.
    if (at < text.size() && text[at] == '}')
        return skip_space(text, at + 1) == text.size() ? std::optional(members) : std::nullopt;
    while (true) {
        if (at >= text.size() || text[at] != '"')
            return std::nullopt;
        const std::size_t key_end = string_end(text, at);
        if (key_end == std::string_view::npos)
            return std::nullopt;
        // `key_end` lies past the closing quote: in {"ab":1} `at` is 1 and `key_end` 5, so the
        // length is 5 - 1 - 2 = 2.
        const std::string_view key = text.substr(at + 1, key_end - at - 2);
        // Keys are compared as raw text, and an escape could spell the same key differently, so
        // such an object is refused.
        if (key.find('\\') != std::string_view::npos)
            return std::nullopt;
        at = skip_space(text, key_end);
        if (at >= text.size() || text[at] != ':')
            return std::nullopt;
        at = skip_space(text, at + 1);
        const std::size_t end = value_end(text, at);
        // emplace reports a key that is already present, so a duplicate refuses the whole object.
        if (end == std::string_view::npos || !members.emplace(key, text.substr(at, end - at)).second)
            return std::nullopt;
        at = skip_space(text, end);
        if (at < text.size() && text[at] == ',') {
            at = skip_space(text, at + 1);
            continue;
        }
        // Only white space may follow the closing brace.
        if (at < text.size() && text[at] == '}' && skip_space(text, at + 1) == text.size())
            return members;
        return std::nullopt;
    }
}

} // namespace ulo

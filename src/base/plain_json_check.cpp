/*
 * Checks JSON grammar in a single forward pass that builds no values. is_plain_json walks the
 * values in a loop and keeps its own stack of open brackets, so deep nesting does not use up the
 * call stack. A Reader holds the text and the one position that its parsing methods move forward.
 * When one of them answers false, the position may be left inside the bad text, so is_plain_json
 * gives up at once.
 */
#include "plain_json_check.hpp"

#include <vector>

namespace ulo {
namespace {

// With 15 digits and an exponent of at most 99, a number stays below 1e114, far inside a double's
// range, so overflow needs no test of its own.
constexpr int max_number_digits = 15;
constexpr int max_exponent_digits = 2;

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool at_end() const { return at_ >= text_.size(); }
    // Zero means the end of the text or a real NUL byte. No token accepts either, and at_end tells
    // them apart once the outermost value is complete.
    unsigned char peek() const { return at_end() ? 0 : static_cast<unsigned char>(text_[at_]); }
    unsigned char next() { return at_end() ? 0 : static_cast<unsigned char>(text_[at_++]); }

    void skip_space() {
        while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++at_;
    }

    bool word(std::string_view expected) {
        if (text_.substr(at_, expected.size()) != expected)
            return false;
        at_ += expected.size();
        return true;
    }

    // A string, its opening quote next.
    bool string() {
        ++at_;
        while (!at_end()) {
            const unsigned char c = next();
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!escape())
                    return false;
            } else if (c >= 0x80 && !utf8_tail(c)) {
                return false;
            }
        }
        return false;
    }

    // An object member's key and the colon after it, space before each allowed.
    bool member_key() {
        skip_space();
        if (peek() != '"' || !string())
            return false;
        skip_space();
        return next() == ':';
    }

    // A number, its first character next.
    bool number() {
        int digits = 0;
        if (peek() == '-')
            ++at_;
        // A leading zero stands alone: in "012" the number ends after "0", and the caller then
        // refuses the "1".
        if (peek() == '0') {
            ++at_;
            ++digits;
        } else if (peek() >= '1' && peek() <= '9') {
            digits += run_of_digits();
        } else {
            return false;
        }
        if (peek() == '.') {
            ++at_;
            const int fraction = run_of_digits();
            if (fraction == 0)
                return false;
            digits += fraction;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-')
                ++at_;
            const int exponent = run_of_digits();
            if (exponent == 0 || exponent > max_exponent_digits)
                return false;
        }
        // Digits on both sides of the point count, zeros included: "0.001" has four. Those of the
        // exponent do not.
        return digits <= max_number_digits;
    }

  private:
    int run_of_digits() {
        int count = 0;
        while (peek() >= '0' && peek() <= '9') {
            ++at_;
            ++count;
        }
        return count;
    }

    // Four hexadecimal digits, as a number; -1 when they are not.
    int hex4() {
        int value = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned char c = next();
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return -1;
            value = value * 16 + digit;
        }
        return value;
    }

    // What follows a backslash.
    bool escape() {
        const unsigned char c = next();
        if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't')
            return true;
        if (c != 'u')
            return false;
        const int unit = hex4();
        if (unit < 0 || (unit >= 0xdc00 && unit <= 0xdfff))
            return false;
        if (unit < 0xd800 || unit > 0xdbff)
            return true;
        if (next() != '\\' || next() != 'u')
            return false;
        const int low = hex4();
        return low >= 0xdc00 && low <= 0xdfff;
    }

    // Narrower bounds are passed for the first byte after certain leads, to shut out overlong
    // forms, surrogates and values above U+10FFFF. At the end of the text next() gives 0, below
    // every lower bound used, so a cut-off sequence fails.
    bool continuation(unsigned char low = 0x80, unsigned char high = 0xbf) {
        const unsigned char c = next();
        return c >= low && c <= high;
    }

    // The rest of a multi-byte UTF-8 sequence that `lead` began.
    bool utf8_tail(unsigned char lead) {
        if (lead >= 0xc2 && lead <= 0xdf)
            return continuation();
        if (lead == 0xe0)
            return continuation(0xa0, 0xbf) && continuation();
        if ((lead >= 0xe1 && lead <= 0xec) || lead == 0xee || lead == 0xef)
            return continuation() && continuation();
        if (lead == 0xed)
            return continuation(0x80, 0x9f) && continuation();
        if (lead == 0xf0)
            return continuation(0x90, 0xbf) && continuation() && continuation();
        if (lead >= 0xf1 && lead <= 0xf3)
            return continuation() && continuation() && continuation();
        if (lead == 0xf4)
            return continuation(0x80, 0x8f) && continuation() && continuation();
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

bool is_plain_json(std::string_view text, int max_depth) {
    Reader reader(text);
    // The open containers, innermost last: '{' or '['.
    std::vector<char> open;
    // Each turn reads one value. A container that is not empty goes straight to another turn for
    // its first item or member value; a finished scalar or an empty container falls through to the
    // inner loop.
    while (true) {
        reader.skip_space();
        // A value.
        const unsigned char c = reader.peek();
        if (c == '{' || c == '[') {
            reader.next();
            // Tested before the push, so exactly `max_depth` levels fit: with a limit of 2,
            // "[[1]]" passes and "[[[1]]]" does not.
            if (static_cast<int>(open.size()) >= max_depth)
                return false;
            open.push_back(static_cast<char>(c));
            reader.skip_space();
            if (reader.peek() == (c == '{' ? '}' : ']')) {
                reader.next();
                open.pop_back();
            } else if (c == '{') {
                if (!reader.member_key())
                    return false;
                continue;
            } else {
                continue;
            }
        } else if (c == '"') {
            if (!reader.string())
                return false;
        } else if (c == 't' || c == 'f' || c == 'n') {
            if (!reader.word(c == 't' ? "true" : c == 'f' ? "false" : "null"))
                return false;
        } else if (!reader.number()) {
            return false;
        }
        // After a value: the next member or item, or the ends of containers.
        while (true) {
            reader.skip_space();
            if (open.empty())
                return reader.at_end();
            const unsigned char after = reader.next();
            if (after == ',') {
                // A comma demands another value: "[1,]" fails in number() on the next turn, and an
                // object's trailing comma fails here in member_key().
                if (open.back() == '{' && !reader.member_key())
                    return false;
                break;
            }
            if (after != (open.back() == '{' ? '}' : ']'))
                return false;
            // The closed container is itself a finished value of its parent, so the loop looks
            // again for a comma or an end.
            open.pop_back();
        }
    }
}

} // namespace ulo

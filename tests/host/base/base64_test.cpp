/*
 * Checks base64 in both directions against fixed pairs and random buffers, and that decoding
 * refuses anything but the one padded standard form.
 */
#include "base/base64.hpp"

#include <gtest/gtest.h>
#include <random>

namespace ulo {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabetWithPadding) {
    // The bytes FB FF split into the six-bit values 62, 63 and 60, which gives "+/8=" and so
    // covers both symbols.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(encode_base64(bytes_of(plain)), text);
        EXPECT_EQ(decode_base64(text), bytes_of(plain)) << text;
    }
}

TEST(Base64, EveryBufferComesBackAsItWas) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    for (std::size_t size = 0; size < 300; ++size) {
        std::vector<std::uint8_t> bytes(size);
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        EXPECT_EQ(decode_base64(encode_base64(bytes)), bytes) << size;
    }
}

TEST(Base64, RefusesWhatIsNotPaddedStandardBase64) {
    // "Zh==" and "Zm9=" have good letters and padding, but the bits left over after the last byte
    // are not zero; "Zg==" and "Zm8=" are the accepted forms.
    for (const std::string_view text : {"Zg", "Zg=", "Z===", "====", "Zm9v====", "Zg==Zg==", "Zm-v", "Zm_v",
                                        "Zm9\n", "Zh==", "Zm9=", "Zm 9v", "[1,2]"})
        EXPECT_EQ(decode_base64(text), std::nullopt) << text;
}

} // namespace
} // namespace ulo

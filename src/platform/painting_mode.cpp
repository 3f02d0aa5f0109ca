/*
 * Settles whether the web view paints on the processor or the engine's default way, and words the
 * reason. The variable's text first becomes a setting; a forced setting decides alone, while an
 * open one leads to the renderer's name being fetched and matched against known software
 * rasterizers. The caller supplies both the text and the renderer lookup, and no state is kept
 * between calls.
 */
#include "painting_mode.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace ulo::platform {
namespace {

std::string lower(std::string_view text) {
    std::string lowered(text);
    // Taking each char as unsigned matters: std::tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

} // namespace

RenderingSettingRead read_rendering_setting(const char* value) {
    if (value == nullptr || *value == '\0')
        return {};
    const std::string word = lower(value);
    if (word == "auto")
        return {};
    if (word == "cpu")
        return {RenderingSetting::cpu, {}};
    if (word == "gpu")
        return {RenderingSetting::gpu, {}};
    // Spaces are not trimmed, so "cpu " ends here too; the warning quotes the value as typed, not
    // lowered.
    return {RenderingSetting::automatic, std::string(rendering_variable) + "=" + value +
                                             " is not one of cpu, gpu or auto; choosing by the GL driver"};
}

bool is_software_renderer(std::string_view renderer) {
    // Mesa's llvmpipe and softpipe (the classic driver file is swrast), Google's SwiftShader, and the
    // names a few drivers give a software fallback.
    static constexpr std::array<std::string_view, 5> software = {"llvmpipe", "softpipe", "swrast",
                                                                 "swiftshader", "software rasterizer"};
    // The words above must stay lowercase to match; "llvmpipe (LLVM 15)" matches by substring.
    const std::string name = lower(renderer);
    return std::ranges::any_of(software,
                               [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

PaintingChoice choose_painting(RenderingSetting setting,
                               const std::function<std::optional<std::string>()>& gl_renderer) {
    const std::string variable(rendering_variable);
    switch (setting) {
    case RenderingSetting::cpu:
        return {Painting::processor, variable + "=cpu"};
    case RenderingSetting::gpu:
        return {Painting::engine_default, variable + "=gpu"};
    case RenderingSetting::automatic:
        break;
    }
    // An empty function would throw here, so automatic needs a callable one.
    const std::optional<std::string> renderer = gl_renderer();
    // No name means processor, but an empty name matches no software word and gets the engine's
    // default.
    if (!renderer)
        return {Painting::processor, "no GL driver loads"};
    if (is_software_renderer(*renderer))
        return {Painting::processor, "the GL renderer is a software one (" + *renderer + ")"};
    return {Painting::engine_default, "the GL renderer is " + *renderer};
}

} // namespace ulo::platform

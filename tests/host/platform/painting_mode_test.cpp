/*
 * Checks the two steps that decide how painting is done. The user's setting is first read from
 * text into automatic, cpu or gpu, with a warning for an unknown word. choose_painting then
 * combines it with the renderer name, which it gets through a callback, so the tests can supply a
 * name and count the calls. Under automatic, a software renderer or a missing name leads to
 * painting on the processor.
 */
#include "platform/painting_mode.hpp"

#include <gtest/gtest.h>

namespace ulo::platform {
namespace {

TEST(PaintingMode, TheSettingIsReadCaseInsensitivelyAndAnUnknownValueIsSaidAndTakenAsAuto) {
    struct Case {
        const char* value;
        RenderingSetting setting;
        bool warned;
    };
    // Null (unset) and empty text both give automatic without a warning.
    const Case cases[] = {
        {nullptr, RenderingSetting::automatic, false},   {"", RenderingSetting::automatic, false},
        {"auto", RenderingSetting::automatic, false},    {"cpu", RenderingSetting::cpu, false},
        {"CPU", RenderingSetting::cpu, false},           {"gpu", RenderingSetting::gpu, false},
        {"software", RenderingSetting::automatic, true},
    };
    for (const Case& c : cases) {
        const RenderingSettingRead read = read_rendering_setting(c.value);
        EXPECT_EQ(read.setting, c.setting) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(!read.warning.empty(), c.warned) << (c.value ? c.value : "(unset)");
    }
    EXPECT_NE(read_rendering_setting("software").warning.find("ULO_RENDERING=software"), std::string::npos);
}

TEST(PaintingMode, SoftwareRenderersAreToldFromHardwareOnes) {
    for (const char* software :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa DRI swrast", "Google SwiftShader",
          "Software Rasterizer", "zink (llvmpipe (LLVM 15.0.6))"})
        EXPECT_TRUE(is_software_renderer(software)) << software;
    // The AMD name contains LLVM too, so matching on that word alone would wrongly take this card
    // for a software renderer.
    for (const char* hardware :
         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6)",
          "NVIDIA GeForce RTX 3060/PCIe/SSE2", "virgl (Intel(R) Iris(R) Xe Graphics)"})
        EXPECT_FALSE(is_software_renderer(hardware)) << hardware;
}

TEST(PaintingMode, AutoPaintsOnTheProcessorUnderSoftwareGlOrWithoutADriverAndTheSettingOverrides) {
    struct Case {
        RenderingSetting setting;
        // Empty when there is no driver to name a renderer.
        std::optional<std::string> renderer;
        Painting painting;
    };
    const Case cases[] = {
        {RenderingSetting::automatic, "llvmpipe (LLVM 15.0.6, 256 bits)", Painting::processor},
        {RenderingSetting::automatic, std::nullopt, Painting::processor},
        {RenderingSetting::automatic, "Mesa Intel(R) UHD Graphics 620", Painting::engine_default},
        {RenderingSetting::gpu, "llvmpipe (LLVM 15.0.6, 256 bits)", Painting::engine_default},
        {RenderingSetting::cpu, "Mesa Intel(R) UHD Graphics 620", Painting::processor},
    };
    for (const Case& c : cases) {
        // Counted by the callback, which the choice below has to run once for automatic and not at
        // all for cpu or gpu.
        int asked = 0;
        const PaintingChoice choice = choose_painting(c.setting, [&] {
            ++asked;
            return c.renderer;
        });
        EXPECT_EQ(choice.painting, c.painting) << choice.reason;
        // The driver is asked only when the user left the choice open: asking costs start-up time.
        EXPECT_EQ(asked, c.setting == RenderingSetting::automatic ? 1 : 0) << choice.reason;
    }
}

} // namespace
} // namespace ulo::platform

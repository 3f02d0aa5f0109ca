#pragma once

// How the web view paints: the engine's default (on the GPU where the machine has a driver for
// one) or on the processor. Mesa's software rasterizer, which virtual machines, remote desktops,
// machines without a GPU driver and headless displays use, crashes the engine's GPU painting
// thread under a large animation; painting on the processor holds there.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ulo::platform {

enum class Painting { engine_default, processor };

// The user's word on it: the environment variable below, "cpu", "gpu" or "auto" (the default).
enum class RenderingSetting { automatic, cpu, gpu };
inline constexpr std::string_view rendering_variable = "ULO_RENDERING";

struct RenderingSettingRead {
    RenderingSetting setting = RenderingSetting::automatic;
    std::string warning; // why a value that was set is not used; empty when it is
};

// Reads the variable's value (null when it is not set); a value it does not know counts as "auto".
RenderingSettingRead read_rendering_setting(const char* value);

// Whether a GL renderer's name (GL_RENDERER) is one of the software rasterizers.
bool is_software_renderer(std::string_view renderer);

struct PaintingChoice {
    Painting painting = Painting::engine_default;
    std::string reason;
};

// Chooses how to paint. `gl_renderer` is asked only when the setting leaves it open; it gives the
// name of the renderer the display's GL driver offers, or nothing when no driver loads.
PaintingChoice choose_painting(RenderingSetting setting,
                               const std::function<std::optional<std::string>()>& gl_renderer);

} // namespace ulo::platform

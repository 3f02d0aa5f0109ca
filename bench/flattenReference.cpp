// The plain C++ flatten that the flattening benchmark measures the editor against: the layers of a
// frame painted bottom to top, one pass per layer, source-over in integers with halves rounded up.
// The benchmark compiles it with g++ -O2 and hands it the same layer buffers in a file:
//
//   header: three little-endian 32-bit words: width, height, layer count;
//   per layer: 256 × 4 bytes of slot colours for the view (red, green, blue, and the alpha with the
//           layer opacity applied), 256 × 4 for the export (the colours' own alpha), then
//           width × height palette indices.
//
// Each way of flattening runs again and again for at least the given milliseconds of processor time.
// It prints one line per way, "<name> <megapixels per second>", and writes the three results (view RGBA,
// export RGBA, indices) to the output file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <vector>

namespace {

struct Layer {
    std::array<uint8_t, 1024> view;
    std::array<uint8_t, 1024> exported;
    std::vector<uint8_t> pixels;
};

void blend(std::vector<uint8_t>& out, const std::vector<Layer>& layers, bool applyOpacity) {
    std::fill(out.begin(), out.end(), 0);
    for (const Layer& layer : layers) {
        const uint8_t* colours = applyOpacity ? layer.view.data() : layer.exported.data();
        const size_t size = layer.pixels.size();
        for (size_t i = 0; i < size; i++) {
            const unsigned slot = layer.pixels[i];
            if (slot == 0)
                continue;
            const uint8_t* source = colours + slot * 4;
            const unsigned alpha = source[3];
            if (alpha == 0)
                continue;
            uint8_t* target = &out[i * 4];
            if (alpha == 255) {
                target[0] = source[0];
                target[1] = source[1];
                target[2] = source[2];
                target[3] = 255;
                continue;
            }
            const unsigned below = target[3] * (255 - alpha);
            const unsigned outAlpha = (510 * alpha + 2 * below + 255) / 510;
            const unsigned divisor = 510 * outAlpha;
            for (int channel = 0; channel < 3; channel++) {
                target[channel] =
                    (2 * (255 * source[channel] * alpha + target[channel] * below) + 255 * outAlpha) /
                    divisor;
            }
            target[3] = outAlpha;
        }
    }
}

void indices(std::vector<uint8_t>& out, const std::vector<Layer>& layers) {
    std::fill(out.begin(), out.end(), 0);
    for (const Layer& layer : layers) {
        const size_t size = layer.pixels.size();
        for (size_t i = 0; i < size; i++) {
            if (layer.pixels[i])
                out[i] = layer.pixels[i];
        }
    }
}

// Processor time this process has used, in milliseconds, so that other programs busy on the same
// machine do not count.
double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Megapixels per second of processor time of one way of flattening, run again and again for at least
// the minimum time after one warm-up run.
double megapixelsPerSecond(const std::function<void()>& flatten, double pixels, double minimumMs) {
    flatten();
    const double start = processorMs();
    unsigned runs = 0;
    double elapsedMs = 0;
    do {
        flatten();
        runs++;
        elapsedMs = processorMs() - start;
    } while (elapsedMs < minimumMs);
    return pixels * runs / (elapsedMs / 1000) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: flattenReference <input file> <minimum milliseconds> <output file>\n");
        return 2;
    }
    const double minimumMs = std::atof(argv[2]);
    std::ifstream input(argv[1], std::ios::binary);
    uint32_t header[3] = {};
    input.read(reinterpret_cast<char*>(header), sizeof header);
    const auto [width, height, layerCount] = header;
    const size_t size = size_t{width} * height;
    std::vector<Layer> layers(layerCount);
    for (Layer& layer : layers) {
        layer.pixels.resize(size);
        input.read(reinterpret_cast<char*>(layer.view.data()), layer.view.size());
        input.read(reinterpret_cast<char*>(layer.exported.data()), layer.exported.size());
        input.read(reinterpret_cast<char*>(layer.pixels.data()), static_cast<std::streamsize>(size));
    }
    if (!input) {
        std::fprintf(stderr, "flattenReference: the input file is short or malformed\n");
        return 1;
    }

    std::vector<uint8_t> view(size * 4), exported(size * 4), flat(size);
    const double pixels = static_cast<double>(size);
    std::printf("view %.3f\n", megapixelsPerSecond([&] { blend(view, layers, true); }, pixels, minimumMs));
    std::printf("export %.3f\n",
                megapixelsPerSecond([&] { blend(exported, layers, false); }, pixels, minimumMs));
    std::printf("indices %.3f\n", megapixelsPerSecond([&] { indices(flat, layers); }, pixels, minimumMs));

    std::ofstream output(argv[3], std::ios::binary);
    for (const auto* result : {&view, &exported, &flat})
        output.write(reinterpret_cast<const char*>(result->data()),
                     static_cast<std::streamsize>(result->size()));
    return output ? 0 : 1;
}

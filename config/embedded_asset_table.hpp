#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ulo {

// One interface file as the build stored it: brotli-compressed bytes under its absolute path.
struct AssetEntry {
    std::string_view path;
    std::span<const std::uint8_t> compressed;
};

// The interface files compiled into the executable, sorted by path.
struct EmbeddedAssetTable {
    std::span<const AssetEntry> entries;
    // The 32 x 32 RGBA window icon, compiled in beside the interface files.
    std::span<const std::uint8_t> window_icon;

    const AssetEntry* find(std::string_view path) const;
};

struct Asset {
    std::string path; // the table path that answered
    std::vector<std::uint8_t> bytes;
    std::string content_type;
};

// The table the build generated from the interface bundle.
const EmbeddedAssetTable& embedded_asset_table();

// Resolves a request path the way the page expects: "/" and unknown paths answer the page itself.
// Nothing only when the table lacks the page too, or its bytes do not decompress.
std::optional<Asset> lookupAsset(const EmbeddedAssetTable& table, std::string_view request_path);

std::string content_type_for(std::string_view path);

} // namespace ulo

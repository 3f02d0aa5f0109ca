/*
 * Answers a request path with the decompressed bytes and content type of a compiled-in file. The
 * path is normalised, tried against the table under up to three keys with the main page as
 * fallback, and the entry found is decompressed anew on each call. The binary search behind this
 * needs the entries sorted by path in byte order; in an unsorted table it can miss files that are
 * there.
 */
#include "embedded_asset_table.hpp"

#include "base/percent_decoding.hpp"

#include <algorithm>
#include <brotli/decode.h>

namespace ulo {
namespace {

constexpr std::string_view page_path = "/index.html";

std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> compressed) {
    std::vector<std::uint8_t> out;
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    if (state == nullptr)
        return std::nullopt;
    std::size_t available_in = compressed.size();
    const std::uint8_t* next_in = compressed.data();
    // This value only lets the loop start. All input is offered at once, so a cut-off stream ends
    // the loop asking for more input and fails the success check below.
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    std::uint8_t chunk[65536];
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        std::size_t available_out = sizeof chunk;
        std::uint8_t* next_out = chunk;
        result =
            BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
        out.insert(out.end(), chunk, next_out);
    }
    BrotliDecoderDestroyInstance(state);
    if (result != BROTLI_DECODER_RESULT_SUCCESS)
        return std::nullopt;
    return out;
}

} // namespace

const AssetEntry* EmbeddedAssetTable::find(std::string_view path) const {
    const auto it = std::ranges::lower_bound(entries, path, {}, &AssetEntry::path);
    return it != entries.end() && it->path == path ? &*it : nullptr;
}

std::string content_type_for(std::string_view path) {
    const auto dot = path.rfind('.');
    const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    if (ext == "html")
        return "text/html";
    if (ext == "js" || ext == "mjs")
        return "text/javascript";
    if (ext == "css")
        return "text/css";
    if (ext == "svg")
        return "image/svg+xml";
    if (ext == "woff2")
        return "font/woff2";
    if (ext == "woff")
        return "font/woff";
    if (ext == "png")
        return "image/png";
    if (ext == "json")
        return "application/json";
    return "application/octet-stream";
}

std::optional<Asset> lookupAsset(const EmbeddedAssetTable& table, std::string_view request_path) {
    std::string_view raw = request_path;
    // Done before percent_decode, so only a literal slash is dropped; "/" becomes empty here and
    // "index.html" further down.
    if (raw.ends_with('/'))
        raw.remove_suffix(1);
    std::string path = percent_decode(raw);
    if (path.starts_with('/'))
        path.erase(0, 1);
    if (path.empty())
        path = "index.html";

    const AssetEntry* entry = nullptr;
    // For "/docs/" the keys are "/docs", "/docs.html" and "/docs/index.html", in that order; the
    // first hit wins.
    for (const std::string& candidate : {"/" + path, "/" + path + ".html", "/" + path + "/index.html"}) {
        entry = table.find(candidate);
        if (entry != nullptr)
            break;
    }
    if (entry == nullptr)
        entry = table.find(page_path);
    if (entry == nullptr)
        return std::nullopt;
    auto bytes = decompress(entry->compressed);
    if (!bytes)
        return std::nullopt;
    // The type follows the entry found, not the request: "/missing.png" answered by the page is
    // text/html.
    return Asset{std::string(entry->path), std::move(*bytes), content_type_for(entry->path)};
}

} // namespace ulo

#pragma once

#include "config/embedded_asset_table.hpp"

#include <algorithm>
#include <brotli/encode.h>
#include <deque>
#include <string>
#include <vector>

namespace ulo::testing {

// A small asset table built in the test, compressed the way the build compresses the bundle.
class AssetFixture {
  public:
    void add(std::string path, const std::string& content) {
        std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(content.size()) + 16);
        std::size_t size = out.size();
        BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                              reinterpret_cast<const std::uint8_t*>(content.data()), &size, out.data());
        out.resize(size);
        paths_.push_back(std::move(path));
        blobs_.push_back(std::move(out));
    }

    // Entries sorted by path, as the generator emits them.
    EmbeddedAssetTable table() {
        entries_.clear();
        for (std::size_t i = 0; i < paths_.size(); ++i)
            entries_.push_back({paths_[i], blobs_[i]});
        std::ranges::sort(entries_, {}, &AssetEntry::path);
        return EmbeddedAssetTable{entries_};
    }

  private:
    std::deque<std::string> paths_;
    std::deque<std::vector<std::uint8_t>> blobs_;
    std::vector<AssetEntry> entries_;
};

} // namespace ulo::testing

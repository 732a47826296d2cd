#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace engine {

// A TrueType or OpenType font file of a bundle or of the built-in resources; texts name it.
class FontAsset : public Asset {
public:
    static constexpr std::string_view kAssetType = "Font";
    FontAsset(std::string name, std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) { setName(std::move(name)); }
    std::string_view assetType() const override { return kAssetType; }
    const std::vector<std::uint8_t> &bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace engine

#pragma once
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Asset.h"

namespace engine {

// An output group of the mixer: every source routed to it is scaled by its volume.
class AudioMixerGroup : public Asset {
public:
    static constexpr std::string_view kAssetType = "AudioMixerGroup";
    explicit AudioMixerGroup(std::string name, float volume = 1) : volume_(std::max(volume, 0.f)) {
        setName(std::move(name));
    }
    std::string_view assetType() const override { return kAssetType; }

    // A linear gain, 0 or more.
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = std::max(v, 0.f); }

private:
    float volume_;
};

} // namespace engine

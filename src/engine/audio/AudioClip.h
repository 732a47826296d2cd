#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// A sound asset (WAV, OGG and whatever else libsndfile reads). Its format is read when the clip
// is made; the samples are decoded now when it preloads its data, otherwise on loadAudioData or
// on the first play, and can be freed again with unloadAudioData.
class AudioClip : public Asset {
public:
    static constexpr std::string_view kAssetType = "AudioClip";

    // Null with *error set when the bytes are no sound libsndfile can read, or when a preloading
    // clip's samples are damaged.
    static std::shared_ptr<AudioClip> fromMemory(std::string name, std::vector<std::uint8_t> bytes,
                                                 bool preloadAudioData = true, std::string *error = nullptr);
    static std::shared_ptr<AudioClip> fromFile(std::string name, std::string path, bool preloadAudioData = true,
                                               std::string *error = nullptr);
    // A clip of samples already decoded: interleaved frames of `channels` samples in -1..1.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency);

    std::string_view assetType() const override { return kAssetType; }

    float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0; }
    std::int64_t samples() const { return frames_; }   // frames: samples per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    bool preloadAudioData() const { return preload_; }
    AudioDataLoadState loadState() const { return state_; }
    // Why the last load failed ("" when it did not).
    const std::string &loadError() const { return error_; }

    // Decodes the samples; true when they are loaded. A failure is logged and leaves the clip
    // Failed with loadError() set.
    bool loadAudioData();
    // Frees the decoded samples (a clip made from samples keeps them); true when freed.
    bool unloadAudioData();

    // Interleaved samples; empty unless Loaded.
    const std::vector<float> &data() const { return data_; }

private:
    AudioClip() = default;
    bool decode(std::string *error);

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::string path_;
    bool fromSamples_ = false;
    bool preload_ = true;
    std::int64_t frames_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
    std::string error_;
    std::vector<float> data_;
};

} // namespace engine

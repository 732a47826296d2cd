#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioSource;

// Where mixed sound goes: interleaved stereo float frames at the mixer's rate.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void write(const float *frames, std::size_t count) = 0;
    virtual std::string_view kind() const = 0;
};

// The software mixer: once a frame (at the frame's end) it mixes the frame's unscaled time
// worth of samples (a second at most; sources skip the rest silently) from every playing source
// and hands them to the output. Output goes nowhere
// until a WAV file or a sound device is asked for.
class AudioSystem : public Service {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 32;
    static constexpr std::uint64_t kMaxFramesPerTick = kSampleRate;

    AudioSystem();
    ~AudioSystem() override;
    // The running engine's mixer.
    static AudioSystem &get();

    // The listener: a paused listener holds every source that does not ignore the pause.
    bool listenerPaused() const { return paused_; }
    void setListenerPaused(bool p) { paused_ = p; }
    float listenerVolume() const { return volume_; }
    void setListenerVolume(float v);

    // Mixer groups by name, for sources and for tree files (asset type "AudioMixerGroup").
    std::shared_ptr<AudioMixerGroup> addMixerGroup(const std::string &name, float volume = 1);
    std::shared_ptr<AudioMixerGroup> findMixerGroup(std::string_view name) const;

    // Outputs. Each replaces the current one (a WAV file is finished when it is replaced).
    void useNullOutput();
    // 16-bit stereo WAV at the mixer's rate; false with *error set when the file can't be made.
    bool writeToWavFile(const std::string &path, std::string *error = nullptr);
    // The sound card through SDL2 ("" for the default device); false with *error set when SDL2
    // is not built in or the device can't be opened, and the current output stays.
    bool openDevice(const std::string &deviceName = "", std::string *error = nullptr);
    void setOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput &output() { return *output_; }

    // Mixes that many frames now (the frame hook calls it); frames mixed so far.
    void mix(std::size_t frames);
    std::uint64_t framesMixed() const { return framesMixed_; }

private:
    friend class AudioSource;
    void add(AudioSource *s);
    void remove(AudioSource *s);
    void onFrame();
    // Mixes into out, or only advances the sources when out is null.
    void mixBlock(float *out, std::size_t frames);

    int hook_ = 0;
    bool paused_ = false;
    float volume_ = 1;
    double clockStart_ = 0;
    std::uint64_t clockFrames_ = 0;
    std::uint64_t framesMixed_ = 0;
    std::uint64_t nextPlayOrder_ = 0;
    std::vector<AudioSource *> sources_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<float> buffer_;
    std::vector<AudioSource *> playing_, heard_;   // scratch lists of one block
};

// The listener's pause and volume, as the games use them.
class AudioListener {
public:
    static bool pause() { return AudioSystem::get().listenerPaused(); }
    static void setPause(bool p) { AudioSystem::get().setListenerPaused(p); }
    static float volume() { return AudioSystem::get().listenerVolume(); }
    static void setVolume(float v) { AudioSystem::get().setListenerVolume(v); }
};

} // namespace engine

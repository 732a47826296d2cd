/*
 * Holds the playback state of one source, while AudioSystem reads the samples and moves the
 * position. play loads the clip if needed and registers the source through attach; stop, which
 * also runs on disable and on a clip change, takes it out through detach. The mixer drops a
 * stopped source by itself, so system_ can become null without a call here. The position is
 * counted in clip frames and becomes seconds only in time and setTime.
 */
#include "engine/audio/AudioSource.h"
#include "engine/Registry.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() = default;

// The mixer keeps raw pointers, so a dying source has to leave its list.
AudioSource::~AudioSource() { detach(); }

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // position_ counts frames of the old clip and means nothing in the new one.
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) { volume_ = std::clamp(v, 0.f, 1.f); }
void AudioSource::setPitch(float p) { pitch_ = std::clamp(p, 0.f, 3.f); }
void AudioSource::setPriority(int p) { priority_ = std::clamp(p, 0, 256); }
void AudioSource::setSpatialBlend(float b) { spatialBlend_ = std::clamp(b, 0.f, 1.f); }

void AudioSource::attach() {
    if (!system_) {
        Engine *e = Engine::current();
        if (!e) return;
        system_ = &e->service<AudioSystem>();
        system_->add(this);
    }
    // Taken on each play, even when already registered, so a restarted source ranks as the latest
    // among equal priorities.
    playOrder_ = system_->nextPlayOrder_++;
}

void AudioSource::detach() {
    if (system_) system_->remove(this);
    system_ = nullptr;
}

void AudioSource::play() {
    if (!gameObject() || !isActiveAndEnabled()) {
        Log::warning("AudioSource: cannot play a disabled source (" + describe() + ")");
        return;
    }
    if (!clip_) return;
    if (clip_->loadState() != AudioDataLoadState::Loaded && !clip_->loadAudioData()) return;
    if (state_ == State::Playing || position_ >= static_cast<double>(clip_->samples())) position_ = 0;
    state_ = State::Playing;
    attach();
}

void AudioSource::stop() {
    state_ = State::Stopped;
    position_ = 0;
    detach();
}

void AudioSource::pause() {
    // A paused source stays registered but mixBlock passes over it, so unPause only has to flip
    // the state back.
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

float AudioSource::time() const {
    if (!clip_ || clip_->frequency() <= 0) return 0;
    return static_cast<float>(position_ / clip_->frequency());
}

void AudioSource::setTime(float seconds) {
    if (!clip_ || clip_->samples() <= 0 || !std::isfinite(seconds)) return;
    // As an example, 0.7f at 44100 Hz gives about 30869.9995 and rounds to 30870. The upper bound
    // is the last frame, so mixing starts on a real sample.
    double frames = static_cast<double>(clip_->samples());
    // To the nearest whole frame: seconds come as floats.
    position_ = std::clamp(std::round(static_cast<double>(seconds) * clip_->frequency()), 0.0, frames - 1);
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::describe(TypeBuilder<AudioSource> &t) {
    // Values with a range go through their setters, so what the registry writes is clamped too.
    t.field("clip", &AudioSource::clip_)
        .field("outputAudioMixerGroup", &AudioSource::group_)
        .property<float>("volume", [](const AudioSource &s) { return s.volume_; },
                         [](AudioSource &s, const float &v) { s.setVolume(v); })
        .property<float>("pitch", [](const AudioSource &s) { return s.pitch_; },
                         [](AudioSource &s, const float &v) { s.setPitch(v); })
        .property<int>("priority", [](const AudioSource &s) { return s.priority_; },
                       [](AudioSource &s, const int &v) { s.setPriority(v); })
        .property<float>("spatialBlend", [](const AudioSource &s) { return s.spatialBlend_; },
                         [](AudioSource &s, const float &v) { s.setSpatialBlend(v); })
        .field("mute", &AudioSource::mute_)
        .field("loop", &AudioSource::loop_)
        .field("ignoreListenerPause", &AudioSource::ignoreListenerPause_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop)
        .method("Pause", &AudioSource::pause)
        .method("UnPause", &AudioSource::unPause);
}

} // namespace engine

ENGINE_REGISTER_DESCRIBED_COMPONENT(engine::AudioSource, "AudioSource");

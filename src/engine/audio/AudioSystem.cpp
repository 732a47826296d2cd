/*
 * Mixes playing sources into interleaved stereo floats and hands them to one output: nothing, a
 * WAV file or an SDL device. At the end of a frame onFrame turns elapsed unscaled time into a
 * number of sample frames, mix cuts that into blocks, and mixBlock adds up the sources, advances
 * them and drops those that stopped. Sources register themselves as raw pointers, and whichever
 * side goes first clears the link. Each change of output ends with one in place, so mix can write
 * without a null check.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <sndfile.h>
#ifdef CASINO_HAVE_SDL2
#include <SDL.h>
#endif

#include "engine/Log.h"
#include "engine/audio/AudioSource.h"

namespace engine {

namespace {

// Largest block given to the output at once. Voices are chosen once per block, so a voice freed by
// an ending sound is taken up from the next block, at most about 21 ms later.
constexpr std::size_t kBlockFrames = 1024;

class NullOutput : public AudioOutput {
public:
    void write(const float *, std::size_t) override {}
    std::string_view kind() const override { return "null"; }
};

class WavFileOutput : public AudioOutput {
public:
    explicit WavFileOutput(SNDFILE *f) : file_(f) {}
    ~WavFileOutput() override { sf_close(file_); }
    void write(const float *frames, std::size_t count) override {
        sf_writef_float(file_, frames, static_cast<sf_count_t>(count));
    }
    std::string_view kind() const override { return "wav"; }

private:
    SNDFILE *file_;
};

#ifdef CASINO_HAVE_SDL2
// Frames are queued from the main thread; SDL plays them on its own thread.
class SdlOutput : public AudioOutput {
public:
    explicit SdlOutput(SDL_AudioDeviceID dev) : dev_(dev) {}
    ~SdlOutput() override {
        // Pairs with SDL_InitSubSystem in openDevice. SDL counts these calls, and openDevice makes
        // its own before dropping the former output, so audio stays up while devices are switched.
        SDL_CloseAudioDevice(dev_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void write(const float *frames, std::size_t count) override {
        // Keep latency bounded when frames come faster than the card plays them.
        constexpr Uint32 kMaxQueued = AudioSystem::kSampleRate / 4 * AudioSystem::kChannels * sizeof(float);
        // The limit is 12000 frames of 8 bytes, a quarter of a second. Above it the whole block is
        // dropped, though the sources have already moved past it.
        if (SDL_GetQueuedAudioSize(dev_) > kMaxQueued) return;
        SDL_QueueAudio(dev_, frames, static_cast<Uint32>(count * AudioSystem::kChannels * sizeof(float)));
    }
    std::string_view kind() const override { return "device"; }

private:
    SDL_AudioDeviceID dev_;
};
#endif

} // namespace

AudioSystem::AudioSystem() : output_(std::make_unique<NullOutput>()) {
    if (Engine *e = Engine::current()) {
        // Time that passed before the mixer existed is not owed.
        clockStart_ = e->timeState().unscaledTime;
        hook_ = e->addFrameHook(FramePhase::FrameEnd, [this] { onFrame(); });
    }
}

AudioSystem::~AudioSystem() {
    // Sources can outlive the mixer; with system_ null their detach no longer calls into it.
    for (AudioSource *s : sources_) s->system_ = nullptr;
    if (hook_)
        if (Engine *e = Engine::current()) e->removeFrameHook(hook_);
}

AudioSystem &AudioSystem::get() { return Engine::get().service<AudioSystem>(); }

// A value that is not finite counts as 0, since clamp would let a NaN through into the samples.
void AudioSystem::setListenerVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

std::shared_ptr<AudioMixerGroup> AudioSystem::addMixerGroup(const std::string &name, float volume) {
    // An existing group is returned with its own volume; the argument applies only to a new one.
    if (auto g = findMixerGroup(name)) return g;
    groups_.push_back(std::make_shared<AudioMixerGroup>(name, volume));
    return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioSystem::findMixerGroup(std::string_view name) const {
    for (auto &g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

void AudioSystem::useNullOutput() { output_ = std::make_unique<NullOutput>(); }

bool AudioSystem::writeToWavFile(const std::string &path, std::string *error) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        std::string why = "audio: cannot write '" + path + "': " + sf_strerror(nullptr);
        Log::warning(why);
        if (error) *error = why;
        return false;
    }
    // Limits samples beyond full scale instead of letting them wrap around in the conversion to 16
    // bits.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // The header stays current, so the file can be inspected while the module runs.
    sf_command(f, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    output_.reset();   // finish a previous file first: it may be the same path
    output_ = std::make_unique<WavFileOutput>(f);
    return true;
}

bool AudioSystem::openDevice(const std::string &deviceName, std::string *error) {
    std::string why;
#ifdef CASINO_HAVE_SDL2
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("audio: no sound system: ") + SDL_GetError();
    } else {
        // No callback is set, so SDL takes its sound from SDL_QueueAudio.
        SDL_AudioSpec want{}, have{};
        want.freq = kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = 1024;
        // The final 0 allows no change of format: SDL converts for the hardware, and the mixer
        // keeps its fixed rate and channels.
        SDL_AudioDeviceID dev =
            SDL_OpenAudioDevice(deviceName.empty() ? nullptr : deviceName.c_str(), 0, &want, &have, 0);
        if (dev == 0) {
            why = "audio: cannot open sound device '" + deviceName + "': " + SDL_GetError();
            // No SdlOutput exists to undo the init, so it is undone here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            output_.reset();
            output_ = std::make_unique<SdlOutput>(dev);
            // SDL opens devices paused.
            SDL_PauseAudioDevice(dev, 0);
            Log::info(deviceName.empty() ? std::string("audio: playing on the default sound device")
                                         : "audio: playing on sound device '" + deviceName + "'");
            return true;
        }
    }
#else
    why = "audio: no sound device support in this build";
#endif
    Log::warning(why);
    if (error) *error = why;
    return false;
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<NullOutput>();
}

void AudioSystem::add(AudioSource *s) {
    // A source listed twice would be mixed twice and advance at double speed.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::remove(AudioSource *s) { std::erase(sources_, s); }

void AudioSystem::onFrame() {
    // Frames follow the unscaled clock as a whole, so rounding never drifts from frame to frame.
    double elapsed = Engine::get().timeState().unscaledTime - clockStart_;
    // The small addition keeps a product such as 799.9999999 from being floored to 799. At 144
    // frames a second the totals run 333, 666, 1000, so the steps are 333, 333 and 334 and no
    // fraction is lost.
    auto due = static_cast<std::uint64_t>(std::floor(elapsed * kSampleRate + 1e-6));
    if (due > clockFrames_) {
        std::uint64_t n = due - clockFrames_;
        clockFrames_ = due;
        // After a long frame (the app was in the background) only its last second is mixed; the
        // rest passes in silence, so one frame never does minutes of mixing.
        if (n > kMaxFramesPerTick) {
            // After 3 seconds n is 144000: 96000 frames only advance the sources, then 48000 are
            // mixed. The skipped ones reach neither the output nor framesMixed_.
            mixBlock(nullptr, static_cast<std::size_t>(n - kMaxFramesPerTick));
            n = kMaxFramesPerTick;
        }
        mix(static_cast<std::size_t>(n));
    }
}

void AudioSystem::mix(std::size_t frames) {
    buffer_.resize(kBlockFrames * kChannels);
    while (frames > 0) {
        // 1600 frames, for instance, become blocks of 1024 and 576.
        std::size_t n = std::min(frames, kBlockFrames);
        mixBlock(buffer_.data(), n);
        output_->write(buffer_.data(), n);
        framesMixed_ += n;
        frames -= n;
    }
}

void AudioSystem::mixBlock(float *out, std::size_t frames) {
    if (out) std::fill(out, out + frames * kChannels, 0.f);

    // The scratch lists are members so their memory is reused from block to block.
    auto &playing = playing_;
    playing.clear();
    for (AudioSource *s : sources_)
        if (s->state_ == AudioSource::State::Playing) playing.push_back(s);
    // With more sources than voices, the most important (then the earliest started) are heard.
    auto &heard = heard_;
    heard.clear();
    // When all sources fit, heard stays empty, which the audible test below reads as everyone
    // being heard.
    if (playing.size() > static_cast<std::size_t>(kMaxVoices)) {
        heard = playing;
        std::stable_sort(heard.begin(), heard.end(), [](const AudioSource *a, const AudioSource *b) {
            // A lower number wins. With 33 sources at priority 128, the one started last falls
            // silent.
            return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->playOrder_ < b->playOrder_;
        });
        heard.resize(kMaxVoices);
    }

    for (AudioSource *s : playing) {
        const AudioClip *clip = s->clip_.get();
        if (!clip || clip->loadState() != AudioDataLoadState::Loaded || clip->samples() <= 0) {
            // Its data went away under it.
            s->state_ = AudioSource::State::Stopped;
            s->position_ = 0;
            continue;
        }
        // A held source keeps both its position and its Playing state.
        if (paused_ && !s->ignoreListenerPause_) continue;

        const bool audible = heard.empty() || std::find(heard.begin(), heard.end(), s) != heard.end();
        // A gain of 0 covers muting, a lost voice and a null out alike, and leads to the branch
        // that never touches out.
        float gain = !out || s->mute_ || !audible ? 0.f : std::clamp(s->volume_, 0.f, 1.f) * volume_;
        if (s->group_) gain *= s->group_->volume();
        const double length = static_cast<double>(clip->samples());
        // Clip frames per output frame: a 44100 Hz clip at pitch 1 moves 0.91875 each time, which
        // also resamples it.
        const double step = static_cast<double>(clip->frequency()) / kSampleRate * std::clamp(s->pitch_, 0.f, 3.f);
        double pos = s->position_;
        bool ended = false;

        if (gain <= 0.f) {
            // Silent sources still advance.
            pos += step * static_cast<double>(frames);
            if (pos >= length) {
                // fmod copes with a clip shorter than the block: from 900 in a clip of 1000, 1024
                // steps of 1 reach 1924 and wrap to 924.
                if (s->loop_) pos = std::fmod(pos, length);
                else ended = true;
            }
        } else {
            const float *d = clip->data().data();
            const int ch = clip->channels();
            const auto last = static_cast<std::int64_t>(clip->samples()) - 1;
            for (std::size_t i = 0; i < frames; ++i) {
                auto i0 = static_cast<std::int64_t>(pos);
                auto frac = static_cast<float>(pos - static_cast<double>(i0));
                // The frame to blend towards. The last frame of a loop blends into the first,
                // which smooths the seam; without a loop it blends with itself rather than reading
                // past the end.
                std::int64_t i1 = i0 < last ? i0 + 1 : (s->loop_ ? 0 : i0);
                const float *a = d + i0 * ch;
                const float *b = d + i1 * ch;
                // Linear interpolation: at position 10.25 this is three quarters of frame 10 and
                // one quarter of frame 11.
                float l = a[0] + (b[0] - a[0]) * frac;
                // Mono goes to both sides; channels after the second are not played.
                float r = ch > 1 ? a[1] + (b[1] - a[1]) * frac : l;
                out[i * 2] += l * gain;
                out[i * 2 + 1] += r * gain;
                pos += step;
                if (pos >= length) {
                    if (s->loop_) {
                        pos = std::fmod(pos, length);
                    } else {
                        ended = true;
                        // The rest of the block keeps what other sources put there.
                        break;
                    }
                }
            }
        }
        if (ended) {
            s->state_ = AudioSource::State::Stopped;
            s->position_ = 0;
        } else {
            s->position_ = pos;
        }
    }

    // Clamped only after all sources are added: two at 0.8 make 1.6, which becomes 1.
    if (out)
        for (std::size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
    // Stopped sources leave the mixer until they play again.
    std::erase_if(sources_, [](AudioSource *s) {
        if (s->state_ != AudioSource::State::Stopped) return false;
        // attach registers only a source whose system_ is null, so without this a later play would
        // not be heard.
        s->system_ = nullptr;
        return true;
    });
}

} // namespace engine

#pragma once
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/RegistryFwd.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioSystem;

// Plays one clip into the mixer. Playback advances only while the mixer mixes (once a frame, by
// the frame's unscaled time); a muted source advances silently.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip> &clip() const { return clip_; }
    // Changing the clip stops playback and rewinds.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float v);
    bool mute() const { return mute_; }
    void setMute(bool m) { mute_ = m; }
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    // Playback rate, 0 to 3 (0 holds the position).
    float pitch() const { return pitch_; }
    void setPitch(float p);
    // 0 is the most important, 256 the least; when more sources play than the mixer has voices,
    // the least important are silenced (they still advance).
    int priority() const { return priority_; }
    void setPriority(int p);
    // 0 plays in 2D, 1 fully positioned. Kept for the games; the mixer plays every source in 2D.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float b);
    // When set, the source plays on while the listener is paused.
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool v) { ignoreListenerPause_ = v; }
    const std::shared_ptr<AudioMixerGroup> &outputAudioMixerGroup() const { return group_; }
    void setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> g) { group_ = std::move(g); }
    // Plays the clip when the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool v) { playOnAwake_ = v; }

    // Plays from the current position (the start after stop or the clip's end, where pause left
    // it, or what setTime set); restarts a source that is already playing. Needs an enabled
    // source on an active object and a clip whose data loads.
    void play();
    void stop();
    void pause();
    void unPause();
    // True from play until stop, pause or the clip's end; also while the listener holds it.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Playback position in seconds of the clip.
    float time() const;
    void setTime(float seconds);

    using Component::describe;   // the log-line form stays reachable beside the registration one
    static void describe(TypeBuilder<AudioSource> &t);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    void attach();
    void detach();

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1;
    float pitch_ = 1;
    float spatialBlend_ = 0;
    int priority_ = 128;
    bool mute_ = false;
    bool loop_ = false;
    bool ignoreListenerPause_ = false;
    bool playOnAwake_ = true;

    State state_ = State::Stopped;
    double position_ = 0;   // in clip frames
    std::uint64_t playOrder_ = 0;
    AudioSystem *system_ = nullptr;   // set while the mixer knows this source
};

} // namespace engine

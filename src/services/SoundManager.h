/*
 * Tracks the app's short sounds and its music as state inside one component, and offers them
 * through static calls so that callers need not hold a pointer to it. Sounds sit in one vector of
 * SMSoundPtr handles. Music is split in two: at most one current track, with its fade-in state,
 * and a list of older tracks fading out. Work that spans frames is declared as coroutines, one for
 * loading a clip and one for a delayed start, while the component hooks awake, update, lateUpdate
 * and onDestroy tie the state to the engine's life cycle.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "services/SMSound.h"
#include "services/SoundManagerSettings.h"

// The shared pointer keeps the clip alive for as long as the entry exists, even while no sound is
// playing it.
struct PreloadedClip {
    std::shared_ptr<engine::AudioClip> clip;
    int level = 1;
};

// Source is a Ref, not an owning pointer, so its get() has to be tested for null before use.
struct SMMusic {
    engine::Ref<engine::AudioSource> Source;
    float Timer = 0;
    float FadingTime = 0;
    float TargetVolume = 0;
    bool FadingIn = false;
};

// Carries a start volume where SMMusic carries a target volume, because a fade-out begins at
// whatever loudness the track had and needs no goal stored.
struct SMMusicFadingOut {
    engine::Ref<engine::AudioSource> Source;
    float Timer = 0;
    float FadingTime = 0;
    float StartVolume = 0;
};

// The module's one sound service: short sounds, each on a source of its own, and music with fades.
// Lives on the first scene's persistent object and serves every later scene.
class SoundManager : public engine::Component {
public:
    // Keep this above kMaxSoundsPerName: with 17 and 9, one name at its own cap still leaves 8
    // places for other sounds.
    static constexpr std::size_t kMaxLiveSounds = 17;
    static constexpr std::size_t kMaxSoundsPerName = 9;
    static constexpr const char *kSettingsResource = "SoundManagerSettings";
    // Both folder constants end in a slash, so that a bare name can be appended to form a resource
    // path.
    static constexpr const char *kSoundsFolder = "SoundManager/Sounds/";
    static constexpr const char *kMusicFolder = "SoundManager/Music/";

    // Found by type search on first use, and again once the cached one is destroyed.
    static SoundManager *Instance();

    // What the games call.
    static SMSoundPtr PlaySound(const std::shared_ptr<engine::AudioClip> &clip);
    static SMSoundPtr PlaySound(const std::string &name);
    static SMSoundPtr PlaySound(const std::string &name, float volume);
    static SMSoundPtr PlayLoopableSound(const std::string &name);
    static void StopSound(const std::string &soundString);
    static void StopAllPausableSounds();
    static void StopMusic();
    static void PlayMusic(const std::shared_ptr<engine::AudioClip> &clip);
    static void PlayMusic(const std::string &name);
    static void PlayReplaceMusic(const std::shared_ptr<engine::AudioClip> &clip);
    static void PlayReplaceMusic(const std::string &name);
    static void QueueMusicVolume(float fromValue, float toValue, float duration);
    static void SetMusicVolume(float volume);
    static float GetMusicVolume();
    // SoundManagerSettings::SetMusicMuted takes the same flag; there, false changes the value in
    // memory and leaves the store alone.
    static void SetMusicMuted(bool mute, bool bSaveSetting);
    static void SetSoundVolume(float volume);
    static void SetSoundMuted(bool mute);
    static bool GetSoundMuted();
    // Tests the background source alone; it says nothing about the current track in _music.
    bool IsBackgroundMusicObjectNull() const { return !_GameBackgroundMusic; }
    static void SetMusicMuteStatus(bool bMute);

    // The rest.
    static SMSoundPtr PlaySoundUI(const std::shared_ptr<engine::AudioClip> &clip);
    static SMSoundPtr PlaySoundUI(const std::string &name);
    // As the name-only forms, but a clip that is not preloaded comes from the bundle.
    static SMSoundPtr PlaySound(const std::string &name, const std::shared_ptr<engine::AssetBundle> &bundle);
    static SMSoundPtr PlaySoundUI(const std::string &name, const std::shared_ptr<engine::AssetBundle> &bundle);
    static void PlaySoundWithDelay(const std::string &name, float delay, bool pausable);
    static void SetSoundVolume(const std::string &name, float volume);
    static bool GetMusicMuted();
    static float GetSoundVolume();
    // Dereferences _settings, which is empty until assigned, so call it only once the settings
    // object exists.
    SoundManagerSettings &GetSettings() { return *_settings; }
    void Stop(const SMSoundPtr &sound);
    static void LoadSound(const std::string &name);
    static void UnloadSound(const std::string &name, bool force);
    static bool IsValid();
    static void Pause();
    static void UnPause();
    bool IsSoundPlayFinished(const std::string &soundString) const;

    void StopSoundInternal(SMSound &sound);

    // Plain static value; nothing reads it.
    static float SoundVolume;
    // Static, so it can be read when no manager exists.
    static bool applicationIsQuitting;

    // Live sounds in start order, finished ones waiting for release included.
    const std::vector<SMSoundPtr> &liveSounds() const { return _sounds; }
    // These accessors return references to the live members, so do not keep them or their
    // iterators across a call that may change the audio state.
    const std::optional<SMMusic> &music() const { return _music; }
    const std::vector<SMMusicFadingOut> &musicFadingsOut() const { return _musicFadingsOut; }
    const std::string &currentMusicName() const { return _currentMusicName; }
    engine::AudioSource *backgroundMusic() const { return _GameBackgroundMusic.get(); }

    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    bool counted_ = false;   // counted among the live managers
    SMSoundPtr playClip(const std::shared_ptr<engine::AudioClip> &clip, bool pausable);
    SMSoundPtr playNamed(const std::string &name, bool pausable, bool looping, float volume,
                         std::shared_ptr<engine::AssetBundle> bundle = nullptr);
    void playMusic(const std::string &name, std::shared_ptr<engine::AudioClip> clip, bool clipForm);
    void replaceMusic(const std::string &name, std::shared_ptr<engine::AudioClip> clip);
    void stopMusic();
    void StoppSound(const std::string &soundString);
    engine::AudioSource *newSource(const std::string &objectName);
    bool isFinished(const SMSound &sound) const;
    static bool isPausable(const SMSound &sound);
    // Arguments are taken by value because a coroutine moves them into its frame, where they last
    // across suspensions; a reference to a caller's temporary string would dangle.
    engine::Routine loadClip(SMSoundPtr sound, std::string name, std::shared_ptr<engine::AssetBundle> bundle);
    engine::Routine playLater(std::string name, float delay, bool pausable);

    void applySoundVolume();
    void applyMusicVolume();
    void applySoundMute();
    void applyMusicMute();

    void releaseOneFinished();
    void autoPause();
    void stepFadeOuts();
    void stepFadeIn();

    std::unique_ptr<SoundManagerSettings> _settings;
    std::vector<SMSoundPtr> _sounds;
    // One entry per name: a second clip under the same name cannot have an entry of its own.
    std::unordered_map<std::string, PreloadedClip> _preloadedClips;
    // Empty means there is no current track, which differs from a track whose Source is gone.
    std::optional<SMMusic> _music;
    std::string _currentMusicName;
    // A list, since music can be replaced again before an earlier track has finished fading.
    std::vector<SMMusicFadingOut> _musicFadingsOut;
    bool _loadingInProgress = false;
    engine::Ref<engine::AudioSource> _GameBackgroundMusic;
};

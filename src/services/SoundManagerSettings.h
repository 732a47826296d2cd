#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

// The sound manager's settings: tuning from the built-in "SoundManagerSettings" resource, and the
// player's volumes and mutes, kept in the settings store.
class SoundManagerSettings {
public:
    static constexpr const char *kMusicVolumeKey = "SM_MusicVolume";
    static constexpr const char *kSoundVolumeKey = "SM_SoundVolume";
    static constexpr const char *kMusicMuteKey = "SM_MusicMute";
    static constexpr const char *kSoundMuteKey = "SM_SoundMute";

    bool AutoPause = true;
    float MusicVolumeCorrection = 1.0f;
    float SoundVolumeCorrection = 1.0f;
    float MusicFadeTime = 0.5f;
    std::shared_ptr<engine::AudioMixerGroup> MusicAudioMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> SoundAudioMixerGroup;
    std::vector<std::shared_ptr<engine::AudioClip>> PreloadedLoadedClips;

    float _volumeMusic = 1.0f;
    float _volumeSound = 1.0f;
    bool _mutedMusic = false;
    bool _mutedSound = false;

    // Reads the four player settings from the store (defaults when absent).
    void LoadSettings();
    // Writes all four and saves the store.
    void SaveSettings();

    float GetMusicVolume() const { return _volumeMusic; }
    float GetSoundVolume() const { return _volumeSound; }
    bool GetMusicMuted() const { return _mutedMusic; }
    bool GetSoundMuted() const { return _mutedSound; }
    float GetMusicVolumeCorrected() const { return _volumeMusic * MusicVolumeCorrection; }
    float GetSoundVolumeCorrected() const { return _volumeSound * SoundVolumeCorrection; }

    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void SetSoundMuted(bool mute);
    void SetMusicMuted(bool mute, bool bSaveSetting);

    // The fields a settings resource may carry.
    static void describe(engine::RecordBuilder<SoundManagerSettings> &b);
};

/*
 * Moves the player's volumes and mutes between memory and the settings store, and lists the tuning
 * fields a settings resource may fill. Call LoadSettings before the setters: a save writes all
 * four values, so saving earlier would replace the stored ones with the defaults in memory.
 */
#include "services/SoundManagerSettings.h"

#include "engine/Engine.h"
#include "engine/Settings.h"

namespace {
engine::Settings &store() { return engine::Engine::get().settings(); }
} // namespace

void SoundManagerSettings::LoadSettings() {
    engine::Settings &s = store();
    _volumeMusic = s.getFloat(kMusicVolumeKey, 1.0f);
    _volumeSound = s.getFloat(kSoundVolumeKey, 1.0f);
    // Exactly 1 means muted; an absent key or another number reads as not muted.
    _mutedMusic = s.getInt(kMusicMuteKey, 0) == 1;
    _mutedSound = s.getInt(kSoundMuteKey, 0) == 1;
}

void SoundManagerSettings::SaveSettings() {
    engine::Settings &s = store();
    s.setFloat(kMusicVolumeKey, _volumeMusic);
    s.setFloat(kSoundVolumeKey, _volumeSound);
    s.setInt(kMusicMuteKey, _mutedMusic ? 1 : 0);
    s.setInt(kSoundMuteKey, _mutedSound ? 1 : 0);
    s.save();
}

void SoundManagerSettings::SetMusicVolume(float volume) {
    _volumeMusic = volume;
    SaveSettings();
}

void SoundManagerSettings::SetSoundVolume(float volume) {
    _volumeSound = volume;
    SaveSettings();
}

void SoundManagerSettings::SetSoundMuted(bool mute) {
    _mutedSound = mute;
    SaveSettings();
}

void SoundManagerSettings::SetMusicMuted(bool mute, bool bSaveSetting) {
    _mutedMusic = mute;
    // An unsaved mute still goes out with the next save: SetMusicMuted(true, false) followed by
    // SetSoundVolume(0.5) stores the music mute as 1.
    if (bSaveSetting) SaveSettings();
}

void SoundManagerSettings::describe(engine::RecordBuilder<SoundManagerSettings> &b) {
    b.field("AutoPause", &SoundManagerSettings::AutoPause)
        .field("MusicVolumeCorrection", &SoundManagerSettings::MusicVolumeCorrection)
        .field("SoundVolumeCorrection", &SoundManagerSettings::SoundVolumeCorrection)
        .field("MusicFadeTime", &SoundManagerSettings::MusicFadeTime)
        .field("MusicAudioMixerGroup", &SoundManagerSettings::MusicAudioMixerGroup)
        .field("SoundAudioMixerGroup", &SoundManagerSettings::SoundAudioMixerGroup)
        .field("PreloadedLoadedClips", &SoundManagerSettings::PreloadedLoadedClips);
}

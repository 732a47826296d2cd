/*
 * Plays sounds and music through audio sources on objects made under the manager's own, and steps
 * them each frame. The static play calls for sounds go through Instance and give a handle that is
 * not valid when there is no manager. A started sound enters _sounds, may wait for its clip, and
 * is released by update once isFinished holds; stopping it only silences it and leaves the release
 * to that path. Music has one current source, with older ones fading out in a list. Changed
 * settings reach live sources through the apply methods.
 */
#include "services/SoundManager.h"
#include "engine/ParseJson.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Time.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/tween/Tweens.h"
#include "host/GameManager.h"
#include "services/BuiltInText.h"
#include "services/Debug.h"

float SoundManager::SoundVolume = 0;
bool SoundManager::applicationIsQuitting = false;

namespace {
engine::Ref<SoundManager> g_instance;

engine::Resources &resources() { return engine::Engine::get().service<engine::Resources>(); }

std::shared_ptr<engine::AudioClip> builtInClip(std::string_view path) {
    return resources().load<engine::AudioClip>(path);
}

std::string trimmedLower(const std::string &s) {
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto b = std::find_if_not(s.begin(), s.end(), isSpace);
    auto e = std::find_if_not(s.rbegin(), s.rend(), isSpace).base();
    // For a string of spaces only, b is the end and e the beginning, so the comparison prevents
    // building from a reversed range. " Click " becomes "click".
    std::string out = b < e ? std::string(b, e) : std::string();
    for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// False when there is no game manager. Sounds given as clips are then refused, and music given as
// a clip starts muted.
bool hostWindowOpen() {
    GameManager *gm = GameManager::instance();
    return gm && gm->IsSliderGameOpen;
}

// Built-in resources named in the settings resource: clips by path, mixer groups by name.
std::shared_ptr<engine::Asset> resolveSettingsAsset(std::string_view type, std::string_view name) {
    if (type == engine::AudioClip::kAssetType) return builtInClip(name);
    if (type == engine::AudioMixerGroup::kAssetType) {
        auto &mixer = engine::AudioSystem::get();
        // A group the mixer does not have yet is added under the requested name instead of leaving
        // the setting unresolved.
        if (auto g = mixer.findMixerGroup(name)) return g;
        return mixer.addMixerGroup(std::string(name));
    }
    const auto &fallback = engine::Engine::get().defaultAssetResolver();
    return fallback ? fallback(type, name) : nullptr;
}

// Gives null when the resource is absent, is not a JSON object or fails to read, and awake then
// falls back to default settings.
std::unique_ptr<SoundManagerSettings> loadSettingsResource() {
    auto text = loadBuiltInText(SoundManager::kSettingsResource);
    if (!text) return nullptr;
    auto j = engine::parseJson<engine::Json>(*text);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogErrorOnProd(std::string("Plexa: SoundManagerSettings is not a JSON object"));
        return nullptr;
    }
    auto settings = std::make_unique<SoundManagerSettings>();
    engine::LoadContext ctx;
    ctx.file = SoundManager::kSettingsResource;
    ctx.resolveAsset = resolveSettingsAsset;
    try {
        engine::detail::readRecordFields(engine::RecordInfo<SoundManagerSettings>::fields(), settings.get(), j, ctx,
                                         "SoundManagerSettings");
        // These deferred steps run once the fields have been read. They stay inside the try, so a
        // LoadError from one of them also discards the whole settings object.
        for (auto &fix : ctx.fixups) fix();
    } catch (const engine::LoadError &e) {
        Debug::LogErrorOnProd(std::string("Plexa: SoundManagerSettings: ") + e.what());
        return nullptr;
    }
    return settings;
}
} // namespace

// ---- SMSound ----------------------------------------------------------------------------------

SMSound &SMSound::SetVolume(float volume) {
    // The factor is stored even when no source can take it, and applySoundVolume uses it later.
    // The source gets the product: a corrected sound volume of 0.5 and a factor of 0.4 give 0.2.
    SelfVolume = volume;
    SoundManager *sm = SoundManager::Instance();
    if (IsValid && Source && sm) Source->setVolume(sm->GetSettings().GetSoundVolumeCorrected() * volume);
    return *this;
}

SMSound &SMSound::SetLooped(bool looped) {
    if (IsValid && Source) Source->setLoop(looped);
    return *this;
}

SMSound &SMSound::SetPausable(bool pausable) {
    // The source's ignore flag is the only record of this choice. isPausable reads it back, so
    // changing it also changes whether StopAllPausableSounds reaches the sound.
    if (IsValid && Source) Source->setIgnoreListenerPause(!pausable);
    return *this;
}

SMSound &SMSound::Set3D(bool is3D) {
    if (IsValid && Source) Source->setSpatialBlend(is3D ? 1.f : 0.f);
    return *this;
}

SMSound &SMSound::AttachToObject(engine::Transform &target) {
    // From here on lateUpdate copies the target's position each frame, so a later SetPosition
    // lasts only until the next lateUpdate while the target exists. The position is also set now,
    // so the sound need not wait for that.
    IsAttachedToTransform = true;
    Attach = target.gameObject();
    if (IsValid && Source) Source->transform().setPosition(target.position());
    return *this;
}

SMSound &SMSound::SetPosition(engine::Vector3 position) {
    if (IsValid && Source) Source->transform().setPosition(position);
    return *this;
}

void SMSound::Stop() {
    if (!IsValid) return;
    // The handle stays valid after this call. It is update that clears IsValid, when it releases
    // the sound.
    if (SoundManager *sm = SoundManager::Instance()) sm->StopSoundInternal(*this);
}

// ---- Start-up and the instance -----------------------------------------------------------------

SoundManager *SoundManager::Instance() {
    // The search is repeated as long as the reference is empty, so a manager created later is
    // still found.
    if (!g_instance) g_instance = engine::findObjectOfType<SoundManager>();
    // A manager that is not awake yet (an earlier component of a template asking during its own
    // awake) has no settings: the caller gets none, as if there were no manager.
    return g_instance && g_instance->_settings ? g_instance.get() : nullptr;
}

namespace {
// Sound managers woken and not yet destroyed: the process quits its sounds only when the last goes.
int g_live = 0;
} // namespace

void SoundManager::awake() {
    ++g_live;
    // Lets onDestroy lower the count only for a manager that raised it, so one destroyed before it
    // woke does not upset g_live.
    counted_ = true;
    // A manager that wakes after the last one was destroyed brings the service back into use.
    applicationIsQuitting = false;
    _preloadedClips.reserve(16);
    _settings = loadSettingsResource();
    if (!_settings) {
        Debug::LogWarning("Plexa: SoundManagerSettings not founded resources. Using default settings");
        _settings = std::make_unique<SoundManagerSettings>();
    }
    _settings->LoadSettings();
    // Entries are keyed by clip name, and the first of two clips with the same name is kept. Level
    // 1 is below the 2 from which UnloadSound demands force.
    for (const auto &clip : _settings->PreloadedLoadedClips)
        if (clip) _preloadedClips.try_emplace(clip->name(), PreloadedClip{clip, 1});
    applySoundVolume();
    applyMusicVolume();
    applySoundMute();
    applyMusicMute();

    LifecycleHooks &hooks = GameManager::hooks();
    // The hooks capture nothing and look the manager up on each call, so they do nothing once no
    // manager is left.
    hooks.stopAllPausableSounds = [] { SoundManager::StopAllPausableSounds(); };
    hooks.stopMusic = [] { SoundManager::StopMusic(); };
    hooks.setMusicMuteStatus = [](bool mute) { SoundManager::SetMusicMuteStatus(mute); };
}

void SoundManager::onDestroy() {
    // The exchange makes a repeated call count once. With two managers alive, destroying one takes
    // g_live from 2 to 1 and leaves the quitting flag alone.
    if (std::exchange(counted_, false)) --g_live;
    if (g_live == 0) applicationIsQuitting = true;
}

bool SoundManager::IsValid() { return !applicationIsQuitting; }

// ---- Sounds ------------------------------------------------------------------------------------

engine::AudioSource *SoundManager::newSource(const std::string &objectName) {
    engine::GameObject *go = engine::GameObject::create(objectName, gameObject());
    auto *source = go->addComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    source->setPriority(128);
    return source;
}

bool SoundManager::isPausable(const SMSound &sound) {
    // A sound that has no source counts as pausable.
    return !(sound.Source && sound.Source->ignoreListenerPause());
}

SMSoundPtr SoundManager::playClip(const std::shared_ptr<engine::AudioClip> &clip, bool pausable) {
    auto sound = std::make_shared<SMSound>();
    // A refusal returns a handle with IsValid false instead of null, so callers can still chain
    // setters on it. Unlike named sounds, clips need the host window open, and the limit per name
    // is not checked here.
    if (!hostWindowOpen() || !clip || _sounds.size() >= kMaxLiveSounds) return sound;
    sound->Name = clip->name();
    sound->SelfVolume = 1;
    sound->Duration = clip->length();
    engine::AudioSource *source = newSource("Sound: " + sound->Name);
    source->setClip(clip);
    source->setOutputAudioMixerGroup(_settings->SoundAudioMixerGroup);
    source->setLoop(false);
    source->setMute(_settings->_mutedSound);
    source->setVolume(_settings->GetSoundVolumeCorrected());
    source->setIgnoreListenerPause(!pausable);
    sound->Source = source;
    sound->IsValid = true;
    // Played only after mute, volume and mixer group are set, so the sound does not begin with the
    // source's default values.
    source->play();
    _sounds.push_back(sound);
    return sound;
}

SMSoundPtr SoundManager::playNamed(const std::string &name, bool pausable, bool looping, float volume,
                                   std::shared_ptr<engine::AssetBundle> bundle) {
    auto sound = std::make_shared<SMSound>();
    sound->Name = name;
    // The factor is the sound's own volume, so it holds when volumes are applied again.
    sound->SelfVolume = volume;
    if (name.empty() || _sounds.size() >= kMaxLiveSounds) return sound;
    // The names are compared exactly, case included. Sounds that are still loading, or stopped but
    // not yet released, count towards the limit too.
    auto sameName = std::count_if(_sounds.begin(), _sounds.end(), [&](const SMSoundPtr &s) { return s->Name == name; });
    if (static_cast<std::size_t>(sameName) >= kMaxSoundsPerName) return sound;

    // Loaded here for its length alone, so the handle has a Duration before the real load ends.
    // Even with a bundle the length comes from the built-in clip of that name, and it stays 0 when
    // there is none.
    if (auto probe = builtInClip(kSoundsFolder + name)) sound->Duration = probe->length();

    engine::AudioSource *source = newSource("Sound: " + name);
    source->setLoop(looping);
    source->setOutputAudioMixerGroup(_settings->SoundAudioMixerGroup);
    source->setMute(_settings->_mutedSound);
    source->setVolume(_settings->GetSoundVolumeCorrected() * volume);
    source->setIgnoreListenerPause(!pausable);
    sound->Source = source;
    sound->IsValid = true;
    // Listed before its clip is there, so the limits count it and StopSound can find it by name
    // while it loads.
    _sounds.push_back(sound);

    // A preloaded clip of this name wins over the bundle and plays at once, without the loading
    // routine.
    auto pre = _preloadedClips.find(name);
    if (pre != _preloadedClips.end()) {
        source->setClip(pre->second.clip);
        source->play();
        return sound;
    }
    sound->LoadingCoroutine = startRoutine(loadClip(sound, name, std::move(bundle)));
    return sound;
}

engine::Routine SoundManager::loadClip(SMSoundPtr sound, std::string name,
                                      std::shared_ptr<engine::AssetBundle> bundle) {
    // While this is set, isFinished keeps the sound from being released although its source is not
    // playing yet.
    sound->IsLoading = true;
    while (_loadingInProgress) co_await engine::nextFrame();
    // One load runs at a time, and the others check this flag once a frame. IsPossessedLoading
    // marks the sound that holds it, so that stopping that sound can give the flag back.
    _loadingInProgress = true;
    sound->IsPossessedLoading = true;
    std::shared_ptr<engine::AudioClip> clip;
    if (bundle) {
        clip = bundle->load<engine::AudioClip>(name);
    } else {
        auto load = resources().loadAsync<engine::AudioClip>(kSoundsFolder + name);
        while (!load->isDone()) co_await engine::nextFrame();
        clip = load->asset<engine::AudioClip>();
    }
    sound->IsPossessedLoading = false;
    _loadingInProgress = false;
    // A failed load still clears both flags above, so waiting loads go on, and clearing IsLoading
    // below lets update judge the sound finished.
    if (!clip) Debug::LogWarning("Plexa: Sound not loaded: " + name);
    sound->IsLoading = false;
    // Fetched after the waits and not held across them, because the source may have been destroyed
    // in the meantime.
    if (engine::AudioSource *source = sound->Source.get()) {
        source->setClip(clip);
        source->play();
    }
}

void SoundManager::StopSoundInternal(SMSound &sound) {
    if (sound.IsLoading) {
        // The stopped routine does not reach its own clean-up, so its flags are reset here. If the
        // holder left _loadingInProgress set, later loads would wait for ever. A sound that was
        // only queueing must leave that flag alone, as it belongs to another load.
        stopRoutine(sound.LoadingCoroutine);
        if (sound.IsPossessedLoading) {
            _loadingInProgress = false;
            sound.IsPossessedLoading = false;
        }
        sound.IsLoading = false;
        return;
    }
    if (engine::AudioSource *source = sound.Source.get()) source->stop();
}

void SoundManager::StoppSound(const std::string &soundString) {
    // Case and outer spaces are ignored, so " Click" also stops "click". All live sounds with the
    // name are stopped, not just the first.
    std::string wanted = trimmedLower(soundString);
    // A copy: stopping never changes the list, but a handle's owner might.
    auto sounds = _sounds;
    for (auto &s : sounds)
        if (trimmedLower(s->Name) == wanted) StopSoundInternal(*s);
}

void SoundManager::Stop(const SMSoundPtr &sound) {
    if (sound) StopSoundInternal(*sound);
}

bool SoundManager::isFinished(const SMSound &sound) const {
    // The order of these tests matters. A loading sound has a silent source and must be kept, so
    // it is tested before isPlaying. A sound whose source is gone has nothing left to wait for and
    // counts as finished.
    if (sound.IsLoading) return false;
    engine::AudioSource *source = sound.Source.get();
    if (!source) return true;
    if (source->isPlaying()) return false;
    if (source->clip() && source->clip()->loadState() == engine::AudioDataLoadState::Loading) return false;
    // Under a paused listener, a pausable sound that is not playing may only be on hold, so it is
    // kept. A stopped one therefore also stays in the list until the listener resumes.
    if (isPausable(sound) && engine::AudioListener::pause()) return false;
    return true;
}

bool SoundManager::IsSoundPlayFinished(const std::string &soundString) const {
    // True as well when no live sound has this name, so a sound that was refused or never started
    // counts as finished.
    std::string wanted = trimmedLower(soundString);
    for (const auto &s : _sounds)
        if (trimmedLower(s->Name) == wanted && !isFinished(*s)) return false;
    return true;
}

engine::Routine SoundManager::playLater(std::string name, float delay, bool pausable) {
    float timer = delay;
    for (;;) {
        // The negated test lets a zero, negative or NaN delay play at once. With a delay of 0.05
        // and frames of 0.02 the timer goes 0.03, 0.01, -0.01, and the sound starts after three
        // frames.
        if (!(timer > 0)) {
            playNamed(name, pausable, false, 1);
            co_return;
        }
        // A pausable delay follows game time and stands still at time scale 0, while the other
        // kind keeps counting.
        timer -= pausable ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
        co_await engine::nextFrame();
    }
}

// ---- Static operations on sounds ---------------------------------------------------------------

SMSoundPtr SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip> &clip) {
    SoundManager *sm = Instance();
    return sm ? sm->playClip(clip, true) : std::make_shared<SMSound>();
}

SMSoundPtr SoundManager::PlaySoundUI(const std::shared_ptr<engine::AudioClip> &clip) {
    SoundManager *sm = Instance();
    // The UI forms pass false for pausable: the sound goes on under a paused listener, and
    // StopAllPausableSounds passes it by.
    return sm ? sm->playClip(clip, false) : std::make_shared<SMSound>();
}

SMSoundPtr SoundManager::PlaySound(const std::string &name) { return PlaySound(name, 1.0f); }

SMSoundPtr SoundManager::PlaySound(const std::string &name, float volume) {
    SoundManager *sm = Instance();
    return sm ? sm->playNamed(name, true, false, volume) : std::make_shared<SMSound>();
}

SMSoundPtr SoundManager::PlayLoopableSound(const std::string &name) {
    SoundManager *sm = Instance();
    return sm ? sm->playNamed(name, true, true, 1.0f) : std::make_shared<SMSound>();
}

SMSoundPtr SoundManager::PlaySoundUI(const std::string &name) {
    SoundManager *sm = Instance();
    return sm ? sm->playNamed(name, false, false, 1.0f) : std::make_shared<SMSound>();
}

SMSoundPtr SoundManager::PlaySound(const std::string &name, const std::shared_ptr<engine::AssetBundle> &bundle) {
    SoundManager *sm = Instance();
    return sm ? sm->playNamed(name, true, false, 1.0f, bundle) : std::make_shared<SMSound>();
}

SMSoundPtr SoundManager::PlaySoundUI(const std::string &name, const std::shared_ptr<engine::AssetBundle> &bundle) {
    SoundManager *sm = Instance();
    return sm ? sm->playNamed(name, false, false, 1.0f, bundle) : std::make_shared<SMSound>();
}

void SoundManager::PlaySoundWithDelay(const std::string &name, float delay, bool pausable) {
    // The caller gets no handle. During the delay StopSound cannot cancel the request, because the
    // sound enters _sounds only when it starts.
    if (SoundManager *sm = Instance()) sm->startRoutine(sm->playLater(name, delay, pausable));
}

void SoundManager::StopSound(const std::string &soundString) {
    if (SoundManager *sm = Instance()) sm->StoppSound(soundString);
}

void SoundManager::StopAllPausableSounds() {
    SoundManager *sm = Instance();
    if (!sm) return;
    auto sounds = sm->_sounds;
    for (auto &s : sounds)
        if (isPausable(*s)) sm->StopSoundInternal(*s);
}

void SoundManager::SetSoundVolume(const std::string &name, float volume) {
    SoundManager *sm = Instance();
    if (!sm) return;
    // Names must match exactly here, unlike in StopSound. Only sounds that are live now change;
    // later ones of the same name start with their own factor.
    for (auto &s : sm->_sounds)
        if (s->Name == name) s->SetVolume(volume);
}

void SoundManager::LoadSound(const std::string &name) {
    SoundManager *sm = Instance();
    if (!sm) return;
    auto clip = builtInClip(kSoundsFolder + name);
    if (!clip) return;
    // A clip that does not preload its audio data has it loaded now, ahead of the first play.
    // UnloadSound unloads the data under the same condition.
    if (!clip->preloadAudioData()) clip->loadAudioData();
    sm->_preloadedClips.try_emplace(name, PreloadedClip{clip, 1});
}

void SoundManager::UnloadSound(const std::string &name, bool force) {
    // Tested before Instance, so that no manager is searched for during shutdown.
    if (applicationIsQuitting) return;
    SoundManager *sm = Instance();
    if (!sm) return;
    auto it = sm->_preloadedClips.find(name);
    if (it == sm->_preloadedClips.end()) return;
    if (it->second.level >= 2 && !force) return;
    // Copied first, because erasing the entry destroys the pointer it holds.
    auto clip = it->second.clip;
    sm->_preloadedClips.erase(it);
    if (clip && !clip->preloadAudioData()) clip->unloadAudioData();
}

void SoundManager::Pause() {
    SoundManager *sm = Instance();
    // With AutoPause on, the listener follows the time scale each frame and would overwrite a
    // manual pause, so the call is ignored.
    if (sm && !sm->_settings->AutoPause) engine::AudioListener::setPause(true);
}

void SoundManager::UnPause() {
    SoundManager *sm = Instance();
    if (sm && !sm->_settings->AutoPause) engine::AudioListener::setPause(false);
}

// ---- Music -------------------------------------------------------------------------------------

void SoundManager::PlayMusic(const std::shared_ptr<engine::AudioClip> &clip) {
    // A null clip becomes an empty name, which playMusic turns down with a warning.
    if (SoundManager *sm = Instance()) sm->playMusic(clip ? clip->name() : std::string(), clip, true);
}

void SoundManager::PlayMusic(const std::string &name) {
    if (SoundManager *sm = Instance()) sm->playMusic(name, nullptr, false);
}

void SoundManager::PlayReplaceMusic(const std::shared_ptr<engine::AudioClip> &clip) {
    if (SoundManager *sm = Instance()) sm->replaceMusic(clip ? clip->name() : std::string(), clip);
}

void SoundManager::PlayReplaceMusic(const std::string &name) {
    if (SoundManager *sm = Instance()) sm->replaceMusic(name, nullptr);
}

void SoundManager::StopMusic() {
    if (SoundManager *sm = Instance()) sm->stopMusic();
}

void SoundManager::playMusic(const std::string &name, std::shared_ptr<engine::AudioClip> clip, bool clipForm) {
    // Tested before the comparison below, because _currentMusicName is empty while no music plays
    // and an empty name would be reported as already playing.
    if (name.empty()) {
        Debug::LogWarning("Plexa: Music empty or null");
        return;
    }
    if (name == _currentMusicName) {
        Debug::LogWarning("Plexa: Music already playing: " + name);
        return;
    }
    // Must come before the new name is stored, since stopMusic clears _currentMusicName. The old
    // track moves to the fade-out list, so the two overlap while one fades out and the other in.
    stopMusic();
    _currentMusicName = name;
    if (!clipForm) clip = builtInClip(kMusicFolder + name);
    engine::AudioSource *source = newSource("Music: " + name);
    source->setOutputAudioMixerGroup(_settings->MusicAudioMixerGroup);
    source->setLoop(true);
    source->setIgnoreListenerPause(true);
    // The host window is checked only at this moment. A later applyMusicMute or SetMusicMuteStatus
    // sets the mute without regard to it.
    source->setMute(_settings->_mutedMusic || (clipForm && !hostWindowOpen()));
    source->setClip(clip);
    _GameBackgroundMusic = source;
    // Timer 0 and FadingIn true make stepFadeIn raise the volume from the 0 set below to the
    // corrected music volume.
    _music = SMMusic{source, 0, _settings->MusicFadeTime, _settings->GetMusicVolumeCorrected(), true};
    source->setVolume(0);
    source->play();
}

void SoundManager::replaceMusic(const std::string &name, std::shared_ptr<engine::AudioClip> clip) {
    if (name.empty()) {
        Debug::LogWarning("Plexa: Music empty or null");
        return;
    }
    if (name == _currentMusicName) {
        Debug::LogWarning("Plexa: Music already playing: " + name);
        return;
    }
    // Swaps the clip on the current source, so there is no cross-fade and the volume, or a fade-in
    // under way, carries on. It needs music started by playMusic and not stopped since.
    engine::AudioSource *source = _GameBackgroundMusic.get();
    if (!source) {
        Debug::LogWarning("Plexa: AudioSource is Null");
        return;
    }
    // Stored only once a source is known to exist, so a failed replacement does not make a later
    // PlayMusic of this name look like a repeat.
    _currentMusicName = name;
    source->gameObject()->setName("Music: " + name);
    if (!clip) clip = builtInClip(kMusicFolder + name);
    source->setLoop(true);
    source->setPriority(0);
    source->setMute(_settings->_mutedMusic);
    source->setIgnoreListenerPause(true);
    source->setClip(clip);
    source->play();
}

void SoundManager::stopMusic() {
    _currentMusicName.clear();
    if (_music) {
        engine::AudioSource *source = _music->Source.get();
        // Fading starts from the volume the source has now, so music stopped halfway through its
        // fade-in, say at 0.3 of 0.6, goes down from 0.3 without a jump.
        _musicFadingsOut.push_back({_music->Source, 0, _settings->MusicFadeTime, source ? source->volume() : 0.f});
    }
    _music.reset();
    _GameBackgroundMusic.reset();
}

void SoundManager::QueueMusicVolume(float fromValue, float toValue, float duration) {
    SoundManager *sm = Instance();
    if (!sm) return;
    // The tween can outlast both manager and track, so each step looks them up again. If the music
    // changes midway, the remaining steps act on the new source.
    engine::Ref<SoundManager> owner = sm;
    auto setVolume = [owner](float v) {
        if (SoundManager *m = owner.get())
            if (engine::AudioSource *source = m->_GameBackgroundMusic.get()) source->setVolume(v);
    };
    float value = fromValue;
    // The getter only supplies the start value, and the completion step sets toValue exactly.
    engine::tween::to([value] { return value; }, setVolume, toValue, duration)
        ->setTarget(sm)
        .onComplete([setVolume, toValue] { setVolume(toValue); });
}

// ---- Settings ----------------------------------------------------------------------------------

void SoundManager::SetMusicVolume(float volume) {
    SoundManager *sm = Instance();
    if (!sm) return;
    sm->_settings->SetMusicVolume(volume);
    sm->applyMusicVolume();
}

float SoundManager::GetMusicVolume() {
    SoundManager *sm = Instance();
    return sm ? sm->_settings->GetMusicVolume() : 0.f;
}

void SoundManager::SetMusicMuted(bool mute, bool bSaveSetting) {
    SoundManager *sm = Instance();
    if (!sm) return;
    sm->_settings->SetMusicMuted(mute, bSaveSetting);
    sm->applyMusicMute();
}

bool SoundManager::GetMusicMuted() {
    SoundManager *sm = Instance();
    return sm && sm->_settings->GetMusicMuted();
}

void SoundManager::SetSoundVolume(float volume) {
    SoundManager *sm = Instance();
    if (!sm) return;
    sm->_settings->SetSoundVolume(volume);
    sm->applySoundVolume();
}

float SoundManager::GetSoundVolume() {
    SoundManager *sm = Instance();
    return sm ? sm->_settings->GetSoundVolume() : 0.f;
}

void SoundManager::SetSoundMuted(bool mute) {
    SoundManager *sm = Instance();
    if (!sm) return;
    sm->_settings->SetSoundMuted(mute);
    sm->applySoundMute();
}

bool SoundManager::GetSoundMuted() {
    SoundManager *sm = Instance();
    return sm && sm->_settings->GetSoundMuted();
}

void SoundManager::SetMusicMuteStatus(bool bMute) {
    SoundManager *sm = Instance();
    if (!sm) return;
    // Changes the source alone and not the settings, so GetMusicMuted keeps its answer and the
    // next applyMusicMute overrides this.
    if (engine::AudioSource *source = sm->_GameBackgroundMusic.get()) source->setMute(bMute);
}

void SoundManager::applySoundVolume() {
    float level = _settings->GetSoundVolumeCorrected();
    // Each sound keeps its own factor: with a level of 0.5, a sound at 0.4 gets 0.2 and one at 1
    // gets 0.5.
    for (auto &s : _sounds)
        if (engine::AudioSource *source = s->Source.get()) source->setVolume(s->SelfVolume * level);
}

void SoundManager::applyMusicVolume() {
    if (!_music) return;
    // Ends a running fade-in, which would otherwise overwrite the level set here on the next
    // frame.
    _music->FadingIn = false;
    _music->TargetVolume = _settings->GetMusicVolumeCorrected();
    if (engine::AudioSource *source = _music->Source.get()) source->setVolume(_music->TargetVolume);
}

void SoundManager::applySoundMute() {
    for (auto &s : _sounds)
        if (engine::AudioSource *source = s->Source.get()) source->setMute(_settings->_mutedSound);
}

void SoundManager::applyMusicMute() {
    if (engine::AudioSource *source = _GameBackgroundMusic.get()) source->setMute(_settings->_mutedMusic);
}

// ---- Each frame --------------------------------------------------------------------------------

void SoundManager::update() {
    // Both fade steps below use unscaled time, so music fades go on while game time stands still.
    releaseOneFinished();
    autoPause();
    stepFadeOuts();
    stepFadeIn();
}

void SoundManager::releaseOneFinished() {
    for (auto it = _sounds.begin(); it != _sounds.end(); ++it) {
        if (!isFinished(**it)) continue;
        // This copy keeps the sound alive past the erase. Clearing IsValid first turns the setters
        // of handles still held elsewhere into calls that leave the source alone.
        SMSoundPtr sound = *it;
        sound->IsValid = false;
        _sounds.erase(it);
        if (engine::AudioSource *source = sound->Source.get()) engine::destroy(source->gameObject());
        // One release per call at most. Leaving here also means that the iterator invalidated by
        // the erase is not used again.
        return;
    }
}

void SoundManager::autoPause() {
    if (!_settings->AutoPause) return;
    // A time scale of 0.05 pauses the listener, while exactly 0.1 does not. The listener is
    // written only when the state differs.
    bool pause = engine::Time::timeScale() < 0.1f;
    if (engine::AudioListener::pause() != pause) engine::AudioListener::setPause(pause);
}

void SoundManager::stepFadeOuts() {
    float dt = engine::Time::unscaledDeltaTime();
    for (auto it = _musicFadingsOut.begin(); it != _musicFadingsOut.end();) {
        engine::AudioSource *source = it->Source.get();
        if (!source || source->isDestroying()) {
            it = _musicFadingsOut.erase(it);
            continue;
        }
        it->Timer += dt;
        // Tested before the division below, so a fading time of 0 ends the fade on its first step
        // and is never divided by.
        if (it->Timer >= it->FadingTime) {
            engine::destroy(source->gameObject());
            it = _musicFadingsOut.erase(it);
            continue;
        }
        // Linear fade: from 0.8 over 2 seconds, a timer of 0.5 gives 0.8 * 0.75 = 0.6.
        source->setVolume(it->StartVolume * std::clamp(1.f - it->Timer / it->FadingTime, 0.f, 1.f));
        ++it;
    }
}

void SoundManager::stepFadeIn() {
    if (!_music || !_music->FadingIn) return;
    engine::AudioSource *source = _music->Source.get();
    _music->Timer += engine::Time::unscaledDeltaTime();
    // The target is set exactly at the end, and a fading time of 0 finishes here before the
    // division. With a target of 0.6 over 2 seconds, a timer of 0.5 gives 0.15.
    if (_music->Timer >= _music->FadingTime) {
        if (source) source->setVolume(_music->TargetVolume);
        _music->FadingIn = false;
        return;
    }
    if (source) source->setVolume(std::max(0.f, _music->TargetVolume * _music->Timer / _music->FadingTime));
}

void SoundManager::lateUpdate() {
    for (auto &s : _sounds) {
        if (!s->IsAttachedToTransform) continue;
        engine::GameObject *target = s->Attach.get();
        engine::AudioSource *source = s->Source.get();
        // When the target is gone, the sound stays at the last position it was given.
        if (target && source) source->transform().setPosition(target->transform().position());
    }
}

// No fields are registered, because the settings come from the settings resource that awake loads.
ENGINE_REGISTER_COMPONENT(SoundManager, "SoundManager") {}

/*
 * Drives the sound manager inside a real engine on temporary folders and judges it both by the
 * handles it returns and by the samples it mixes. The fixture writes constant-level WAV files and
 * a settings resource, then builds the engine, a peak-measuring output, the game manager and the
 * sound manager. Time moves only when a test ticks, so fades, delays, pauses and releases show up
 * in the frame after the call that caused them, or later. Because the level in the files is known,
 * an expected peak is simply that level times the volumes applied to it. A restart keeps the two
 * folders and rebuilds everything else, which separates stored settings from state held in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "host/GameManager.h"
#include "services/SoundManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFixture.h"
#include "support/TestSupport.h"

using namespace engine;

namespace soundtest {
// Mutes the sounds while it wakes, as a game's UI does with its stored setting.
struct MutesOnAwake : Component {
    // Runs while the template is still being built, so a SoundManager listed after this component
    // cannot have woken yet.
    void awake() override { SoundManager::SetSoundMuted(true); }
};
} // namespace soundtest

// The template JSON in ManagerNotYetAwakeIsNoManager finds the component by this string, so the
// two must match.
ENGINE_REGISTER_COMPONENT(soundtest::MutesOnAwake, "SoundTestMutesOnAwake") {}

namespace {

// A mono 16-bit WAV holding one constant level.
void writeWav(const std::filesystem::path &p, float seconds, float level, int rate = 8000) {
    // An ofstream does not create folders; without this the open would fail and the writes would
    // be dropped silently.
    std::filesystem::create_directories(p.parent_path());
    // The default rate gives 4000 frames for 0.5 s, hence 8000 data bytes at two bytes per frame.
    auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::uint32_t dataBytes = frames * 2;
    std::ofstream f(p, std::ios::binary);
    // Copies the bytes as they lie in memory, which matches WAV's little-endian fields on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char *>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36. A 0.5 s file therefore stores 8036.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    // Format tag 1 is integer PCM and the next 1 is the channel count. One channel of two bytes is
    // why the byte rate is rate * 2 and the block size 2; a change to either has to be carried
    // through all of them.
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    // A level of 0.5 gives 16383.5, which rounds to 16384. The level has to stay within -1 to 1 to
    // fit 16 bits.
    auto sample = static_cast<std::int16_t>(std::lround(level * 32767.f));
    for (std::uint32_t i = 0; i < frames; ++i) f.write(reinterpret_cast<const char *>(&sample), 2);
}

// Keeps the loudest sample of what the mixer produced since the last reset.
class PeakOutput : public AudioOutput {
public:
    // The float is borrowed, so it must outlive the engine that holds this output.
    explicit PeakOutput(float *peak) : peak_(peak) {}
    void write(const float *frames, std::size_t count) override {
        // The count is in frames of interleaved channels, so it is multiplied to reach the last
        // sample. Absolute values let negative samples count, and the peak only rises until
        // someone zeroes it.
        for (std::size_t i = 0; i < count * AudioSystem::kChannels; ++i) *peak_ = std::max(*peak_, std::fabs(frames[i]));
    }
    std::string_view kind() const override { return "peak"; }

private:
    float *peak_;
};

// Builds the clip in memory, so playing it needs no resource lookup and no loading slot. A 5 s
// clip holds 40000 mono samples.
std::shared_ptr<AudioClip> constantClip(const std::string &name, float seconds, float level = 0.5f) {
    const int rate = 8000;
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate), level);
    return AudioClip::fromSamples(name, std::move(samples), 1, rate);
}

// Resource tree shared by the tests. Only beep is listed for preloading, so it can play at once,
// while Card has to go through the loader; tests pick one or the other for that reason.
struct Content {
    testsupport::TempDir dir;
    explicit Content(bool withSettings = true) {
        auto res = dir / "resources";
        writeWav(res / "SoundManager/Sounds/beep.wav", 0.5f, 0.5f);
        writeWav(res / "SoundManager/Sounds/Card.wav", 0.2f, 0.5f);
        writeWav(res / "SoundManager/Music/theme.wav", 1.0f, 0.5f);
        writeWav(res / "SoundManager/Music/other.wav", 1.0f, 0.5f);
        // Without this file the sounds still exist but the manager has to fall back on its default
        // settings.
        if (withSettings)
            testsupport::writeFile(res / "SoundManagerSettings.json",
                                   R"({"AutoPause":true,"MusicFadeTime":0.5,"SoundAudioMixerGroup":"Sound",)"
                                   R"("MusicAudioMixerGroup":"Music","PreloadedLoadedClips":["SoundManager/Sounds/beep"]})");
    }
};

// The folders are declared before the engine so that they are still there when it is destroyed. gm
// and sm belong to the engine's objects and dangle once it is reset, until start() sets them
// again.
struct SoundTest : ::testing::Test {
    Content content;
    testsupport::TempDir data;
    std::unique_ptr<Engine> engine;
    GameManager *gm = nullptr;
    SoundManager *sm = nullptr;
    float peak = 0;

    void SetUp() override { start(); }
    // The engine goes here and not in the destructor, where peak, declared later, would end its
    // life before the output that points to it.
    void TearDown() override { engine.reset(); }

    void start() {
        engine = std::make_unique<Engine>(EngineConfig{content.dir.str(), data.str()});
        // Set before the first tick, so no mixed frame escapes the measurement.
        AudioSystem::get().setOutput(std::make_unique<PeakOutput>(&peak));
        GameObject *root = GameObject::create("GameManager");
        // Keeps the managers alive if a test causes a scene to load.
        dontDestroyOnLoad(root);
        gm = root->addComponent<GameManager>();
        // Tests begin in the state where clip sounds are admitted and music is audible; the window
        // tests leave it through a slidersWindowClose message.
        gm->IsForceOrientation = true;
        gm->IsSliderGameOpen = true;
        sm = root->addComponent<SoundManager>();
    }
    void restart() {
        // The old engine must go first: the assignment in start() builds the new one before it
        // releases the old, so two would be alive at once. Destroying it also drops all unsaved
        // state, while the data folder stays.
        engine.reset();
        start();
    }
    // dt is the length of one frame, not the total: tick(0.02, 5) advances 0.1 s. The number of
    // frames matters in itself, because stopped sounds are released one per frame.
    void tick(double dt = 0.02, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->tick(dt);
    }
    // The loudest sample mixed during the next frame.
    float peakOfNextFrame(double dt = 0.02) {
        // Zeroed first, otherwise a louder earlier frame would hide what this one produced.
        peak = 0;
        tick(dt);
        return peak;
    }
    std::size_t live() const { return sm->liveSounds().size(); }
    // Loads of clips that are not there yet finish on a worker thread: frames until it is done.
    void tickUntilLoaded(const SMSoundPtr &s) {
        // The limit is in real time because engine time moves 0.02 s per pass however long the
        // worker takes. It turns a load that never ends into a failure, not a hang.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (s->IsLoading && std::chrono::steady_clock::now() < until) {
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion inside a helper leaves only the helper; the calling test is marked
        // failed but carries on.
        ASSERT_FALSE(s->IsLoading);
    }
};

} // namespace

TEST_F(SoundTest, LiveSoundCapAdmitsSeventeen) {
    auto clip = constantClip("long", 5.f);
    // No frame is ticked in this test, so nothing is released and the live count only grows.
    // Sounds are refused once 17 are live, whether played by clip or by name, and refused handles
    // never enter the live list.
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(SoundManager::PlaySound(clip)->IsValid) << i;
    EXPECT_TRUE(SoundManager::PlaySound(clip)->IsValid);   // 16 live admit one more
    EXPECT_FALSE(SoundManager::PlaySound(clip)->IsValid);
    EXPECT_FALSE(SoundManager::PlaySound("beep")->IsValid);
    EXPECT_EQ(live(), 17u);
}

TEST_F(SoundTest, NamedSoundsCapPerNameAndStopByTrimmedLowerName) {
    // Nine sounds of one name are admitted and the tenth is refused. With Card and the clip sound
    // that makes the 11 live ones expected below.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(SoundManager::PlaySound("beep")->IsValid) << i;
    EXPECT_FALSE(SoundManager::PlaySound("beep")->IsValid);
    EXPECT_TRUE(SoundManager::PlaySound("Card")->IsValid);          // another name
    EXPECT_TRUE(SoundManager::PlaySound(constantClip("beep", 1.f))->IsValid);   // clips have no per-name cap
    tick();
    ASSERT_EQ(live(), 11u);

    SoundManager::StopSound(" BEEP ");
    // Stopped sounds wait for the release, one per frame.
    for (std::size_t expected = 10; expected >= 2; --expected) {
        tick();
        EXPECT_EQ(live(), expected);
    }
    EXPECT_EQ(sm->liveSounds()[0]->Name, "Card");
}

TEST_F(SoundTest, ReleasedHandlesStopBeingValid) {
    auto s = SoundManager::PlaySound(constantClip("short", 0.05f));
    ASSERT_TRUE(s->IsValid);
    tick(0.1);   // plays to its end
    tick();      // released
    EXPECT_FALSE(s->IsValid);
    EXPECT_EQ(live(), 0u);
    // The handle outlives the release but its source does not, so whoever keeps a handle has to
    // check it before using Source.
    EXPECT_FALSE(s->Source);
}

TEST_F(SoundTest, ClipSoundsNeedTheHostWindowNamedOnesDoNot) {
    gm->messageFromNative(R"({"type":"slidersWindowClose","args":{}})");
    EXPECT_FALSE(SoundManager::PlaySound(constantClip("clip", 1.f))->IsValid);
    EXPECT_FALSE(SoundManager::PlaySoundUI(constantClip("clip", 1.f))->IsValid);
    EXPECT_TRUE(SoundManager::PlaySound("beep")->IsValid);

    // Unlike a clip sound, music given as a clip is accepted while the window is closed. It starts
    // muted and the open message unmutes the same source.
    SoundManager::PlayMusic(constantClip("song", 2.f));
    ASSERT_TRUE(sm->backgroundMusic());
    EXPECT_TRUE(sm->backgroundMusic()->mute());
    gm->messageFromNative(R"({"type":"slidersWindowOpen","args":{}})");
    EXPECT_FALSE(sm->backgroundMusic()->mute());
    EXPECT_TRUE(SoundManager::PlaySound(constantClip("clip", 1.f))->IsValid);
}

TEST_F(SoundTest, WindowCloseMutesMusicWithoutSavingAndStopsPausableSounds) {
    SoundManager::PlayMusic("theme");
    auto pausable = SoundManager::PlaySound("beep");
    auto ui = SoundManager::PlaySoundUI("beep");
    gm->messageFromNative(R"({"type":"slidersWindowClose","args":{}})");
    EXPECT_TRUE(sm->backgroundMusic()->mute());
    // Closing the window mutes the source and not the player's setting, so the getter still says
    // unmuted.
    EXPECT_FALSE(SoundManager::GetMusicMuted());
    EXPECT_FALSE(pausable->Source->isPlaying());
    EXPECT_TRUE(ui->Source->isPlaying());
}

TEST_F(SoundTest, StopSoundCancelsSoundsStillLoading) {
    auto first = SoundManager::PlaySound("Card");    // not preloaded: loads
    auto second = SoundManager::PlaySound("Card");   // waits for the loading slot
    ASSERT_TRUE(first->IsLoading);
    ASSERT_TRUE(second->IsLoading);
    // The stop has to reach both the sound that owns the loading slot and the one queued behind
    // it.
    SoundManager::StopSound("card");
    EXPECT_FALSE(first->IsLoading);
    EXPECT_FALSE(second->IsLoading);
    EXPECT_EQ(peakOfNextFrame(), 0.f);
    // Five more frames give an abandoned load time to finish; it must not start a sound that was
    // already stopped.
    tick(0.02, 5);
    EXPECT_EQ(peakOfNextFrame(), 0.f);
    EXPECT_EQ(live(), 0u);

    // The slot is free again for the next load.
    auto third = SoundManager::PlaySound("Card");
    tick(0.02, 2);
    EXPECT_FALSE(third->IsLoading);
    EXPECT_TRUE(third->Source->isPlaying());
}

TEST_F(SoundTest, LoadsQueueOnTheSingleSlot) {
    auto a = SoundManager::PlaySound("Card");
    auto b = SoundManager::PlaySound("Card");
    // Both sounds count as loading, but this flag marks the one that owns the slot. The other has
    // to wait until it is given up.
    EXPECT_TRUE(a->IsPossessedLoading);
    EXPECT_FALSE(b->IsPossessedLoading);
    tick();
    EXPECT_FALSE(a->IsLoading);
    EXPECT_TRUE(a->Source->isPlaying());
    // The duration comes from the loaded clip: 1600 frames at 8000 per second are 0.2 s.
    EXPECT_NEAR(a->Duration, 0.2f, 1e-4f);
    tick(0.02, 3);
    EXPECT_FALSE(b->IsLoading);
    EXPECT_TRUE(b->Source->isPlaying());
}

TEST_F(SoundTest, MissingNamedClipHoldsASlotUntilReleased) {
    auto s = SoundManager::PlaySound("nothing");
    // Nobody knows the clip is missing until the load ends, so the handle starts valid and counts
    // towards the live cap. With nothing to play, it is released within two frames after that.
    EXPECT_TRUE(s->IsValid);
    EXPECT_EQ(live(), 1u);
    tickUntilLoaded(s);
    tick(0.02, 2);
    EXPECT_EQ(live(), 0u);
    EXPECT_FALSE(s->IsValid);
}

TEST_F(SoundTest, NamesThatLeaveTheResourceFolderLoadNothing) {
    // Counted from resources/SoundManager/Sounds, three steps up lead to this very folder. The
    // file exists where the name points, so the empty clip shows the name was refused and not
    // merely unmatched.
    writeWav(content.dir / "secret.wav", 0.5f, 0.5f);
    auto s = SoundManager::PlaySound("../../../secret");
    tickUntilLoaded(s);
    EXPECT_FALSE(s->Source->clip());
    EXPECT_EQ(peakOfNextFrame(), 0.f);
}

TEST_F(SoundTest, BundleFormsLoadTheClipFromTheBundle) {
    auto path = data / "chimes.bundle";
    // The index maps the asset name to a file in the archive; sounds ask for "chime", not
    // "chime.wav".
    testbundle::ZipBuilder()
        .add("index.json", R"({"format":1,"name":"chimes","assets":[{"type":"AudioClip","name":"chime","file":"chime.wav"}]})")
        .add("chime.wav", testbundle::wav(4000))
        .write(path);
    auto bundle = AssetBundle::openFile(path.string());
    ASSERT_TRUE(bundle);
    auto s = SoundManager::PlaySound("chime", bundle);
    auto ui = SoundManager::PlaySoundUI("chime", bundle);
    // A bundle clip is ready when the call returns, without a frame in between.
    EXPECT_FALSE(s->IsLoading);
    ASSERT_TRUE(s->Source->clip());
    EXPECT_EQ(s->Source->clip()->name(), "chime");
    // This flag is what lets UI sounds play on while the listener is paused.
    EXPECT_TRUE(ui->Source->ignoreListenerPause());
    EXPECT_GT(peakOfNextFrame(), 0.f);

    // After unloading, the bundle pointer can still be passed in. The call returns a handle with a
    // source, but the source has no clip.
    bundle->unload();
    auto late = SoundManager::PlaySound("chime", bundle);
    EXPECT_FALSE(late->Source->clip());
}

TEST_F(SoundTest, VolumeFactorHoldsWhenVolumesAreAppliedAgain) {
    auto quarter = SoundManager::PlaySound("beep", 0.25f);   // preloaded: plays at once
    // The file's level of 0.5 times the factor 0.25 gives a peak of 0.125.
    EXPECT_NEAR(peakOfNextFrame(), 0.5f * 0.25f, 1e-3f);
    SoundManager::SetSoundVolume(0.8f);
    // The source carries the product of both volumes, 0.8 * 0.25 = 0.2, and the peak drops to 0.1.
    // GetVolume() returns the factor alone, so a new global volume can be applied without losing
    // it.
    EXPECT_NEAR(quarter->Source->volume(), 0.8f * 0.25f, 1e-6f);
    EXPECT_NEAR(peakOfNextFrame(), 0.5f * 0.8f * 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(quarter->GetVolume(), 0.25f);
}

TEST_F(SoundTest, SoundMuteSilencesLiveSoundsAndIsStored) {
    SoundManager::PlaySound("beep");
    EXPECT_GT(peakOfNextFrame(), 0.4f);
    SoundManager::SetSoundMuted(true);
    EXPECT_EQ(peakOfNextFrame(), 0.f);
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Engine::get().settings().getInt("SM_SoundMute", -1), 1);
    auto later = SoundManager::PlaySound("beep");
    // The mute applies to sounds created later too, not just to those live when it was set.
    EXPECT_TRUE(later->Source->mute());
}

TEST_F(SoundTest, VolumesAndMutesPersistAcrossRuns) {
    // A fresh data folder holds no stored values, so these are the defaults.
    EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(), 1.f);
    EXPECT_FALSE(SoundManager::GetMusicMuted());
    EXPECT_FALSE(SoundManager::GetSoundMuted());

    SoundManager::SetMusicVolume(0.3f);
    SoundManager::SetSoundVolume(0.6f);
    SoundManager::SetSoundMuted(true);
    SoundManager::SetMusicMuted(true, false);   // not saved
    restart();
    EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundVolume(), 0.6f);
    EXPECT_TRUE(SoundManager::GetSoundMuted());
    // The mute set with false as its second argument lived only in memory and went with the old
    // engine.
    EXPECT_FALSE(SoundManager::GetMusicMuted());

    SoundManager::SetMusicMuted(true, true);
    restart();
    EXPECT_TRUE(SoundManager::GetMusicMuted());
    EXPECT_EQ(Engine::get().settings().getInt("SM_MusicMute", 0), 1);
}

TEST_F(SoundTest, MusicFadesInAndOutInUnscaledTime) {
    Time::setTimeScale(0);   // the game is paused; fades go on
    SoundManager::PlayMusic("theme");
    AudioSource *first = sm->backgroundMusic();
    ASSERT_TRUE(first);
    // The source starts silent and is raised frame by frame. The settings give a 0.5 s fade, so
    // one 0.25 s frame reaches half volume.
    EXPECT_EQ(first->volume(), 0.f);
    tick(0.25);
    EXPECT_NEAR(first->volume(), 0.5f, 1e-5f);
    tick(0.25);
    EXPECT_FLOAT_EQ(first->volume(), 1.f);
    EXPECT_FALSE(sm->music()->FadingIn);

    SoundManager::PlayMusic("theme");   // already playing: nothing
    EXPECT_EQ(sm->backgroundMusic(), first);

    // Stopping clears the current name at once, before the fade-out ends. Otherwise the next call
    // would take theme for already playing and do nothing.
    SoundManager::StopMusic();
    EXPECT_TRUE(sm->currentMusicName().empty());
    SoundManager::PlayMusic("theme");   // starts again while the old one fades out
    AudioSource *second = sm->backgroundMusic();
    ASSERT_NE(second, first);
    // A Ref turns false when its object is destroyed, whereas the raw pointer would dangle at the
    // check below.
    Ref<AudioSource> old = first;
    // A quarter of the 0.5 s fade: the old source falls to 0.75 while the new one rises to 0.25.
    // The next 0.375 s completes both.
    tick(0.125);
    EXPECT_NEAR(old->volume(), 0.75f, 1e-5f);
    EXPECT_NEAR(second->volume(), 0.25f, 1e-5f);
    tick(0.375);
    EXPECT_FALSE(old);   // fade-out ended: its object is gone
    EXPECT_FLOAT_EQ(second->volume(), 1.f);
    Time::setTimeScale(1);
}

TEST_F(SoundTest, MusicVolumeDuringFadeInEndsTheFade) {
    SoundManager::PlayMusic("theme");
    tick(0.1);
    // The fade is only at 0.1 s of 0.5 s here. The new volume takes effect at once, and the later
    // tick shows that the fade does not overwrite it.
    SoundManager::SetMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(sm->backgroundMusic()->volume(), 0.4f);
    tick(0.1);
    EXPECT_FLOAT_EQ(sm->backgroundMusic()->volume(), 0.4f);
}

TEST_F(SoundTest, ReplaceMusicSwapsTheClipWithoutAFade) {
    SoundManager::PlayReplaceMusic("theme");   // no music yet: nothing
    EXPECT_FALSE(sm->backgroundMusic());
    SoundManager::PlayMusic("theme");
    tick(0.25);
    AudioSource *source = sm->backgroundMusic();
    SoundManager::PlayReplaceMusic("other");
    // The source and its object are kept; just the clip and the object's name change. That is why
    // the fade, already at 0.25 s, needs only another 0.25 s to finish.
    EXPECT_EQ(sm->backgroundMusic(), source);
    EXPECT_EQ(source->gameObject()->name(), "Music: other");
    EXPECT_EQ(source->clip()->name(), "other");
    EXPECT_TRUE(sm->music()->FadingIn);   // the fade goes on
    tick(0.25);
    EXPECT_FLOAT_EQ(source->volume(), 1.f);
}

TEST_F(SoundTest, AutoPauseHoldsPausableSoundsOnly) {
    auto pausable = SoundManager::PlaySound("beep");   // 0.5 s
    auto ui = SoundManager::PlaySoundUI("beep");
    Time::setTimeScale(0);
    // One second is twice the length of beep, so a sound that is not held must reach its end in
    // this frame.
    tick(1.0);
    EXPECT_TRUE(AudioListener::pause());
    tick(0.02, 3);
    EXPECT_TRUE(pausable->IsValid);   // held, not released
    EXPECT_FALSE(ui->IsValid);        // played to its end and released
    // A held beep still counts as unfinished, even though the UI beep of the same name is gone.
    EXPECT_FALSE(SoundManager::Instance()->IsSoundPlayFinished("beep"));
    Time::setTimeScale(1);
    // The listener follows the time scale at the next frame, not at the moment the scale is set.
    tick();
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(SoundTest, DelayedSoundsUseScaledOrUnscaledTime) {
    Time::setTimeScale(0.5f);
    SoundManager::PlaySoundWithDelay("beep", 0.125f, true);    // 0.25 s of real time
    SoundManager::PlaySoundWithDelay("Card", 0.125f, false);   // 0.125 s
    // Two frames make 0.125 s, which runs out Card's timer, but the sound itself starts one frame
    // later. At half speed beep needs four frames and so starts in the fifth.
    tick(0.0625, 2);
    EXPECT_EQ(live(), 0u);
    tick(0.0625);   // the unscaled timer ran out last frame
    ASSERT_EQ(live(), 1u);
    EXPECT_EQ(sm->liveSounds()[0]->Name, "Card");
    tick(0.0625);
    EXPECT_EQ(live(), 1u);
    tick(0.0625);
    EXPECT_EQ(live(), 2u);
    Time::setTimeScale(1);
}

TEST_F(SoundTest, PendingRoutinesEndWithTheEngine) {
    // There is nothing to expect here: the test passes if TearDown can destroy the engine with a
    // delay, a load and a queued load all outstanding.
    SoundManager::PlaySoundWithDelay("beep", 10.f, true);
    SoundManager::PlaySound("Card");
    SoundManager::PlaySound("Card");   // waiting for the loading slot
}

TEST_F(SoundTest, GameAvailableStopsPausableSoundsAndMusicUnloadStopsMusic) {
    SoundManager::PlayMusic("theme");
    auto pausable = SoundManager::PlaySound("beep");
    auto ui = SoundManager::PlaySoundUI("beep");
    // The sounds react to the message even though no game has this name.
    gm->messageFromNative(R"({"type":"gameAvailable","args":{"gameName":"nosuchgame"}})");
    EXPECT_FALSE(pausable->Source->isPlaying());
    EXPECT_TRUE(ui->Source->isPlaying());
    EXPECT_TRUE(sm->IsBackgroundMusicObjectNull());
    // The stopped music is no longer the current one but lives on in this list until its fade-out
    // ends.
    EXPECT_EQ(sm->musicFadingsOut().size(), 1u);

    SoundManager::PlayMusic("other");
    gm->messageFromNative(R"({"type":"unloadGame","args":{}})");
    EXPECT_TRUE(sm->IsBackgroundMusicObjectNull());
    EXPECT_TRUE(sm->currentMusicName().empty());
}

TEST_F(SoundTest, QueueMusicVolumeAnimatesTheSourceOnly) {
    SoundManager::PlayMusic("theme");
    // Completes the fade-in first, so that it cannot interfere with the animation.
    tick(0.5);
    SoundManager::QueueMusicVolume(1.f, 0.5f, 0.5f);
    // Forty frames make 0.8 s, enough for the animation to settle at 0.5. The stored volume and
    // the music's target stay at 1.
    tick(0.02, 40);
    EXPECT_FLOAT_EQ(sm->backgroundMusic()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(sm->music()->TargetVolume, 1.f);
}

TEST_F(SoundTest, SettingsResourceSuppliesGroupsAndPreloadedClips) {
    auto &settings = sm->GetSettings();
    ASSERT_TRUE(settings.SoundAudioMixerGroup);
    EXPECT_EQ(settings.SoundAudioMixerGroup->name(), "Sound");
    ASSERT_EQ(settings.PreloadedLoadedClips.size(), 1u);
    auto s = SoundManager::PlaySound("beep");
    EXPECT_FALSE(s->IsLoading);
    EXPECT_TRUE(s->Source->isPlaying());
    EXPECT_EQ(s->Source->outputAudioMixerGroup(), settings.SoundAudioMixerGroup);
    // The group's volume multiplies the source's output: 0.5 * 0.5 gives the peak of 0.25.
    settings.SoundAudioMixerGroup->setVolume(0.5f);
    EXPECT_NEAR(peakOfNextFrame(), 0.25f, 1e-3f);
}

TEST(SoundManagerDefaults, MissingSettingsResourceGivesDefaults) {
    Content content(false);
    testsupport::TempDir data;
    // Declared after both folders, so it is destroyed while they still exist.
    Engine engine({content.dir.str(), data.str()});
    auto *sm = GameObject::create("SM")->addComponent<SoundManager>();
    auto &s = sm->GetSettings();
    EXPECT_TRUE(s.AutoPause);
    EXPECT_FLOAT_EQ(s.MusicFadeTime, 0.5f);
    EXPECT_FLOAT_EQ(s.GetMusicVolumeCorrected(), 1.f);
    EXPECT_TRUE(s.PreloadedLoadedClips.empty());
    EXPECT_FALSE(s.SoundAudioMixerGroup);
}

TEST(SoundManagerDefaults, NoManagerMeansRefusedHandles) {
    testsupport::TempDir dir;
    Engine engine({dir.str(), dir.str()});
    // Without a manager the call still returns a handle, so callers can read IsValid with no null
    // check. The setters do nothing and the getter falls back to false.
    EXPECT_FALSE(SoundManager::PlaySound("beep")->IsValid);
    SoundManager::StopMusic();
    SoundManager::SetMusicMuteStatus(true);
    EXPECT_FALSE(SoundManager::GetSoundMuted());
}

// A template may name a component that calls the manager before the manager itself is awake.
TEST(SoundManagerDefaults, ManagerNotYetAwakeIsNoManager) {
    testsupport::TempDir dir;
    Engine engine({dir.str(), dir.str()});
    // Order matters here: the muting component stands first, so its awake runs before the
    // manager's.
    auto prefab = Prefab::parse("Box", R"({"name":"Box","components":[{"type":"SoundTestMutesOnAwake"},
        {"type":"SoundManager"}]})", "test");
    ASSERT_TRUE(prefab);
    std::string error;
    ASSERT_TRUE(instantiate(*prefab, nullptr, &error)) << error;
    EXPECT_FALSE(SoundManager::GetSoundMuted());
    // The same call that was ignored during awake takes effect now that the manager is awake.
    SoundManager::SetSoundMuted(true);
    EXPECT_TRUE(SoundManager::GetSoundMuted());
}

TEST(SoundManagerContent, FirstSceneCarriesTheManagerAndTheNamedSoundsExist) {
    testsupport::TempDir data;
    // Reads the project's own content but writes to a temporary data folder, so the run leaves no
    // stored settings behind.
    Engine engine({std::string(CASINO_SOURCE_DIR) + "/content", data.str()});
    engine.service<Resources>();   // the scene names built-in resources, as cm_create provides
    SceneManager::reloadBuildList();
    ASSERT_TRUE(SceneManager::loadSceneNow("0SplashScreen"));
    SoundManager *sm = SoundManager::Instance();
    ASSERT_TRUE(sm);
    ASSERT_FALSE(sm->GetSettings().PreloadedLoadedClips.empty());
    EXPECT_TRUE(sm->GetSettings().PreloadedLoadedClips[0]);
    for (const char *name : {"collectSound", "cardFlipSound", "LadderGamble", "LadderMystery"}) {
        auto s = SoundManager::PlaySound(name);
        EXPECT_TRUE(s->IsValid) << name;
        // No frame is ticked, so a duration above zero shows that the clip was already at hand
        // when the call returned.
        EXPECT_GT(s->Duration, 0.f) << name;
    }
}

// A second manager that comes and goes leaves the first one playing.
TEST_F(SoundTest, ASecondManagerGoingDoesNotQuitTheSounds) {
    GameObject *second = GameObject::create("Second");
    second->addComponent<SoundManager>();
    destroyImmediate(second);
    EXPECT_TRUE(SoundManager::IsValid());
    EXPECT_TRUE(SoundManager::PlaySound("beep")->IsValid);
    // This time the active manager itself goes, and validity ends at once. sm dangles from here
    // on, so only static calls may follow.
    destroyImmediate(sm->gameObject());
    EXPECT_FALSE(SoundManager::IsValid());
}

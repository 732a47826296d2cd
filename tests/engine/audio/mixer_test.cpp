/*
 * Plays sources through a real Engine and AudioSystem and inspects the mixed samples. The fixture
 * installs an output that appends each mixed block to a vector; run() ticks the engine and returns
 * the left channel of what was added. Most clips hold one constant value, so the expected output
 * is plain arithmetic on volumes, and counting samples above silence gives the time played. At the
 * mixer's 48 kHz, 0.01 s is 480 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

std::string fixture(const std::string &name) { return std::string(CASINO_FIXTURES) + "/audio/" + name; }

// Keeps every mixed frame.
struct Capture : AudioOutput {
    // Points to the fixture's vector and does not own it, so the samples stay readable from the
    // test.
    std::vector<float> *frames;
    explicit Capture(std::vector<float> *f) : frames(f) {}
    // n counts frames of two samples, hence n * 2 floats.
    void write(const float *f, std::size_t n) override { frames->insert(frames->end(), f, f + n * 2); }
    std::string_view kind() const override { return "capture"; }
};

class Mixer : public ::testing::Test {
protected:
    // Comes before the engine, which uses its path, and is therefore removed after it.
    testsupport::TempDir dir;
    Engine engine{EngineConfig{dir.str(), dir.str()}};
    std::vector<float> out;   // interleaved stereo
    // 2400 mono frames at a constant 0.5, so it lasts 0.05 s.
    std::shared_ptr<AudioClip> level = AudioClip::fromFile("level", fixture("level_mono_48k.wav"));

    void SetUp() override {
        ASSERT_TRUE(level);
        AudioSystem::get().setOutput(std::make_unique<Capture>(&out));
    }
    // Puts the source on a new object of its own, so sources can be disabled or destroyed
    // separately.
    AudioSource *source(std::shared_ptr<AudioClip> clip, const std::string &name = "Sound") {
        auto *s = GameObject::create(name)->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        return s;
    }
    // Runs frames of `seconds` and gives the left channel of what they mixed.
    std::vector<float> run(double seconds, int frames = 1) {
        std::size_t from = out.size();
        for (int i = 0; i < frames; ++i) engine.tick(seconds);
        std::vector<float> left;
        for (std::size_t i = from; i < out.size(); i += 2) left.push_back(out[i]);
        return left;
    }
    static std::size_t sounding(const std::vector<float> &v) {
        std::size_t n = 0;
        for (float x : v) n += std::abs(x) > 1e-6f;
        return n;
    }
    // An empty vector counts as a failure; otherwise a run that mixed nothing would pass.
    static bool allNear(const std::vector<float> &v, float level) {
        for (float x : v)
            if (std::abs(x - level) > 1e-4f) return false;
        return !v.empty();
    }
};

} // namespace

TEST_F(Mixer, MixesTheFramesUnscaledTime) {
    // With game time stopped, the 60 ticks still have to yield one second, 800 frames each.
    Time::setTimeScale(0);
    engine.tick(0);
    for (int i = 0; i < 60; ++i) engine.tick(1.0 / 60);
    EXPECT_EQ(AudioSystem::get().framesMixed(), 48000u);
    EXPECT_EQ(out.size(), 96000u);
    EXPECT_EQ(sounding(out), 0u);   // nothing plays: silence
}

TEST_F(Mixer, ALongFrameMixesItsLastSecondAndSkipsTheRest) {
    // Twelve seconds long, so it is still playing after the ten-second frame.
    auto *music = source(AudioClip::fromSamples("long", std::vector<float>(12 * 48000, 0.25f), 1, 48000));
    auto *blip = source(level);
    music->play();
    blip->play();
    auto v = run(10.0);
    EXPECT_EQ(v.size(), 48000u);
    EXPECT_TRUE(allNear(v, 0.25f));
    // The skipped nine seconds still move the position. The short sound ended within them, so it
    // adds nothing to the 0.25 heard.
    EXPECT_NEAR(music->time(), 10.f, 1e-4);
    EXPECT_FALSE(blip->isPlaying());
}

TEST_F(Mixer, PlaysAClipForItsLengthBothChannels) {
    auto *s = source(level);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    auto first = run(0.02);
    EXPECT_TRUE(allNear(first, 0.5f));
    EXPECT_NEAR(s->time(), 0.02f, 1e-5);
    EXPECT_EQ(out[0], out[1]);   // mono reaches both sides

    // Three more frames of 960 make 3840 in total, of which the clip fills 2400. At its end the
    // source stops and its time returns to 0.
    auto rest = run(0.02, 3);
    EXPECT_EQ(first.size() + rest.size(), 3840u);
    EXPECT_EQ(sounding(first) + sounding(rest), 2400u);   // exactly the clip's 0.05 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);

    // Played again, it starts over.
    s->play();
    EXPECT_EQ(sounding(run(0.1)), 2400u);
}

TEST_F(Mixer, LoopsUntilStopped) {
    auto *s = source(level);
    s->setLoop(true);
    s->play();
    // 31 frames of 0.01 s pass the clip's end six times; an even level throughout shows there is
    // no gap where it starts again.
    auto v = run(0.01, 31);
    EXPECT_TRUE(allNear(v, 0.5f));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.01f, 1e-5);   // six rounds and a fifth
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(sounding(run(0.05)), 0u);
}

TEST_F(Mixer, VolumesMuteAndGroupsScaleTheOutput) {
    // The expected value is the clip's 0.5 times volume, group and listener: 0.5 * 0.5 * 0.5 * 0.5
    // = 0.0625. A volume of 3 is held at 1. Group volume 0 is a real case, which is why a negative
    // number marks no group.
    struct Case {
        float volume;
        bool mute;
        float group;   // < 0: no group
        float listener;
        float expected;
    } cases[] = {{1, false, -1, 1, 0.5f},     {0.5f, false, -1, 1, 0.25f},  {1, true, -1, 1, 0},
                 {1, false, 0.5f, 1, 0.25f}, {0.5f, false, 0.5f, 0.5f, 0.0625f}, {1, false, 0, 1, 0},
                 {1, false, -1, 0, 0},       {3, false, -1, 1, 0.5f}};
    int i = 0;
    for (auto &c : cases) {
        auto *s = source(level, "Case" + std::to_string(i++));
        s->setVolume(c.volume);
        s->setMute(c.mute);
        // The counter has already moved on, so group names and the case numbers in messages start
        // at 1.
        if (c.group >= 0) s->setOutputAudioMixerGroup(AudioSystem::get().addMixerGroup("G" + std::to_string(i), c.group));
        AudioListener::setVolume(c.listener);
        s->play();
        auto v = run(0.01);
        EXPECT_TRUE(allNear(v, c.expected)) << "case " << i << " gave " << v.front();
        // A muted or silent source still advances.
        EXPECT_NEAR(s->time(), 0.01f, 1e-5) << "case " << i;
        // Otherwise this source would add to the next case's output.
        s->stop();
    }
    // Changing a group's volume reaches the sources routed to it at once.
    auto music = AudioSystem::get().addMixerGroup("Music");
    EXPECT_EQ(AudioSystem::get().findMixerGroup("Music"), music);
    EXPECT_FALSE(AudioSystem::get().findMixerGroup("None"));
    // Makes the checks below independent of the listener volume left by the last case.
    AudioListener::setVolume(1);
    auto *s = source(level);
    s->setOutputAudioMixerGroup(music);
    s->setLoop(true);
    s->play();
    EXPECT_TRUE(allNear(run(0.01), 0.5f));
    music->setVolume(0.2f);
    EXPECT_TRUE(allNear(run(0.01), 0.1f));
}

TEST_F(Mixer, SourcesAddUpAndClip) {
    for (int i = 0; i < 3; ++i) source(level)->play();
    EXPECT_TRUE(allNear(run(0.01), 1.0f));   // 1.5 held at full scale
}

TEST_F(Mixer, PauseHoldsThePositionInSilence) {
    auto *s = source(level);
    s->play();
    run(0.01);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Longer than the whole clip, so a position that kept moving would have ended the sound.
    EXPECT_EQ(sounding(run(0.1)), 0u);
    EXPECT_NEAR(s->time(), 0.01f, 1e-5);
    s->unPause();
    EXPECT_EQ(sounding(run(0.1)), 1920u);   // the 0.04 s left
}

TEST_F(Mixer, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    auto *held = source(level, "held");
    auto *ui = source(AudioClip::fromSamples("ui", std::vector<float>(4800, 0.25f), 1, 48000), "ui");
    ui->setIgnoreListenerPause(true);
    held->play();
    ui->play();
    AudioListener::setPause(true);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(allNear(run(0.02), 0.25f));
    EXPECT_TRUE(held->isPlaying());   // held, not stopped
    EXPECT_EQ(held->time(), 0.f);
    EXPECT_NEAR(ui->time(), 0.02f, 1e-5);
    AudioListener::setPause(false);
    // Both sound now, 0.5 + 0.25. The held source starts from 0, while the other has gone on.
    EXPECT_TRUE(allNear(run(0.02), 0.75f));
    EXPECT_NEAR(held->time(), 0.02f, 1e-5);
}

TEST_F(Mixer, PitchAndClipRateSetTheSpeed) {
    auto *s = source(level);
    s->setPitch(2);
    s->play();
    // At double speed the 2400 frames are used up in 1200.
    EXPECT_EQ(sounding(run(0.1)), 1200u);

    // A 44.1 kHz clip of 0.1 s takes 0.1 s at the mixer's 48 kHz.
    auto tone = AudioClip::fromFile("tone", fixture("tone_stereo_44k.ogg"));
    ASSERT_TRUE(tone);
    auto *t = source(tone);
    t->play();
    // The 4410 frames become 4800 at the mixer's rate. This run stops just short of them and the
    // next one passes the end.
    run(0.0999);
    EXPECT_TRUE(t->isPlaying());
    run(0.0011);
    EXPECT_FALSE(t->isPlaying());

    // Pitch 0 holds the position.
    auto *h = source(level);
    h->setPitch(0);
    h->play();
    run(0.1);
    EXPECT_TRUE(h->isPlaying());
    EXPECT_EQ(h->time(), 0.f);
}

TEST_F(Mixer, LeastImportantSourcesAreSilencedBeyondTheVoices) {
    auto quiet = AudioClip::fromSamples("quiet", std::vector<float>(48000, 0.01f), 1, 48000);
    auto loud = AudioClip::fromSamples("loud", std::vector<float>(48000, 0.25f), 1, 48000);
    // Takes up the full number of voices; the expected 0.32 is 32 sources of 0.01 each.
    for (int i = 0; i < AudioSystem::kMaxVoices; ++i) source(quiet)->play();
    auto *extra = source(loud);
    extra->play();
    EXPECT_TRUE(allNear(run(0.01), 0.32f));   // the last one started is not heard
    EXPECT_TRUE(extra->isPlaying());
    // A lower number is more important, so the loud source takes the voice of a quiet one: 0.25 +
    // 31 * 0.01 = 0.56.
    extra->setPriority(0);
    EXPECT_TRUE(allNear(run(0.01), 0.25f + 0.31f));
}

TEST_F(Mixer, SetTimeAndClipChangesMoveThePosition) {
    auto *s = source(level);
    // A time set before play() is where playing starts: 0.01 s is left, 480 frames.
    s->setTime(0.04f);
    s->play();
    EXPECT_EQ(sounding(run(0.05)), 480u);
    s->setTime(0.02f);
    EXPECT_NEAR(s->time(), 0.02f, 1e-6);
    s->play();
    // Setting a clip resets the source even when it is the same clip.
    s->setClip(level);   // a new clip stops and rewinds
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
}

TEST_F(Mixer, DisabledDestroyedAndUnloadedSourcesFallSilent) {
    auto lazy = AudioClip::fromFile("lazy", fixture("level_mono_48k.wav"), false);
    ASSERT_TRUE(lazy);
    auto *a = source(lazy, "a");
    auto *b = source(level, "b");
    auto *c = source(level, "c");
    a->play();   // loads the clip's data on demand
    EXPECT_EQ(lazy->loadState(), AudioDataLoadState::Loaded);
    b->play();
    c->play();
    for (auto *s : {a, b, c}) s->setLoop(true);
    // Three times 0.5 is 1.5, held at 1.
    EXPECT_TRUE(allNear(run(0.01), 1.0f));

    // Two of the three fall silent for different reasons, one through lost samples and one through
    // an inactive object, so 0.5 from the third remains.
    lazy->unloadAudioData();
    b->gameObject()->setActive(false);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(allNear(run(0.01), 0.5f));
    EXPECT_FALSE(a->isPlaying());

    destroy(c->gameObject());
    run(0.01);   // destroyed at the end of the frame, so it still sounds in it
    EXPECT_EQ(sounding(run(0.01)), 0u);

    // A source that is not active and enabled does not start.
    testsupport::LogCapture log;
    b->play();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(log.contains("cannot play a disabled source"));
}

TEST_F(Mixer, TreeFilesConfigureSourcesThatPlayOnAwake) {
    auto group = AudioSystem::get().addMixerGroup("Music", 0.5f);
    const char *tree = R"({"name":"Music","components":[{"type":"AudioSource","fields":{
        "clip":{"asset":"level"},"volume":0.5,"loop":true,"outputAudioMixerGroup":"Music",
        "priority":3,"pitch":1,"spatialBlend":2,"ignoreListenerPause":true}}]})";
    // Matches on type as well as name and gives null for what it does not know. Groups are looked
    // up in the audio system, so the group must be added before the tree is parsed.
    AssetResolver resolver = [&](std::string_view type, std::string_view name) -> std::shared_ptr<Asset> {
        if (type == AudioClip::kAssetType && name == "level") return level;
        if (type == AudioMixerGroup::kAssetType) return AudioSystem::get().findMixerGroup(name);
        return nullptr;
    };
    std::string error;
    auto prefab = Prefab::parse("music", tree, "music.json", resolver, &error);
    ASSERT_TRUE(prefab) << error;
    GameObject *go = instantiate(*prefab, nullptr, &error);
    ASSERT_TRUE(go) << error;
    auto *s = go->getComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->outputAudioMixerGroup(), group);
    EXPECT_EQ(s->priority(), 3);
    // The tree asks for 2, which is held at the upper limit of 1.
    EXPECT_EQ(s->spatialBlend(), 1.f);
    EXPECT_TRUE(s->ignoreListenerPause());
    // Level, source volume and group volume are 0.5 each, which makes 0.125. The run is twice the
    // clip's length, so it also shows that looping was set.
    EXPECT_TRUE(allNear(run(0.1), 0.125f));

    // A bound call reaches the registered methods.
    auto *info = Registry::find("AudioSource");
    ASSERT_TRUE(info);
    info->findMethod("Stop")->call(s, {});
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Mixer, WritesWhatPlayedToAWavFile) {
    auto path = (dir / "out.wav").string();
    std::string error;
    ASSERT_TRUE(AudioSystem::get().writeToWavFile(path, &error)) << error;
    EXPECT_EQ(AudioSystem::get().output().kind(), "wav");
    source(level)->play();
    run(0.1);
    // Has to come before the file is read back.
    AudioSystem::get().useNullOutput();   // finishes the file
    auto written = AudioClip::fromFile("out", path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->channels(), 2);
    EXPECT_EQ(written->frequency(), AudioSystem::kSampleRate);
    EXPECT_EQ(written->samples(), 4800);
    EXPECT_NEAR(written->data()[0], 0.5f, 1e-3);
    // The right sample of the clip's last frame, 2399; the next frame must already be silent.
    EXPECT_NEAR(written->data()[2 * 2399 + 1], 0.5f, 1e-3);
    EXPECT_EQ(written->data()[2 * 2400], 0.f);

    EXPECT_FALSE(AudioSystem::get().writeToWavFile((dir / "no/such/dir/out.wav").string(), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST_F(Mixer, AMissingDeviceKeepsTheCurrentOutput) {
    std::string error;
    // Sets a known output, so the last check can tell that the failed call left it in place.
    AudioSystem::get().useNullOutput();
    EXPECT_FALSE(AudioSystem::get().openDevice("no such sound card", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AudioSystem::get().output().kind(), "null");
}

#ifdef CASINO_HAVE_SDL2
TEST_F(Mixer, PlaysOnASoundDeviceWhenOneIsThere) {
    // SDL's silent driver stands in for a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(AudioSystem::get().openDevice("", &error)) << error;
    EXPECT_EQ(AudioSystem::get().output().kind(), "device");
    auto *s = source(level);
    s->play();
    run(0.1);
    EXPECT_FALSE(s->isPlaying());
    // Lets go of the device before the variable is removed, so neither carries over into other
    // tests.
    AudioSystem::get().useNullOutput();
    unsetenv("SDL_AUDIODRIVER");
}
#endif

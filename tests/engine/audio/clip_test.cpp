/*
 * Decodes WAV and Ogg fixtures into AudioClip and checks format, samples, loading on demand and
 * errors. A clip knows its format from creation, while its samples may be loaded later, dropped
 * and loaded again from the same bytes or file. The failure tests separate input refused at
 * creation from input that goes bad before a later load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

std::string fixture(const std::string &name) { return std::string(CASINO_FIXTURES) + "/audio/" + name; }

// A file that cannot be opened gives an empty vector, so the failure shows up in the decoding and
// not here.
std::vector<std::uint8_t> bytesOf(const std::string &name) {
    std::ifstream in(fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(AudioClip, DecodesWavAndOggFromMemoryAndFiles) {
    // Frames count one sample per channel: 2400 at 48000 Hz last 0.05 s, 4410 at 44100 Hz last 0.1
    // s.
    struct Case {
        const char *file;
        int channels, frequency;
        std::int64_t frames;
        float length;
    } cases[] = {{"level_mono_48k.wav", 1, 48000, 2400, 0.05f}, {"tone_stereo_44k.ogg", 2, 44100, 4410, 0.1f}};
    for (auto &c : cases) {
        std::string error;
        auto fromMemory = AudioClip::fromMemory("clip", bytesOf(c.file), true, &error);
        ASSERT_TRUE(fromMemory) << c.file << ": " << error;
        auto fromFile = AudioClip::fromFile("clip", fixture(c.file), true, &error);
        ASSERT_TRUE(fromFile) << c.file << ": " << error;
        for (auto &clip : {fromMemory, fromFile}) {
            EXPECT_EQ(clip->assetType(), "AudioClip");
            EXPECT_EQ(clip->channels(), c.channels) << c.file;
            EXPECT_EQ(clip->frequency(), c.frequency) << c.file;
            EXPECT_EQ(clip->samples(), c.frames) << c.file;
            EXPECT_NEAR(clip->length(), c.length, 1e-6) << c.file;
            EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
            // The data is interleaved, so the stereo clip holds 4410 * 2 = 8820 values.
            EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(c.frames * c.channels));
        }
        EXPECT_EQ(fromMemory->data(), fromFile->data()) << c.file;
    }
}

TEST(AudioClip, DecodedSamplesCarryTheSound) {
    auto wav = AudioClip::fromFile("level", fixture("level_mono_48k.wav"));
    ASSERT_TRUE(wav);
    // ASSERT stops at the first bad sample instead of reporting thousands.
    for (float v : wav->data()) ASSERT_NEAR(v, 0.5f, 1e-4);

    // The tone's channels are in opposite phase, at about 0.4 amplitude.
    auto ogg = AudioClip::fromFile("tone", fixture("tone_stereo_44k.ogg"));
    ASSERT_TRUE(ogg);
    const auto &d = ogg->data();
    double energy = 0, sum = 0;
    // Steps over left and right pairs. The energy uses the left channel alone, while the sum adds
    // both, which cancel when their phases are opposite.
    for (std::size_t i = 0; i + 1 < d.size(); i += 2) {
        energy += d[i] * d[i];
        sum += std::abs(d[i] + d[i + 1]);
    }
    // A sine's RMS is its amplitude divided by the root of two, here about 0.283. Had one channel
    // been copied to both sides, the mean below would be about 0.51 instead of near 0.
    EXPECT_NEAR(std::sqrt(energy / ogg->samples()), 0.4 / std::sqrt(2.0), 0.05);
    EXPECT_LT(sum / ogg->samples(), 0.02);
}

TEST(AudioClip, LoadsAndUnloadsDataOnDemand) {
    std::string error;
    auto clip = AudioClip::fromMemory("lazy", bytesOf("tone_stereo_44k.ogg"), false, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FALSE(clip->preloadAudioData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_TRUE(clip->data().empty());
    EXPECT_EQ(clip->samples(), 4410);   // the format is known before the data loads

    ASSERT_TRUE(clip->loadAudioData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    // A copy, because unloading empties the clip's own data and the reloaded samples are compared
    // with it.
    auto first = clip->data();
    EXPECT_EQ(first.size(), 8820u);

    EXPECT_TRUE(clip->unloadAudioData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_TRUE(clip->data().empty());
    // There is nothing left to unload, so the second call reports false.
    EXPECT_FALSE(clip->unloadAudioData());
    ASSERT_TRUE(clip->loadAudioData());
    EXPECT_EQ(clip->data(), first);

    // Samples made in code have nowhere to be reloaded from, so they stay.
    auto made = AudioClip::fromSamples("made", {0.1f, 0.2f, 0.3f}, 1, 8000);
    EXPECT_FALSE(made->unloadAudioData());
    EXPECT_EQ(made->data().size(), 3u);
    EXPECT_EQ(made->loadState(), AudioDataLoadState::Loaded);
}

TEST(AudioClip, DamagedAudioFailsWithAClearError) {
    std::vector<std::uint8_t> text{'R', 'I', 'F', 'F', 'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'};
    std::vector<std::uint8_t> halfOgg = bytesOf("tone_stereo_44k.ogg");
    halfOgg.resize(halfOgg.size() / 2);
    std::vector<std::uint8_t> flippedOgg = bytesOf("tone_stereo_44k.ogg");
    // Ogg pages carry a checksum, so even one changed bit can be noticed.
    flippedOgg[flippedOgg.size() - 100] ^= 0x10;
    struct Case {
        const char *what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"header cut short", bytesOf("truncated_header.wav")},
                 {"damaged last page", bytesOf("damaged_pages.ogg")},
                 {"half an ogg", halfOgg},
                 {"one bit flipped in the sound data", flippedOgg},
                 {"text", text},
                 {"nothing", {}}};
    for (auto &c : cases) {
        // Without preloading, the damage must still be found at creation and not put off until the
        // first load.
        for (bool preload : {true, false}) {
            std::string error;
            EXPECT_FALSE(AudioClip::fromMemory("broken", c.bytes, preload, &error)) << c.what;
            // Searching backwards from position 0 can match at the start alone, so this tests for
            // a prefix.
            EXPECT_EQ(error.rfind("AudioClip 'broken': cannot read audio: ", 0), 0u) << c.what << ": " << error;
        }
    }
    std::string error;
    EXPECT_FALSE(AudioClip::fromFile("gone", fixture("no_such_file.wav"), true, &error));
    EXPECT_NE(error.find("no_such_file.wav"), std::string::npos) << error;
}

TEST(AudioClip, DataThatBreaksAfterTheHeaderFailsToLoad) {
    testsupport::TempDir dir;
    auto path = (dir / "later.ogg").string();
    std::filesystem::copy_file(fixture("tone_stereo_44k.ogg"), path);
    auto clip = AudioClip::fromFile("later", path, false);
    ASSERT_TRUE(clip);
    // The new file is valid audio, but not the stereo Ogg the clip was created from. Loading goes
    // back to the path, meets the changed content and must end as Failed, which differs from
    // Unloaded.
    std::filesystem::copy_file(fixture("level_mono_48k.wav"), path, std::filesystem::copy_options::overwrite_existing);
    testsupport::LogCapture log;
    EXPECT_FALSE(clip->loadAudioData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
    EXPECT_TRUE(clip->data().empty());
    EXPECT_NE(clip->loadError().find("AudioClip 'later'"), std::string::npos);
    EXPECT_TRUE(log.contains("AudioClip 'later'"));
}

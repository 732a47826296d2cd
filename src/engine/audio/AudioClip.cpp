/*
 * Turns encoded sounds into interleaved float samples with libsndfile, or wraps samples that are
 * handed in. The factories open the sound once to learn its format and length, refuse it if the
 * decoded size passes the limit, and decode at once only when asked to preload. Otherwise
 * loadAudioData decodes later from the bytes or path the clip has kept, which also lets unloaded
 * samples be loaded again. state_ records where a clip stands in this cycle.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include <sndfile.h>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;

// A clip whose decoded samples would pass the limit is refused before anything is decoded.
bool tooLarge(const std::string &what, std::int64_t frames, int channels, std::string *error) {
    std::uint64_t limit = currentLimits().clipBytes;
    // The product is taken in floating point, so huge frame counts cannot overflow. Three minutes
    // of stereo at 44100 Hz are 7938000 frames, times 2 channels times 4 bytes: 63504000 bytes.
    long double bytes = static_cast<long double>(frames) * channels * sizeof(float);
    if (frames >= 0 && bytes <= static_cast<long double>(limit)) return false;
    std::string why = what + ": decodes to " + std::to_string(static_cast<unsigned long long>(bytes)) +
                      " bytes, more than the " + std::to_string(limit) + " allowed for a clip";
    if (error) *error = why;
    return true;
}

// libsndfile reading from bytes in memory.
struct MemoryFile {
    const std::vector<std::uint8_t> *bytes;
    sf_count_t pos = 0;

    static sf_count_t length(void *u) { return static_cast<sf_count_t>(static_cast<MemoryFile *>(u)->bytes->size()); }
    static sf_count_t seek(sf_count_t offset, int whence, void *u) {
        auto *m = static_cast<MemoryFile *>(u);
        sf_count_t size = length(u);
        sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? size : 0;
        sf_count_t to = base + offset;
        // The end itself is a valid position. In 100 bytes, SEEK_END with -10 lands on 90, while
        // +1 fails and leaves pos as it was.
        if (to < 0 || to > size) return -1;
        m->pos = to;
        return m->pos;
    }
    static sf_count_t read(void *ptr, sf_count_t count, void *u) {
        auto *m = static_cast<MemoryFile *>(u);
        sf_count_t left = length(u) - m->pos;
        // At byte 96 of 100 a request for 8 yields 4, and at the end 0, which libsndfile takes as
        // the end of the data.
        sf_count_t n = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(left, 0));
        if (n > 0) std::memcpy(ptr, m->bytes->data() + m->pos, static_cast<std::size_t>(n));
        m->pos += n;
        return n;
    }
    static sf_count_t write(const void *, sf_count_t, void *) { return 0; }
    static sf_count_t tell(void *u) { return static_cast<MemoryFile *>(u)->pos; }
};

SF_VIRTUAL_IO memoryIo() {
    SF_VIRTUAL_IO io{};
    io.get_filelen = &MemoryFile::length;
    io.seek = &MemoryFile::seek;
    io.read = &MemoryFile::read;
    io.write = &MemoryFile::write;
    io.tell = &MemoryFile::tell;
    return io;
}

// Ogg's CRC goes high bit first, starts from 0 and has no final inversion. The running value is
// passed in and returned, so a page can be fed in pieces. In the table, entry 1 shifts up to the
// top bit in seven steps and becomes 0x04c11db7 on the eighth.
std::uint32_t oggCrc(const std::uint8_t *p, std::size_t n, std::uint32_t crc) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    for (std::size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xff];
    return crc;
}

// libsndfile decodes around broken Ogg pages (and leaks on some), so every page is checked
// first: complete, and with a matching checksum.
std::string oggProblem(const std::vector<std::uint8_t> &b) {
    std::size_t pos = 0;
    while (pos < b.size()) {
        std::string at = " at byte " + std::to_string(pos);
        if (b.size() - pos < 27 || std::memcmp(b.data() + pos, "OggS", 4) != 0) return "damaged Ogg stream" + at;
        std::size_t segments = b[pos + 26];
        std::size_t header = 27 + segments;
        if (b.size() - pos < header) return "Ogg page cut short" + at;
        std::size_t body = 0;
        // The segment table lists the body's length in parts: 255, 255 and 40 make a body of 550
        // after a header of 30 bytes.
        for (std::size_t i = 0; i < segments; ++i) body += b[pos + 27 + i];
        if (b.size() - pos - header < body) return "Ogg page cut short" + at;
        std::uint32_t stored = b[pos + 22] | b[pos + 23] << 8 | b[pos + 24] << 16 | static_cast<std::uint32_t>(b[pos + 25]) << 24;
        const std::uint8_t zero[4] = {0, 0, 0, 0};
        // The checksum was made with its own four bytes at zero, so zeros stand in for bytes 22 to
        // 25.
        std::uint32_t crc = oggCrc(b.data() + pos, 22, 0);
        crc = oggCrc(zero, 4, crc);
        crc = oggCrc(b.data() + pos + 26, header + body - 26, crc);
        if (crc != stored) return "damaged Ogg page" + at;
        // The next page must start right here; stray bytes after the last one count as damage.
        pos += header + body;
    }
    return {};
}

bool readFile(const std::string &path, std::vector<std::uint8_t> &out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// An open sound: from memory or from a path.
class SoundReader {
public:
    // A null bytes pointer selects the path. mem_ then points into this same object, and
    // libsndfile keeps the address of mem_, so a reader must not be copied or moved.
    SoundReader(const std::vector<std::uint8_t> *bytes, const std::string &path) : mem_{bytes} {
        if (!bytes) {
            if (!readFile(path, fileBytes_)) {
                error_ = "cannot open the file";
                return;
            }
            mem_.bytes = &fileBytes_;
        }
        if (mem_.bytes->size() >= 4 && std::memcmp(mem_.bytes->data(), "OggS", 4) == 0) {
            error_ = oggProblem(*mem_.bytes);
            if (!error_.empty()) return;
        }
        SF_VIRTUAL_IO io = memoryIo();
        file_ = sf_open_virtual(&io, SFM_READ, &info_, &mem_);
        if (!file_) error_ = sf_strerror(nullptr);
        else if (info_.channels < 1 || info_.channels > kMaxChannels)
            error_ = "unsupported channel count " + std::to_string(info_.channels);
        else if (info_.samplerate < 1 || info_.samplerate > kMaxFrequency)
            error_ = "unsupported sample rate " + std::to_string(info_.samplerate);
        else if (info_.frames < 0 || info_.frames == SF_COUNT_MAX)
            error_ = "damaged sound data: its length cannot be read";
    }
    ~SoundReader() {
        // Members are destroyed after this body, so the bytes are still there while libsndfile
        // closes.
        if (file_) sf_close(file_);
    }
    bool ok() const { return error_.empty(); }
    const std::string &error() const { return error_; }
    const SF_INFO &info() const { return info_; }
    SNDFILE *file() const { return file_; }

private:
    std::vector<std::uint8_t> fileBytes_;
    MemoryFile mem_;
    SF_INFO info_{};
    SNDFILE *file_ = nullptr;
    std::string error_;
};

std::string describe(const std::string &name) { return "AudioClip '" + name + "'"; }

} // namespace

std::shared_ptr<AudioClip> AudioClip::fromMemory(std::string name, std::vector<std::uint8_t> bytes, bool preload,
                                                 std::string *error) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->setName(std::move(name));
    clip->bytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    clip->preload_ = preload;
    // Opening the sound validates it and reads its format even without preload, so an unloaded
    // clip already knows its length.
    SoundReader r(clip->bytes_.get(), {});
    if (!r.ok()) {
        if (error) *error = describe(clip->name()) + ": cannot read audio: " + r.error();
        return nullptr;
    }
    clip->frames_ = r.info().frames;
    clip->channels_ = r.info().channels;
    clip->frequency_ = r.info().samplerate;
    // Must precede decode, whose output grows with frames_.
    if (tooLarge(describe(clip->name()), clip->frames_, clip->channels_, error)) return nullptr;
    if (preload && !clip->decode(error)) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromFile(std::string name, std::string path, bool preload, std::string *error) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->setName(std::move(name));
    clip->path_ = std::move(path);
    clip->preload_ = preload;
    // The whole file is read here just for its format; decode reads it again, so the path must
    // stay readable until then.
    SoundReader r(nullptr, clip->path_);
    if (!r.ok()) {
        if (error) *error = describe(clip->name()) + ": cannot read audio file '" + clip->path_ + "': " + r.error();
        return nullptr;
    }
    clip->frames_ = r.info().frames;
    clip->channels_ = r.info().channels;
    clip->frequency_ = r.info().samplerate;
    if (tooLarge(describe(clip->name()), clip->frames_, clip->channels_, error)) return nullptr;
    if (preload && !clip->decode(error)) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->setName(std::move(name));
    clip->fromSamples_ = true;
    clip->channels_ = std::clamp(channels, 1, kMaxChannels);
    clip->frequency_ = std::clamp(frequency, 1, kMaxFrequency);
    // Drops an incomplete last frame: 7 samples in stereo become 6, which is 3 frames.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(clip->channels_));
    clip->frames_ = static_cast<std::int64_t>(samples.size()) / clip->channels_;
    clip->data_ = std::move(samples);
    clip->state_ = AudioDataLoadState::Loaded;
    return clip;
}

// Fills data_ from bytes_ or path_ through a fresh reader. A failed attempt empties data_ and
// leaves state_ at Failed, so a partial decode is not kept.
bool AudioClip::decode(std::string *error) {
    state_ = AudioDataLoadState::Loading;
    SoundReader r(bytes_.get(), path_);
    std::string why;
    std::vector<float> out;
    if (!r.ok()) {
        why = r.error();
    } else if (r.info().channels != channels_ || r.info().samplerate != frequency_) {
        // A file on disk can change after the clip was made, and data_ must match the stored
        // channels_ and frequency_.
        why = "the sound's format changed";
    } else {
        // Read in blocks rather than trusting the header's length for one big allocation.
        constexpr sf_count_t kBlock = 4096;
        std::vector<float> block(static_cast<std::size_t>(kBlock * channels_));
        while (true) {
            sf_count_t n = sf_readf_float(r.file(), block.data(), kBlock);
            // Both the end and an error stop here; sf_error below tells them apart.
            if (n <= 0) break;
            out.insert(out.end(), block.begin(), block.begin() + n * channels_);
            // Stops data longer than announced after at most one extra block: with 10000 frames
            // expected, 12288 ends the loop and the count then fails.
            if (static_cast<std::int64_t>(out.size()) / channels_ > frames_) break;
        }
        auto got = static_cast<std::int64_t>(out.size()) / channels_;
        if (sf_error(r.file()) != SF_ERR_NO_ERROR) why = std::string("damaged audio data: ") + sf_strerror(r.file());
        else if (got != frames_)
            why = "damaged audio data: " + std::to_string(got) + " of " + std::to_string(frames_) + " frames decoded";
    }
    if (!why.empty()) {
        error_ = describe(name()) + ": " + why;
        state_ = AudioDataLoadState::Failed;
        data_.clear();
        if (error) *error = error_;
        return false;
    }
    error_.clear();
    data_ = std::move(out);
    state_ = AudioDataLoadState::Loaded;
    return true;
}

bool AudioClip::loadAudioData() {
    // Clips made from samples do not get past this line, since they start Loaded and cannot be
    // unloaded.
    if (state_ == AudioDataLoadState::Loaded) return true;
    if (decode(nullptr)) return true;
    Log::warning(error_);
    return false;
}

bool AudioClip::unloadAudioData() {
    // Samples handed in have no source to be decoded from again, so they are kept.
    if (fromSamples_ || state_ != AudioDataLoadState::Loaded) return false;
    data_.clear();
    data_.shrink_to_fit();
    state_ = AudioDataLoadState::Unloaded;
    return true;
}

} // namespace engine

// Sound files: Ogg Vorbis through libvorbisfile, WAV through SDL, both converted by SDL to
// the mixer's 16-bit stereo at 44,100 Hz.
#include "platform/sdl/SoundFile.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace dt {
namespace {

// No sound of the game lasts longer; a file that decodes to more is refused.
constexpr size_t kMaxSoundBytes = 64u << 20;

// Converts 16-bit samples of `channels` at `rate` to the mixer's format.
bool convert(std::vector<uint8_t>& pcm, SDL_AudioFormat format, int channels, int rate,
             Sound& out, std::string& error) {
    SDL_AudioCVT cvt;
    // SDL answers below zero for a conversion it cannot do, zero when the samples already have the
    // right format, and above zero when they must be converted.
    int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                  2, SoundMixer::kRate);
    if (built < 0) {
        error = SDL_GetError();
        return false;
    }
    if (built > 0) {
        const size_t len = pcm.size();
        // SDL converts in place, so the buffer must first grow to the largest size any step needs.
        // Doubling both rate and channels, for instance, turns 1000 bytes into about 4000. The
        // pointer is taken after the resize, which may move the data.
        pcm.resize(len * static_cast<size_t>(cvt.len_mult) + 16);
        cvt.buf = pcm.data();
        cvt.len = static_cast<int>(len);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return false;
        }
        pcm.resize(static_cast<size_t>(cvt.len_cvt));
    }
    // Keeps whole stereo frames of 4 bytes, so the sample count is even: 10 bytes become 8, which
    // is 4 samples or 2 frames.
    pcm.resize(pcm.size() / 4 * 4);
    out.samples.resize(pcm.size() / 2);
    if (!pcm.empty()) std::memcpy(out.samples.data(), pcm.data(), pcm.size());
    return true;
}

bool readWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    // The size limit applies to the file itself as well as to its decoded sound. Reading stops
    // within one buffer of passing it, and the test below then refuses the file.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && bytes.size() <= kMaxSoundBytes)
        bytes.insert(bytes.end(), buf, buf + n);
    bool ok = !std::ferror(f) && bytes.size() <= kMaxSoundBytes;
    std::fclose(f);
    return ok;
}

bool decodeWav(const std::vector<uint8_t>& bytes, Sound& out, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets SDL close rw, even when loading fails.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &len)) {
        error = SDL_GetError();
        return false;
    }
    // convert() resizes its buffer, so it gets a copy; SDL's own must go back through SDL_FreeWAV.
    std::vector<uint8_t> pcm(data, data + len);
    SDL_FreeWAV(data);
    return convert(pcm, spec.format, spec.channels, spec.freq, out, error);
}

// libvorbisfile reading from memory.
struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// Behaves like fread: it returns the number of items copied and 0 at the end. With items of 1
// byte, asking for 8500 when 3000 are left gives 3000.
size_t memoryRead(void* to, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryFile*>(source);
    size_t want = size * count, left = m->bytes->size() - m->at;
    size_t n = std::min(want, left);
    if (n == 0) return 0;
    std::memcpy(to, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

const char* vorbisError(int code) {
    switch (code) {
        case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
        case OV_EBADHEADER: return "damaged Vorbis header";
        case OV_EVERSION: return "unknown Vorbis version";
        case OV_EREAD: return "cannot be read";
        default: return "damaged Ogg Vorbis data";
    }
}

bool decodeVorbis(const std::vector<uint8_t>& bytes, Sound& out, std::string& error) {
    MemoryFile file{&bytes};
    // Without a seek callback libvorbisfile reads straight from front to back, and without a close
    // callback the bytes stay the caller's.
    ov_callbacks io{memoryRead, nullptr, nullptr, nullptr};
    OggVorbis_File vf;
    int rc = ov_open_callbacks(&file, &vf, nullptr, 0, io);
    if (rc != 0) {
        error = vorbisError(rc);
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    const int channels = info ? info->channels : 0, rate = info ? static_cast<int>(info->rate) : 0;
    std::vector<uint8_t> pcm;
    char buf[16384];
    int section = 0;
    bool ok = channels > 0 && channels <= 8 && rate > 0;
    if (!ok) error = "unusable Vorbis stream";
    while (ok) {
        // Asks for signed 16-bit samples in the machine's byte order, which is what AUDIO_S16SYS
        // promises convert().
        long n = ov_read(&vf, buf, sizeof buf, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == 0) break;
        // Any damage refuses the whole sound, whereas VorbisMusic::read() skips over it. The limit
        // is counted before conversion: about 380 seconds of 44,100 Hz stereo.
        if (n < 0 || pcm.size() > kMaxSoundBytes) {
            error = n < 0 ? vorbisError(static_cast<int>(n)) : "longer than any sound of the game";
            ok = false;
            break;
        }
        pcm.insert(pcm.end(), buf, buf + n);
    }
    ov_clear(&vf);
    return ok && convert(pcm, AUDIO_S16SYS, channels, rate, out, error);
}

// Music streamed from its file; its own format is converted through an SDL audio stream.
class VorbisMusic : public MusicStream {
public:
    ~VorbisMusic() override {
        if (stream_) SDL_FreeAudioStream(stream_);
        // open() can fail after the file was opened; open_ makes sure it is still closed then, and
        // that an unopened vf_ is left alone.
        if (open_) ov_clear(&vf_);
    }

    bool open(const std::string& path, std::string& error) {
        int rc = ov_fopen(path.c_str(), &vf_);
        if (rc != 0) {
            error = vorbisError(rc);
            return false;
        }
        open_ = true;
        vorbis_info* info = ov_info(&vf_, -1);
        if (!info || info->channels < 1 || info->channels > 8 || info->rate <= 0) {
            error = "unusable Vorbis stream";
            return false;
        }
        channels_ = info->channels;
        stream_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels_),
                                     static_cast<int>(info->rate), AUDIO_S16SYS, 2, SoundMixer::kRate);
        if (!stream_) error = SDL_GetError();
        return stream_ != nullptr;
    }

    size_t read(int16_t* out, size_t frames) override {
        // A stereo frame takes 4 bytes, so 1024 frames need 4096. Whatever is converted beyond
        // that waits in stream_ for the next call.
        const int want = static_cast<int>(frames * 4);
        int failures = 0;
        while (SDL_AudioStreamAvailable(stream_) < want) {
            char buf[8192];
            long n = ov_read(&vf_, buf, sizeof buf, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section_);
            if (n == 0) {  // the end: round again
                // Decoded data resets the count, so a normal loop never reaches the limit. A file
                // that yields no sound gives up at its third end in a row instead of looping
                // forever here.
                if (++failures > 2 || ov_raw_seek(&vf_, 0) != 0) break;
                continue;
            }
            if (n < 0) {  // a damaged page is skipped, a run of them ends the music
                if (++failures > 8) break;
                continue;
            }
            failures = 0;
            if (SDL_AudioStreamPut(stream_, buf, static_cast<int>(n)) != 0) break;
        }
        int got = SDL_AudioStreamGet(stream_, out, want);
        // After a break this still hands over what was converted. The short count tells
        // SoundMixer::mix() to switch the music off.
        return got > 0 ? static_cast<size_t>(got) / 4 : 0;
    }

    bool rewind() override {
        // Drops converted sound left from the old position, which would otherwise play before the
        // beginning.
        SDL_AudioStreamClear(stream_);
        return ov_raw_seek(&vf_, 0) == 0;
    }

private:
    OggVorbis_File vf_{};
    bool open_ = false;
    int channels_ = 0;
    int section_ = 0;
    SDL_AudioStream* stream_ = nullptr;
};

}  // namespace

std::shared_ptr<const Sound> loadSound(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWhole(path, bytes)) {
        error = "cannot be read";
        return nullptr;
    }
    auto sound = std::make_shared<Sound>();
    // The content decides, not the file name. Anything without the RIFF mark goes to the Vorbis
    // decoder, which reports files it does not recognise.
    const bool wav = bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
    if (!(wav ? decodeWav(bytes, *sound, error) : decodeVorbis(bytes, *sound, error))) return nullptr;
    return sound;
}

std::unique_ptr<MusicStream> openMusic(const std::string& path, std::string& error) {
    auto music = std::make_unique<VorbisMusic>();
    if (!music->open(path, error)) return nullptr;
    return music;
}

}  // namespace dt

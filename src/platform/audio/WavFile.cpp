// RIFF/WAVE reading with every size checked against the buffer, so a truncated or hostile file is
// an error message, never a read past the end.
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace mischief {

namespace {

// Converts between WAV bytes and mono float clips. decodeWav walks the chunk list once, noting the
// format fields and where the sample data lies, and judges them only after the walk, so the two
// chunks may come in either order. It then averages the channels of each frame into one sample
// between -1 and 1. encodeWav goes the other way, writing a fixed header followed by 16-bit
// samples. Both build numbers byte by byte in little-endian order, so neither the host's byte
// order nor the alignment of the buffer matters.
uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

}  // namespace

std::shared_ptr<AudioClip> decodeWav(const std::vector<uint8_t>& bytes, const std::string& file,
                                     std::string name) {
    auto fail = [&](const std::string& what) -> std::runtime_error {
        return std::runtime_error(file + ": " + what);
    };
    const size_t n = bytes.size();
    const uint8_t* b = bytes.data();
    // The length test comes first so that both compares stay inside the buffer. The size stored in
    // bytes 4 to 7 is not consulted.
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        throw fail("not a RIFF/WAVE file");

    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Room for the 8-byte chunk header is required here, which also keeps the subtraction for
    // avail from wrapping below zero.
    while (pos + 8 <= n) {
        const uint8_t* chunk = b + pos;
        const size_t size = le32(chunk + 4);
        const size_t body = pos + 8;
        const size_t avail = n - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // 16 bytes reach just past the last basic field, the bit depth at offsets 14 and 15.
            if (size < 16 || size > avail) throw fail("the format chunk is truncated");
            format = le16(b + body);
            channels = le16(b + body + 2);
            rate = le32(b + body + 4);
            bits = le16(b + body + 14);
            if (format == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the sub-format's first two bytes
                if (size < 26) throw fail("the extensible format chunk is truncated");
                format = le16(b + body + 24);
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // If several data chunks appear, the last one reached wins.
            data = b + body;
            dataSize = std::min(size, avail);  // tolerate writers that leave the size unfinished
        }
        // A chunk claiming more than is left ends the walk, but a data chunk has already kept its
        // available part.
        if (size > avail) break;
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        pos = body + size + (size & 1);
    }
    // Zero doubles as the mark for a format chunk that was never seen.
    if (!format) throw fail("no format chunk");
    if (!data) throw fail("no data chunk");
    if (channels == 0 || channels > 32) throw fail("unsupported channel count " + std::to_string(channels));
    if (rate < 1000 || rate > 384000) throw fail("unsupported sample rate " + std::to_string(rate));
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && (bits == 32 || bits == 64);
    if (!pcm && !flt)
        throw fail("unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                   " bits (PCM 8/16/24/32 or float 32/64)");

    const size_t width = bits / 8, frameBytes = width * channels;
    // Trailing bytes short of a whole frame are dropped: 16-bit stereo has 4-byte frames, so 1003
    // bytes give 250. The checks above keep the divisor from being zero.
    const size_t frames = dataSize / frameBytes;
    std::vector<float> out(frames);
    for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (size_t c = 0; c < channels; ++c) {
            const uint8_t* p = data + f * frameBytes + c * width;
            double v = 0;
            if (flt) {
                if (bits == 32) {
                    float x;
                    uint32_t u = le32(p);
                    std::memcpy(&x, &u, 4);
                    v = x;
                } else {
                    double x;
                    uint64_t u = le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32);
                    std::memcpy(&x, &u, 8);
                    v = x;
                }
            } else if (bits == 8) {
                // 8-bit samples are unsigned around 128, so 0 becomes -1 and 255 about 0.992.
                v = (p[0] - 128) / 128.0;
            } else if (bits == 16) {
                v = static_cast<int16_t>(le16(p)) / 32768.0;
            } else if (bits == 24) {
                int32_t x = p[0] | (p[1] << 8) | (p[2] << 16);
                // Extends the 24-bit sign: 0xFFFFFF is 16777215, and subtracting 16777216 gives
                // -1.
                if (x & 0x800000) x -= 0x1000000;
                v = x / 8388608.0;
            } else {
                v = static_cast<int32_t>(le32(p)) / 2147483648.0;
            }
            // Clamping would let a NaN through, so bad float samples become silence before they
            // can spoil the sum.
            if (!std::isfinite(v)) v = 0;
            sum += v;
        }
        out[f] = static_cast<float>(std::clamp(sum / channels, -1.0, 1.0));
    }
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), std::move(out));
}

std::vector<uint8_t> encodeWav(const AudioClip& clip) {
    std::vector<uint8_t> v;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    // The 36 bytes are "WAVE" (4), the whole format chunk (24) and the data chunk's header (8);
    // 100 samples give 236.
    put32(v, 36 + dataBytes);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(v, 16);
    put16(v, 1);
    put16(v, 1);
    put32(v, static_cast<uint32_t>(clip.sampleRate));
    put32(v, static_cast<uint32_t>(clip.sampleRate * 2));
    put16(v, 2);
    put16(v, 16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    put32(v, dataBytes);
    // Clamping before scaling keeps the result within 16 bits: 1 becomes 32767 and -1 becomes
    // -32767.
    for (float s : clip.samples())
        put16(v, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767))));
    return v;
}

}  // namespace mischief

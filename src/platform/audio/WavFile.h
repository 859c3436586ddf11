// Reading and writing RIFF/WAVE files: PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits,
// any channel count (mixed down to mono on reading).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace mischief {

// Throws std::runtime_error "<file>: <what is wrong>" when the bytes are not a WAV file we can read.
std::shared_ptr<AudioClip> decodeWav(const std::vector<uint8_t>& bytes, const std::string& file,
                                     std::string name);
// 16-bit PCM mono.
std::vector<uint8_t> encodeWav(const AudioClip& clip);

}  // namespace mischief

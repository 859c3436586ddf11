// The OpenAL Soft output device. The only place that includes OpenAL headers is its .cpp.
#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"

namespace mischief {

// Opens the default output device; nullptr (with the reason in the log) when none can be opened.
std::unique_ptr<AudioDevice> openOpenAlDevice();

}  // namespace mischief

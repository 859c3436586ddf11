// The small synthesizer behind assets/sounds/*.json: renders layers of tones and noise into clips.
//
// Tones are sine, square, saw or triangle, noise white, pink or brown; each layer may have an ADSR
// envelope, frequency sweeps and bends, vibrato, tremolo, a low-, high- or band-pass filter, note
// lists, beat patterns with chords and repeats; a sound may loop seamlessly (a wrapped tail or a
// cross-fade).
//
//   { "duration": 0.4, "layers": [ { "wave": "sine", "note": "E5", "length": 0.1,
//       "envelope": { "attack": 0.005, "release": 0.2 }, "repeat": { "count": 2, "interval": 0.12 } } ] }
//
// Unknown fields and bad values are rejected with the file and the JSON path.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace mischief {

// Reads and checks the definition `text` into a clip called `name` whose length is known at once and
// whose samples are rendered when first asked for (AudioClip::samples). Throws LoadError (a
// std::runtime_error reading "<file>: <JSON path>: <what is wrong>", e.g. "layers[1].envelope.atack:
// unknown field").
std::shared_ptr<AudioClip> loadSoundDefinition(const std::string& text, const std::string& file,
                                               std::string name);
// As loadSoundDefinition, rendered before it returns.
std::shared_ptr<AudioClip> renderSoundDefinition(const std::string& text, const std::string& file,
                                                 std::string name);

// Frequency in Hz of a note name such as "A4", "C#5" or "Eb3"; a negative value when it is not one.
double noteFrequency(const std::string& note);

}  // namespace mischief

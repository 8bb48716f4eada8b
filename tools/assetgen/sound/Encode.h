#pragma once
// Encoding sounds into the format their file name asks for, reproducibly.

#include "sound/Synth.h"

#include <string>

namespace assetgen {
class Context;
}

namespace assetgen::sound {

// Encodes the buffer as the asset `name` says: ".mp3" with LAME, ".m4a" as AAC in an MP4
// container, ".wav" as PCM. The encoder runs bit-exact and without metadata, so the same
// samples always give the same bytes.
std::string encodeFor(Context& ctx, const std::string& name, const Buffer& b, bool music);

// The version of the encoder, for the cache key.
std::string encoderStamp(Context& ctx);

}  // namespace assetgen::sound

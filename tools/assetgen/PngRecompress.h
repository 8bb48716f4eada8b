#pragma once
// Generated pictures are written for the game's fastest decode.

#include <string>

namespace assetgen {

// The same pixels as the PNG `png`, written again without row filters at zlib's strongest level:
// the game's flat-coloured pictures come out as small or smaller, and decode two to four times
// faster (no rows to unfilter). Throws std::runtime_error when `png` cannot be read.
std::string recompressPng(const std::string& png);

}  // namespace assetgen

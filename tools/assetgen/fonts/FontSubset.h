#pragma once
// Fonts cut down to the characters the game can show (HarfBuzz's hb-subset), keeping every
// layout feature, so that Arabic joins and Devanagari forms its conjuncts as with the whole font.

#include <set>
#include <string>

namespace assetgen {

class Context;

// The first face of the font file (a collection gives its first), holding only these characters
// and the glyphs their shaping reaches.
std::string subsetFont(Context& ctx, const std::string& fontPath, const std::set<char32_t>& characters);
// The subsetting tool's version (part of the cache key).
std::string subsetToolStamp(Context& ctx);

}  // namespace assetgen

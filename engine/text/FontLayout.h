#pragma once
// Lays out text for TTF labels: UTF-8 decoding, "\n" line breaks, wrapping at spaces (and
// between CJK characters) within a width, per-character font fallback, HarfBuzz shaping and
// FriBidi reordering (logical to visual, per line; the base direction follows the first strong
// character, so an Arabic line reads right to left). Then rasterises the glyphs.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/FontTypes.h"

namespace engine {

struct PlacedGlyph {
    FontFace* face = nullptr;
    uint32_t glyph = 0;      // 0: no font of the chain has the character
    float x = 0, y = 0;      // pen position, pixels from the line's left end and its baseline (y up)
    uint32_t cluster = 0;    // index of the first character (code point) in the text
};

struct LayoutLine {
    std::vector<PlacedGlyph> glyphs;  // in visual order, left to right
    float width = 0;                  // pixels, including ink that overhangs the advances
    float inkLeft = 0;                // pixels of ink left of the pen origin (added to x)
    float ascent = 0, descent = 0;    // pixels above and below the baseline
    bool rightToLeft = false;         // the line's base direction
    uint32_t firstChar = 0, endChar = 0;
};

struct TextLayout {
    std::vector<LayoutLine> lines;
    float width = 0, height = 0;  // pixels
    unsigned missingGlyphs = 0;
};

std::u32string decodeUtf8(const std::string& text);

// Lays out `text` with the fonts of `chain` (primary first) at `pixelSize`; wraps lines longer
// than `wrapWidth` pixels when it is positive.
TextLayout layoutText(const std::string& text, const std::vector<FontFace*>& chain, float pixelSize,
                      float wrapWidth);

// Draws the layout into an 8-bit coverage bitmap of width x height, aligned in it.
void rasteriseLayout(const TextLayout& layout, float pixelSize, int width, int height, TextHAlignment h,
                     TextVAlignment v, std::vector<uint8_t>& coverage);

}  // namespace engine

/*
 * Turns UTF-8 text into positioned glyphs and then into an 8-bit coverage bitmap. layoutText()
 * decodes the text, cuts it into paragraphs, and for each one assigns fonts, scripts and bidi
 * levels, picks line ranges, then shapes and orders every line. rasteriseLayout() later draws the
 * stored glyphs through the bitmap caches of their faces, so the faces must still be alive and the
 * same pixel size must be passed. Shaping goes through one shared HarfBuzz buffer, whose contents
 * last only until the next run is shaped.
 */
#include "engine/text/FontLayout.h"

#include <algorithm>
#include <cmath>

#include <fribidi.h>

namespace engine {

// Malformed input yields U+FFFD and moves on by one byte, so decoding picks up again at the next
// valid lead byte. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        char32_t cp;
        int extra;
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The bounds test comes first, so a sequence cut off at the end of the text is not
            // read past.
            if (i + size_t(k) >= n || (s[i + size_t(k)] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
        }
        // Smallest value allowed for each sequence length; anything lower is an overlong form. C0
        // 80 decodes to 0, below 0x80, and becomes two U+FFFD, one per byte.
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

namespace {

// A stretch [start, end) of paragraph characters that share font, script and bidi level, and so
// can be shaped in one call.
struct Run {
    uint32_t start, end;
    FontFace* face;
    hb_script_t script;
    int level;
};

// A no-break space is not listed, so wrapping does not break at it.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Ideographs and kana: a line may break between any two of them.
bool isCJK(char32_t c) {
    // Hangul syllables, from U+AC00, lie outside these ranges, so Korean words wrap at spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that belong with the one before them (marks, joiners, variation selectors).
bool attachesToPrevious(char32_t c) {
    hb_unicode_general_category_t gc = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || c == 0x200D || c == 0x200C ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

// Punctuation, digits and spaces fall here; they take their script from their neighbours in
// analyse().
bool isNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// The vectors run parallel to text, one entry per code point, and are filled by analyse(). The
// text is held by reference and must outlive the paragraph.
struct Paragraph {
    const std::u32string& text;
    std::vector<FontFace*> faces;
    std::vector<hb_script_t> scripts;
    std::vector<FriBidiLevel> levels;
    bool rtl = false;
};

// shape() clears and refills this buffer, so glyph arrays taken from it must be read before the
// next shape() call.
hb_buffer_t* sharedBuffer() {
    static hb_buffer_t* buffer = hb_buffer_create();
    return buffer;
}

// Fills the per-character vectors that runsOf() later groups. The chain must not be empty, as its
// first font is the last resort.
void analyse(Paragraph& p, const std::vector<FontFace*>& chain) {
    const std::u32string& t = p.text;
    size_t n = t.size();
    p.faces.assign(n, nullptr);
    p.scripts.assign(n, HB_SCRIPT_COMMON);
    p.levels.assign(n, 0);
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();

    // Fonts: the first of the chain with the glyph; marks stay with their base; neutral
    // characters stay with the font before them when it has them.
    FontFace* previous = nullptr;
    for (size_t i = 0; i < n; ++i) {
        char32_t c = t[i];
        FontFace* face = nullptr;
        hb_script_t script = hb_unicode_script(ufuncs, c);
        // Keeping neutral characters in the current font avoids splitting runs at every space or
        // comma that it can draw.
        if (previous && (attachesToPrevious(c) || (isNeutralScript(script) && previous->hasGlyph(c))))
            face = previous;
        for (size_t k = 0; !face && k < chain.size(); ++k)
            if (chain[k]->hasGlyph(c)) face = chain[k];
        // No font has the character: it stays with the neighbouring font, where shaping gives
        // glyph 0 and layoutText() counts it as missing.
        if (!face) face = previous ? previous : chain.front();
        p.faces[i] = face;
        previous = face;
        p.scripts[i] = script;
    }
    // Scripts: neutral characters take the script around them.
    hb_script_t last = HB_SCRIPT_COMMON;
    // The forward pass copies the script before a neutral character, and the backward pass serves
    // those at the start. In "12 ab" the digits and space are still common after the first pass,
    // then become Latin in the second.
    for (size_t i = 0; i < n; ++i) {
        if (isNeutralScript(p.scripts[i])) p.scripts[i] = last;
        else last = p.scripts[i];
    }
    last = HB_SCRIPT_COMMON;
    for (size_t i = n; i-- > 0;) {
        if (p.scripts[i] == HB_SCRIPT_COMMON) p.scripts[i] = last;
        else last = p.scripts[i];
    }
    if (n == 0) return;

    // Embedding levels of the whole paragraph.
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    auto* chars = reinterpret_cast<const FriBidiChar*>(t.data());
    fribidi_get_bidi_types(chars, FriBidiStrIndex(n), types.data());
    fribidi_get_bracket_types(chars, FriBidiStrIndex(n), types.data(), brackets.data());
    // Asks for the base direction to be taken from the first strong character; the call writes the
    // result back to base.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), FriBidiStrIndex(n), &base,
                                             p.levels.data())) {
        // Zero means failure; level 0 throughout sets the paragraph left to right.
        std::fill(p.levels.begin(), p.levels.end(), 0);
        base = FRIBIDI_PAR_LTR;
    }
    p.rtl = base == FRIBIDI_PAR_RTL;
}

std::vector<Run> runsOf(const Paragraph& p, uint32_t start, uint32_t end) {
    std::vector<Run> runs;
    for (uint32_t i = start; i < end; ++i) {
        if (!runs.empty() && runs.back().face == p.faces[i] && runs.back().script == p.scripts[i] &&
            runs.back().level == int(p.levels[i])) {
            runs.back().end = i + 1;
        } else {
            runs.push_back(Run{i, i + 1, p.faces[i], p.scripts[i], int(p.levels[i])});
        }
    }
    return runs;
}

// Shapes one run; the glyphs come back in visual order.
unsigned shape(const Paragraph& p, const Run& run, float pixelSize) {
    hb_buffer_t* buf = sharedBuffer();
    hb_buffer_clear_contents(buf);
    // The whole paragraph is passed as context, so letters at the edge of a run can still join
    // with their neighbours. Clusters also come out as paragraph indices rather than run offsets.
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(p.text.data()), int(p.text.size()),
                        run.start, int(run.end - run.start));
    // Odd bidi levels are right to left.
    hb_buffer_set_direction(buf, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buf, run.script);
    hb_buffer_set_language(buf, hb_language_get_default());
    // Faces are shared, so another size may have been set since the last use.
    run.face->setPixelSize(pixelSize);
    hb_shape(run.face->hbFont(), buf, nullptr, 0);
    return hb_buffer_get_length(buf);
}

// The advance of every character when the paragraph is set on one line (for wrapping).
std::vector<float> characterAdvances(const Paragraph& p, float pixelSize) {
    // A cluster's advance is credited to its first character: if "ffi" becomes one glyph, the
    // first f carries the full width and the other two letters have 0.
    std::vector<float> adv(p.text.size(), 0);
    for (const Run& run : runsOf(p, 0, uint32_t(p.text.size()))) {
        unsigned count = shape(p, run, pixelSize);
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(sharedBuffer(), nullptr);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(sharedBuffer(), nullptr);
        for (unsigned g = 0; g < count; ++g)
            if (info[g].cluster < adv.size()) adv[info[g].cluster] += float(pos[g].x_advance) / 64.0f;
    }
    return adv;
}

// Greedy wrapping into [start, end) ranges. With width 50 and every character 10 wide, "ab cdef"
// reaches 50 at d; e would make 60, so the line ends after the space at 3 and the next is [3, 7).
std::vector<std::pair<uint32_t, uint32_t>> wrapLines(const Paragraph& p, float pixelSize, float wrapWidth) {
    const std::u32string& t = p.text;
    uint32_t n = uint32_t(t.size());
    std::vector<std::pair<uint32_t, uint32_t>> lines;
    // An empty paragraph still returns one empty line, which is how blank lines keep their height.
    if (wrapWidth <= 0 || n == 0) {
        lines.emplace_back(0, n);
        return lines;
    }
    std::vector<float> adv = characterAdvances(p, pixelSize);
    uint32_t s = 0;
    while (s < n) {
        float w = 0;
        uint32_t lastBreak = s;
        uint32_t i = s, end = n;
        bool broke = false;
        while (i < n) {
            char32_t c = t[i];
            // Spaces add width but do not trigger a break, so they may hang past the edge;
            // layoutLine() trims them.
            if (isSpace(c)) {
                w += adv[i];
                ++i;
                lastBreak = i;
                continue;
            }
            if (i > s && !isSpace(t[i - 1]) && (isCJK(c) || isCJK(t[i - 1])) && !attachesToPrevious(c))
                lastBreak = i;
            // Requiring i > s puts at least one character on a line even when it is wider than
            // wrapWidth, so the loop advances.
            if (w + adv[i] > wrapWidth && i > s) {
                // With no break point on the line, the word is cut just before the character that
                // overflows.
                end = lastBreak > s ? lastBreak : i;
                // Never split a character from its marks.
                while (end > s + 1 && end < n && attachesToPrevious(t[end])) --end;
                broke = true;
                break;
            }
            w += adv[i];
            ++i;
        }
        if (!broke) end = n;
        lines.emplace_back(s, end);
        s = end;
        while (s < n && isSpace(t[s])) ++s;
    }
    return lines;
}

// Shapes one wrapped range and places its glyphs from left to right. Expects the primary font to
// be at pixelSize already, since its metrics are read before any shaping.
LayoutLine layoutLine(const Paragraph& p, uint32_t start, uint32_t end, float pixelSize, FontFace* primary) {
    LayoutLine line;
    line.rightToLeft = p.rtl;
    line.firstChar = start;
    // Recorded before the trailing spaces are trimmed, so the character range covers them although
    // no glyphs are made for them.
    line.endChar = end;
    while (end > start && isSpace(p.text[end - 1])) --end;

    std::vector<Run> runs = runsOf(p, start, end);
    // Visual order of the runs (rule L2): reverse every sequence at or above each odd level.
    int maxLevel = 0, minOdd = 1000;
    for (const Run& r : runs) {
        maxLevel = std::max(maxLevel, r.level);
        if (r.level & 1) minOdd = std::min(minOdd, r.level);
    }
    // Runs A B C D at levels 0 1 2 1 are first reversed at level 2, which moves nothing as C
    // stands alone, then at level 1, giving A D C B. Glyphs inside a run are already in visual
    // order. Without an odd level, minOdd stays at 1000 and the loop is skipped.
    for (int level = maxLevel; level >= minOdd && level > 0; --level) {
        size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + long(i), runs.begin() + long(j));
            i = j;
        }
    }

    float pen = 0;
    // Starting from the primary font gives an empty line its normal height; fallback fonts and
    // tall ink can only increase it.
    float ascent = primary->ascender(), descent = primary->descender();
    float inkMin = 0, inkMax = 0;
    for (const Run& run : runs) {
        unsigned count = shape(p, run, pixelSize);
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(sharedBuffer(), nullptr);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(sharedBuffer(), nullptr);
        ascent = std::max(ascent, run.face->ascender());
        descent = std::max(descent, run.face->descender());
        for (unsigned g = 0; g < count; ++g) {
            PlacedGlyph placed;
            placed.face = run.face;
            placed.glyph = info[g].codepoint;
            placed.cluster = info[g].cluster;
            placed.x = pen + float(pos[g].x_offset) / 64.0f;
            placed.y = float(pos[g].y_offset) / 64.0f;
            pen += float(pos[g].x_advance) / 64.0f;
            const FontFace::Bitmap& bm = run.face->glyphBitmap(placed.glyph);
            if (bm.width > 0 && bm.height > 0) {
                // Rounds positions as rasteriseLayout() does, so the measured ink matches the
                // pixels drawn.
                float left = std::round(placed.x) + float(bm.left);
                inkMin = std::min(inkMin, left);
                inkMax = std::max(inkMax, left + float(bm.width));
                ascent = std::max(ascent, std::round(placed.y) + float(bm.top));
                // Rows below the baseline: a bitmap 13 high with top 10 reaches 3 pixels under it.
                descent = std::max(descent, float(bm.height - bm.top) - std::round(placed.y));
            }
            line.glyphs.push_back(placed);
        }
    }
    // If the ink starts at -2, inkLeft is 2; with the pen at 30 and ink ending at 31, the width is
    // 33.
    line.inkLeft = std::ceil(-inkMin);
    line.width = std::ceil(std::max(pen, inkMax) + line.inkLeft);
    // Keep the primary font's line spacing as the least line height.
    float gap = primary->lineHeight() - (ascent + descent);
    // The spare space is split evenly: with line height 20, ascent 12 and descent 4, the gap of 4
    // gives 14 and 6.
    if (gap > 0) {
        ascent += gap / 2;
        descent += gap / 2;
    }
    // Whole-pixel values keep the baselines of stacked lines a whole number of pixels apart.
    line.ascent = std::ceil(ascent);
    line.descent = std::ceil(descent);
    return line;
}

}  // namespace

TextLayout layoutText(const std::string& utf8, const std::vector<FontFace*>& chain, float pixelSize,
                      float wrapWidth) {
    TextLayout layout;
    if (chain.empty()) return layout;
    // layoutLine() reads the primary font's metrics before shape() has set any size.
    for (FontFace* face : chain) face->setPixelSize(pixelSize);
    std::u32string all = decodeUtf8(utf8);
    // Paragraphs at "\n" (a "\r" before it is dropped); tabs read as spaces.
    size_t start = 0;
    // The <= lets an empty text, or one ending in a newline, produce a final empty line: "a\n"
    // gives two lines.
    while (start <= all.size()) {
        size_t nl = all.find(U'\n', start);
        if (nl == std::u32string::npos) nl = all.size();
        std::u32string text = all.substr(start, nl - start);
        if (!text.empty() && text.back() == U'\r') text.pop_back();
        for (char32_t& c : text)
            if (c == U'\t') c = U' ';
        Paragraph para{text, {}, {}, {}, false};
        analyse(para, chain);
        for (auto [s, e] : wrapLines(para, pixelSize, wrapWidth)) {
            layout.lines.push_back(layoutLine(para, s, e, pixelSize, chain.front()));
            for (PlacedGlyph& g : layout.lines.back().glyphs) {
                // Indices so far count from the paragraph start; adding it makes them code point
                // positions in the whole decoded text. Replacing tabs one for one and dropping
                // only a final "\r" keeps them aligned.
                g.cluster += uint32_t(start);
                if (g.glyph == 0) ++layout.missingGlyphs;
            }
            layout.lines.back().firstChar += uint32_t(start);
            layout.lines.back().endChar += uint32_t(start);
        }
        start = nl + 1;
    }
    for (const LayoutLine& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
        layout.height += line.ascent + line.descent;
    }
    return layout;
}

// Replaces the contents of coverage with width x height bytes, row by row without padding; a zero
// or negative size leaves it empty.
void rasteriseLayout(const TextLayout& layout, float pixelSize, int width, int height, TextHAlignment h,
                     TextVAlignment v, std::vector<uint8_t>& coverage) {
    coverage.assign(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0);
    if (width <= 0 || height <= 0) return;
    float top = 0;
    // A layout taller than the bitmap gets a negative top: height 20 against 25 gives -3, and the
    // overflow is clipped at both ends.
    if (v == TextVAlignment::Center) top = std::floor((float(height) - layout.height) / 2);
    else if (v == TextVAlignment::Bottom) top = float(height) - layout.height;
    for (const LayoutLine& line : layout.lines) {
        float baseline = top + line.ascent;
        float left = 0;
        if (h == TextHAlignment::Center) left = std::floor((float(width) - line.width) / 2);
        else if (h == TextHAlignment::Right) left = float(width) - line.width;
        // Moves the pen origin right so that ink left of it stays inside the line's width.
        left += line.inkLeft;
        for (const PlacedGlyph& g : line.glyphs) {
            // The bitmap cache is keyed by the current size, so it must be set before the lookup.
            g.face->setPixelSize(pixelSize);
            const FontFace::Bitmap& bm = g.face->glyphBitmap(g.glyph);
            int x0 = int(std::lround(left + std::round(g.x))) + bm.left;
            // Glyph y points up while rows count down: baseline 20 and top 12 put the first row at
            // 8.
            int y0 = int(std::lround(baseline - std::round(g.y))) - bm.top;
            for (int row = 0; row < bm.height; ++row) {
                int y = y0 + row;
                if (y < 0 || y >= height) continue;
                const uint8_t* src = bm.coverage.data() + size_t(row) * size_t(bm.width);
                uint8_t* dst = coverage.data() + size_t(y) * size_t(width);
                for (int col = 0; col < bm.width; ++col) {
                    int x = x0 + col;
                    if (x < 0 || x >= width) continue;
                    // Taking the larger value keeps overlapping glyphs from erasing each other or
                    // overflowing the byte.
                    dst[x] = std::max(dst[x], src[col]);
                }
            }
        }
        top += line.ascent + line.descent;
    }
}

}  // namespace engine

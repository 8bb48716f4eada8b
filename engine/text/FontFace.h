#pragma once
// A loaded font file: a FreeType face with its HarfBuzz font, shared by every label that uses
// it, and a cache of rendered glyph bitmaps. Game thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace engine {

class FontFace {
public:
    // The face for a path ("file.ttc#N" picks face N), loaded once. Null (with one log line the
    // first time) when the file cannot be read or is not a font.
    static FontFace* get(const std::string& path);
    // "file.ttc#2" names face 2 of a collection: splits a face index (0..255, digits only) off a
    // font path. False, with `file` the whole path and `index` 0, when there is none.
    static bool splitFaceIndex(const std::string& path, std::string& file, long& index);
    // Forgets every face (tests).
    static void purgeAll();
    // Forgets the rendered glyphs of every face (the faces stay loaded).
    static void clearGlyphCaches();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    bool hasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint) != 0; }
    uint32_t glyphIndex(char32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint); }
    // Sets the size in pixels for the following shaping and rendering.
    void setPixelSize(float pixels);
    float pixelSize() const { return pixelSize_; }
    // Vertical metrics at the current size, in pixels (descender positive, below the baseline).
    float ascender() const;
    float descender() const;
    float lineHeight() const;

    hb_font_t* hbFont() const { return hb_; }
    FT_Face ftFace() const { return face_; }

    // A rendered glyph at the current size: coverage rows top to bottom.
    struct Bitmap {
        int left = 0, top = 0;  // from the pen position; top is above the baseline
        int width = 0, height = 0;
        std::vector<uint8_t> coverage;
    };
    const Bitmap& glyphBitmap(uint32_t glyph);

private:
    FontFace() = default;
    std::string path_;
    std::vector<uint8_t> data_;
    FT_Face face_ = nullptr;
    hb_font_t* hb_ = nullptr;
    float pixelSize_ = 0;
    std::unordered_map<uint64_t, Bitmap> bitmaps_;
};

}  // namespace engine

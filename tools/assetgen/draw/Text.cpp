/*
 * Turns a UTF-8 string into positioned glyphs and paints them as cairo paths. The characters
 * choose a font file, a per-thread cache opens it once for both cairo and HarfBuzz, and shaping
 * yields glyph positions in pixels that start at the origin. Measuring stops at the summed width,
 * while drawing shifts the glyphs to the requested centre and paints shadow, outline and fill in
 * that order. Both take the same route to the font, so they agree on width for equal text, face
 * and size. When no font can be opened, both return 0 and nothing is painted.
 */
#include "draw/Text.h"

#include "Recipe.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace assetgen::draw {

namespace {

enum class Script { Latin, Cyrillic, Cjk, Arabic, Devanagari };

// The lead byte gives the sequence length and its top bits, and each continuation byte adds six
// more. For example D0 9F gives 0x10, then (0x10 << 6) | 0x1F = 0x41F. A sequence cut off by the
// end of the string keeps the bits read so far, and the input is not otherwise validated.
std::vector<unsigned> decode(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = c;
        int n = 1;
        if (c >= 0xF0) { cp = c & 0x07; n = 4; }
        else if (c >= 0xE0) { cp = c & 0x0F; n = 3; }
        else if (c >= 0xC0) { cp = c & 0x1F; n = 2; }
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// The first character inside one of the listed ranges decides for the whole string. Digits, spaces
// and Latin letters are passed over, so "3 Привет" is Cyrillic, while an empty string or plain
// digits end as Latin.
Script scriptOf(const std::string& s) {
    for (unsigned cp : decode(s)) {
        if (cp >= 0x0600 && cp <= 0x06FF) return Script::Arabic;
        if (cp >= 0x0900 && cp <= 0x097F) return Script::Devanagari;
        if ((cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
            (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0xFF00 && cp <= 0xFFEF))
            return Script::Cjk;
        if (cp >= 0x0400 && cp <= 0x04FF) return Script::Cyrillic;
    }
    return Script::Latin;
}

bool usable(const std::string& p) { return !p.empty() && std::filesystem::exists(p); }

// The generator's font lookup always answers with some file; the faces are asked in order of
// preference and the system files are the last resort.
std::string firstOf(RecipeContext& ctx, const std::vector<std::string>& faces,
                    const std::vector<std::string>& files) {
    // The order of the list is the order of preference, and an answer from the context counts only
    // if that file exists on disk. An empty result means that no candidate was found.
    for (const auto& f : faces) {
        std::string p = ctx.fontPath(f);
        if (usable(p)) return p;
    }
    for (const auto& f : files)
        if (usable(f)) return f;
    return {};
}

// One font file opened for two users. A null ft marks a file that failed to open; a null shaping
// means HarfBuzz shares cairo's face.
struct LoadedFace {
    FT_Face ft = nullptr;
    FT_Face shaping = nullptr;  // HarfBuzz's own face: sizing it must not disturb cairo's
    cairo_font_face_t* cairo = nullptr;
    hb_font_t* hb = nullptr;
};

// Faces are cached per thread: FreeType faces must not be shared between threads.
struct FaceCache {
    FT_Library lib = nullptr;
    std::map<std::string, LoadedFace> faces;
    FaceCache() { FT_Init_FreeType(&lib); }
    ~FaceCache() {
        for (auto& [k, f] : faces) {
            if (f.hb) hb_font_destroy(f.hb);
            if (f.cairo) cairo_font_face_destroy(f.cairo);  // releases the FT_Face via user data
        }
        FT_Done_FreeType(lib);
    }
    LoadedFace* get(const std::string& path) {
        auto it = faces.find(path);
        // A failed open stays in the map too, so a bad path is tried once per thread and then
        // answers null at once. Returned pointers survive later insertions because std::map never
        // moves its elements.
        if (it != faces.end()) return it->second.ft ? &it->second : nullptr;
        LoadedFace lf;
        if (FT_New_Face(lib, path.c_str(), 0, &lf.ft) != 0) {
            lf.ft = nullptr;
            faces[path] = lf;
            return nullptr;
        }
        static const cairo_user_data_key_t key{};
        lf.cairo = cairo_ft_font_face_create_for_ft_face(lf.ft, 0);
        // Ties the FT_Face to the cairo face: it is closed when cairo drops its last reference, so
        // cairo can't be left with a closed face.
        cairo_font_face_set_user_data(lf.cairo, &key, lf.ft,
                                      [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
        if (FT_New_Face(lib, path.c_str(), 0, &lf.shaping) != 0) lf.shaping = nullptr;
        lf.hb = hb_ft_font_create_referenced(lf.shaping ? lf.shaping : lf.ft);
        if (lf.shaping) FT_Done_Face(lf.shaping);  // the HarfBuzz font holds its own reference
        faces[path] = lf;
        return &faces[path];
    }
};

FaceCache& cache() {
    thread_local FaceCache c;
    return c;
}

struct Shaped {
    std::vector<cairo_glyph_t> glyphs;
    double width = 0;
    double capHeight = 0;
};

// Positions are relative to a baseline starting at (0, 0). The result holds for this size only, so
// a new size needs a new call.
Shaped shape(LoadedFace& f, const std::string& text, double size) {
    Shaped out;
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point equals a pixel: 48 becomes 3072.
    // HarfBuzz must then be told of the change, or it would go on using the previous scale.
    FT_Set_Char_Size(f.shaping ? f.shaping : f.ft, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72);
    hb_ft_font_changed(f.hb);
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, text.c_str(), -1, 0, -1);
    // Script and direction are taken from the text itself. Right-to-left text comes back in visual
    // order, so the loop below can always move the pen to the right.
    hb_buffer_guess_segment_properties(buf);
    hb_shape(f.hb, buf, nullptr, 0);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    double x = 0;
    for (unsigned i = 0; i < n; ++i) {
        cairo_glyph_t g;
        // After shaping, codepoint holds a glyph index of this font, no longer a Unicode value.
        g.index = info[i].codepoint;
        g.x = x + pos[i].x_offset / 64.0;
        // HarfBuzz measures y upwards and cairo downwards, hence the minus sign.
        g.y = -pos[i].y_offset / 64.0;
        out.glyphs.push_back(g);
        x += pos[i].x_advance / 64.0;
    }
    out.width = x;
    hb_buffer_destroy(buf);
    // Visual centre: use the ascender of the face scaled, roughly the cap height.
    out.capHeight = size * 0.7;
    return out;
}

}  // namespace

// The face argument matters only for text classed as Latin; the other scripts have their own
// lists.
std::string fontFor(RecipeContext& ctx, const std::string& utf8, const std::string& face) {
    const std::string cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    switch (scriptOf(utf8)) {
        case Script::Cjk:
            return firstOf(ctx, {"NotoSansCJK-Bold"}, {cjk});
        case Script::Arabic:
            return firstOf(ctx, {"Noto Sans Arabic Bold"},
                           {"/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
                            "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf"});
        case Script::Devanagari:
            return firstOf(ctx, {"Noto Sans Devanagari Bold"},
                           {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf"});
        case Script::Cyrillic:
            return firstOf(ctx, {"Noto Sans Bold"},
                           {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"});
        case Script::Latin:
            break;
    }
    return firstOf(ctx, {face},
                   {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"});
}

double textWidth(RecipeContext& ctx, const std::string& utf8, const TextStyle& st) {
    LoadedFace* f = cache().get(fontFor(ctx, utf8, st.face));
    if (!f) return 0;
    return shape(*f, utf8, st.size).width;
}

double drawText(cairo_t* cr, RecipeContext& ctx, const std::string& utf8, double cx, double cy,
                TextStyle st, double maxWidth) {
    LoadedFace* f = cache().get(fontFor(ctx, utf8, st.face));
    if (!f) return 0;
    Shaped s = shape(*f, utf8, st.size);
    // Width grows roughly in proportion to size, so one step is enough: 300 wide at size 48 with a
    // limit of 200 gives size 32. Outline width and shadow offset keep their values.
    if (maxWidth > 0 && s.width > maxWidth) {
        st.size *= maxWidth / s.width;
        s = shape(*f, utf8, st.size);
    }
    // The baseline lies half the cap height below cy. At size 48 that height is taken as 33.6,
    // which puts the baseline 16.8 lower.
    const double ox = cx - s.width / 2, oy = cy + s.capHeight / 2;
    std::vector<cairo_glyph_t> g = s.glyphs;
    for (auto& gl : g) { gl.x += ox; gl.y += oy; }
    cairo_save(cr);
    cairo_set_font_face(cr, f->cairo);
    cairo_set_font_size(cr, st.size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (st.shadowDy != 0) {
        std::vector<cairo_glyph_t> sg = g;
        for (auto& gl : sg) gl.y += st.shadowDy;
        cairo_new_path(cr);
        cairo_glyph_path(cr, sg.data(), static_cast<int>(sg.size()));
        setColor(cr, st.shadow);
        // The shadow gets the same widening as the text, so it matches the outlined silhouette.
        if (st.outlineWidth > 0) {
            cairo_set_line_width(cr, st.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_glyph_path(cr, g.data(), static_cast<int>(g.size()));
    // A stroke is centred on the glyph edge and the fill then covers its inner half. Doubling the
    // width leaves outlineWidth visible outside, and stroking first keeps the letters from getting
    // thinner.
    if (st.outlineWidth > 0) {
        setColor(cr, st.outline);
        cairo_set_line_width(cr, st.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, st.fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return st.size;
}

}  // namespace assetgen::draw

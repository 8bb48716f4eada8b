// Bitmap fonts: glyphs rendered with FreeType through cairo into one page PNG, described by an
// AngelCode .fnt file in its text form.
//
//   {"name": "MyFont.fnt", "recipe": "bitmap_font",
//    "params": {"face": "CHEESEBU", "size": 64, "page": "MyFont.png", "outline": 5,
//               "fill": ["#FFE08A", "#FFB347"], "stroke": "#5B4636"}}
//
// Glyphs: every printable ASCII character plus "extra" characters from the params.

#include "Context.h"
#include "Generator.h"
#include "Cache.h"
#include "fonts/FontSources.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Components run from 0 to 1, the range cairo's colour calls take.
struct Rgb {
    double r, g, b;
};

// Each pair of hex digits becomes a fraction of 255: "#FFB347" gives 255/255 = 1.0, 179/255 =
// 0.702 and 71/255 = 0.278. The length and the leading # are checked first, so short forms such as
// "#FFF" are refused.
Rgb parseColour(const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#') throw std::runtime_error("bad colour " + hex);
    auto part = [&](int i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
    return {part(0), part(1), part(2)};
}

// The lead byte's top bits give the sequence length and its low bits start the code point; each
// following byte adds six more bits. C3 A9 has length 2 and gives (0x03 << 6) | 0x29 = 0xE9. A
// sequence cut off by the end of the string is not read beyond it.
std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Here ext is the bare ink in pixels with y growing downwards, so y_bearing is negative for ink
// above the base line. The cell x, y, w, h on the page also includes the padding, and w == 0 marks
// the space, which has no cell.
struct Glyph {
    char32_t code;
    unsigned index;
    cairo_text_extents_t ext;
    int x = 0, y = 0, w = 0, h = 0;
};

// FreeType objects for one job; cairo holds the face until its font face goes.
struct FtFace {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    // FreeType reads a memory face straight from this buffer without copying it, so the buffer
    // must stay unchanged for as long as the face lives.
    std::string bytes;
    // The face goes before its library, because FT_Done_FreeType also frees the faces still open
    // in it. The font bytes outlast both, as members are destroyed after this body.
    ~FtFace() {
        if (face) FT_Done_Face(face);
        if (lib) FT_Done_FreeType(lib);
    }
};

}  // namespace

ASSETGEN_FILE_RECIPE(bitmap_font) {
    FileRecipe r;
    r.codeDir = "fonts";
    r.cost = 2;
    r.run = [](const AssetSpec& spec, Context& ctx) {
        const auto& p = spec.params;
        const std::string page = p.value("page", std::string());
        // The page name is needed twice: as the name of the second output file and in the
        // description's "page" line.
        if (page.empty()) throw std::runtime_error("no page file named");
        const int size = p.value("size", 64);
        const double outline = p.value("outline", 5.0);
        const Rgb stroke = parseColour(p.value("stroke", std::string("#5B4636")));
        std::vector<Rgb> fill;
        for (const auto& c : p.value("fill", nlohmann::json::array({"#FFFFFF"}))) {
            fill.push_back(parseColour(c.get<std::string>()));
        }
        // An explicit empty list would leave the gradient without stops, which paints nothing, so
        // it becomes white just as a missing one does.
        if (fill.empty()) fill.push_back({1, 1, 1});

        // cairo may keep the font face after this job (its font caches): the FreeType objects
        // belong to the cairo face and go when it does.
        auto* holder = new FtFace;
        FtFace& ft = *holder;
        if (FT_Init_FreeType(&ft.lib) != 0) {
            // Until cairo takes the holder over as user data, each failure has to delete it by
            // hand; after that point nothing here may delete it.
            delete holder;
            throw std::runtime_error("FreeType init failed");
        }
        try {
            ft.bytes = readFile(ctx.fontPath(p.value("face", std::string("Carter One"))));
        } catch (...) {
            delete holder;
            throw;
        }
        if (FT_New_Memory_Face(ft.lib, reinterpret_cast<const FT_Byte*>(ft.bytes.data()),
                               static_cast<FT_Long>(ft.bytes.size()), 0, &ft.face) != 0) {
            delete holder;
            throw std::runtime_error("FreeType cannot read the face");
        }
        cairo_font_face_t* cface = cairo_ft_font_face_create_for_ft_face(ft.face, 0);
        // cairo tells user data apart by the address of the key, not by its contents, so the key
        // needs static storage.
        static cairo_user_data_key_t ownerKey;
        cairo_font_face_set_user_data(cface, &ownerKey, holder,
                                      [](void* d) { delete static_cast<FtFace*>(d); });
        cairo_matrix_t fm, ident;
        // One em becomes "size" pixels, and with the identity as the second matrix all the extents
        // below come out in page pixels.
        cairo_matrix_init_scale(&fm, size, size);
        cairo_matrix_init_identity(&ident);
        cairo_font_options_t* opts = cairo_font_options_create();
        // With hinting off, shapes and metrics stay fractional and agree with the outlines drawn
        // later; rounding happens only where cells and offsets are computed.
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        cairo_scaled_font_t* font = cairo_scaled_font_create(cface, &fm, &ident, opts);
        cairo_font_extents_t fext;
        cairo_scaled_font_extents(font, &fext);

        // The outline reaches "outline" pixels beyond the ink, and two more leave room for
        // antialiasing and fractional positions: 5 gives 7.
        const int pad = static_cast<int>(std::ceil(outline)) + 2;  // room for the outline

        // The glyphs, measured.
        std::string chars;
        for (char c = 32; c < 127; ++c) chars.push_back(c);
        chars += p.value("extra", std::string());
        std::vector<Glyph> glyphs;
        for (char32_t code : decodeUtf8(chars)) {
            // "extra" may repeat an ASCII character or one of its own; the first one wins, so no
            // code gets two char lines.
            if (std::any_of(glyphs.begin(), glyphs.end(), [&](const Glyph& g) { return g.code == code; })) continue;
            const unsigned index = FT_Get_Char_Index(ft.face, code);
            // Index 0 is the face's missing-glyph shape, so characters the face lacks are left out
            // instead of drawn as boxes. The space stays regardless, since text needs its advance.
            if (index == 0 && code != ' ') continue;
            Glyph g{code, index, {}};
            cairo_glyph_t cg{index, 0, 0};
            cairo_scaled_font_glyph_extents(font, &cg, 1, &g.ext);
            // Padding goes on both sides: ink 30.4 wide with pad 7 makes a cell of 31 + 14 = 45.
            g.w = code == ' ' ? 0 : static_cast<int>(std::ceil(g.ext.width)) + 2 * pad;
            g.h = code == ' ' ? 0 : static_cast<int>(std::ceil(g.ext.height)) + 2 * pad;
            glyphs.push_back(g);
        }

        // Shelf packing; the page is the squarest rectangle (width a power of two, height a multiple of 64) that holds them all.
        int pageW = 0, pageH = 0;
        // Each width gets a trial layout that stores no positions, only the height it would need.
        for (int w = 128; w <= 4096; w *= 2) {
            int x = 1, y = 1, shelf = 0;
            bool fits = true;
            for (auto& g : glyphs) {
                if (g.w + 2 > w) fits = false;
                // One pixel stays free between cells and along the edges, so that filtered
                // sampling does not pick up a neighbour. With w = 128 and cells 45 wide, x runs 1,
                // 47, 93; the third would need 93 + 45 + 1 = 139, so it starts a new shelf.
                if (x + g.w + 1 > w) {
                    x = 1;
                    y += shelf + 1;
                    shelf = 0;
                }
                x += g.w + 1;
                shelf = std::max(shelf, g.h);
            }
            // Rounds the used height up to a multiple of 64: 200 gives 263 / 64 * 64 = 256.
            const int h = (y + shelf + 1 + 63) / 64 * 64;
            if (!fits || h > 4096) continue;
            // Squarest first (GPU limits go by the longer side), then the smallest.
            const int side = std::max(w, h), bestSide = std::max(pageW, pageH);
            // 512x512 beats 256x1024 on the longer side. The comparisons are strict, so on a full
            // tie the narrower page found earlier stays.
            if (pageW == 0 || side < bestSide ||
                (side == bestSide && static_cast<long>(w) * h < static_cast<long>(pageW) * pageH)) {
                pageW = w;
                pageH = h;
            }
        }
        if (pageW == 0) throw std::runtime_error("the glyphs do not fit on one page");
        {
            // The final layout has to wrap by the same rule and in the same glyph order as the
            // trial, or the cells could run past the chosen height.
            int x = 1, y = 1, shelf = 0;
            for (auto& g : glyphs) {
                if (x + g.w + 1 > pageW) {
                    x = 1;
                    y += shelf + 1;
                    shelf = 0;
                }
                g.x = x;
                g.y = y;
                x += g.w + 1;
                shelf = std::max(shelf, g.h);
            }
        }

        // A new image surface starts fully transparent, so everything outside the glyphs stays so.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
        cairo_t* cr = cairo_create(surface);
        cairo_set_scaled_font(cr, font);
        for (const auto& g : glyphs) {
            if (g.w == 0) continue;
            // Shifts the pen origin so that the ink's top left corner lands "pad" inside the cell:
            // with g.x = 1, pad 7 and x_bearing 2.5 the origin is 5.5 and the ink starts at 8.
            const double ox = g.x + pad - g.ext.x_bearing, oy = g.y + pad - g.ext.y_bearing;
            cairo_glyph_t cg{g.index, ox, oy};
            cairo_new_path(cr);
            cairo_glyph_path(cr, &cg, 1);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // A stroke is centred on the path, so only half of its width falls outside the glyph;
            // doubling it gives the full outline there. The fill comes afterwards and covers the
            // inner half, which is why the path is preserved.
            cairo_set_line_width(cr, 2 * outline);
            cairo_set_source_rgb(cr, stroke.r, stroke.g, stroke.b);
            cairo_stroke_preserve(cr);
            // Fill: a top-to-bottom gradient over the glyph's height.
            cairo_pattern_t* grad = cairo_pattern_create_linear(0, oy + g.ext.y_bearing, 0,
                                                                oy + g.ext.y_bearing + g.ext.height);
            for (std::size_t i = 0; i < fill.size(); ++i) {
                // Stops are spread evenly, three colours at 0, 0.5 and 1. A single colour is
                // handled apart because the division would be 0 / 0.
                const double at = fill.size() == 1 ? 0 : static_cast<double>(i) / (fill.size() - 1);
                cairo_pattern_add_color_stop_rgb(grad, at, fill[i].r, fill[i].g, fill[i].b);
            }
            cairo_set_source(cr, grad);
            cairo_fill(cr);
            // The context holds its own reference to the source, so this one can go at once.
            cairo_pattern_destroy(grad);
        }
        cairo_destroy(cr);
        std::string png = surfaceToPng(surface);
        cairo_surface_destroy(surface);

        // The description, in the AngelCode text form.
        // The line box holds every glyph with its outline: the base line sits below the tallest
        // glyph's top, the line ends below the deepest descender.
        double top = fext.ascent, bottom = fext.descent;
        for (const auto& g : glyphs) {
            if (g.w == 0) continue;
            // Distance above the base line is -y_bearing, depth below it is y_bearing + height.
            top = std::max(top, -g.ext.y_bearing);
            bottom = std::max(bottom, g.ext.y_bearing + g.ext.height);
        }
        // With top 50.2, bottom 12.5 and pad 7, base is 51 + 7 = 58 and lineHeight 58 + 13 + 7 =
        // 78.
        const int base = static_cast<int>(std::ceil(top)) + pad;
        const int lineHeight = base + static_cast<int>(std::ceil(bottom)) + pad;
        const std::string faceName = spec.name.substr(0, spec.name.rfind('.'));
        std::ostringstream fnt;
        fnt << "info face=\"" << faceName << "\" size=" << size
            << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
               " spacing=1,1 outline="
            << static_cast<int>(std::lround(outline)) << "\n";
        fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW
            << " scaleH=" << pageH << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
        fnt << "page id=0 file=\"" << page << "\"\n";
        fnt << "chars count=" << glyphs.size() << "\n";
        for (const auto& g : glyphs) {
            // Offsets lead to the padded cell, not to the ink. x_bearing 2.5 with pad 7 gives 2 -
            // 7 = -5; y_bearing -40.3 with base 58 gives 58 - 41 - 7 = 10.
            const int xoff = g.w ? static_cast<int>(std::floor(g.ext.x_bearing)) - pad : 0;
            const int yoff = g.w ? base + static_cast<int>(std::floor(g.ext.y_bearing)) - pad : 0;
            // The advance grows by one outline width, not two, so neighbouring outlines may
            // overlap: 30.2 + 5 becomes 35.
            const int adv = static_cast<int>(std::lround(g.ext.x_advance + outline));
            fnt << "char id=" << static_cast<unsigned>(g.code) << " x=" << g.x << " y=" << g.y
                << " width=" << g.w << " height=" << g.h << " xoffset=" << xoff
                << " yoffset=" << yoff << " xadvance=" << adv << " page=0 chnl=15\n";
        }
        // Collected first because the count line has to come before the pairs.
        std::vector<std::string> kerns;
        if (FT_HAS_KERNING(ft.face)) {
            for (const auto& a : glyphs) {
                for (const auto& b : glyphs) {
                    FT_Vector k;
                    if (FT_Get_Kerning(ft.face, a.index, b.index, FT_KERNING_UNSCALED, &k) != 0) continue;
                    // Kerning arrives in font units, independent of any size set on the face: -82
                    // units in an em of 2048 at size 64 is -2.56, rounded to -3. Pairs that round
                    // to 0 are dropped below.
                    const int amount = static_cast<int>(
                        std::lround(static_cast<double>(k.x) * size / ft.face->units_per_EM));
                    if (amount == 0) continue;
                    kerns.push_back("kerning first=" + std::to_string(static_cast<unsigned>(a.code)) +
                                    " second=" + std::to_string(static_cast<unsigned>(b.code)) +
                                    " amount=" + std::to_string(amount));
                }
            }
        }
        fnt << "kernings count=" << kerns.size() << "\n";
        for (const auto& k : kerns) fnt << k << "\n";

        cairo_scaled_font_destroy(font);
        cairo_font_options_destroy(opts);
        // Drops this job's reference; the FreeType face may be freed here, so ft must not be used
        // from this point on.
        cairo_font_face_destroy(cface);
        return std::vector<OutputFile>{{spec.name, fnt.str()}, {page, png}};
    };
    return r;
}

}  // namespace assetgen

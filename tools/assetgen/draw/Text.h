#pragma once
// Shaped text (HarfBuzz + FreeType) drawn with cairo: display titles, button labels and digits in
// every script of the game (Latin, Cyrillic, CJK, Hangul, Arabic, Devanagari).

#include "draw/Palette.h"

#include <cairo.h>

#include <string>

namespace assetgen {
class RecipeContext;
}

namespace assetgen::draw {

struct TextStyle {
    std::string face = "Carter One";  // preferred face; other scripts fall back to Noto
    double size = 48;                 // pixel size
    Color fill = pal::white;
    Color outline = pal::ink;
    double outlineWidth = 0;          // 0: no outline
    double shadowDy = 0;              // a soft darker copy below
    Color shadow = pal::ink.withAlpha(0.35);
};

// Width of the text at the style's size (in pixels).
double textWidth(RecipeContext& ctx, const std::string& utf8, const TextStyle& st);

// Draws one line centred on (cx, cy) (the middle of the capital height). When maxWidth > 0 the
// size shrinks so that the line fits. Returns the size used.
double drawText(cairo_t* cr, RecipeContext& ctx, const std::string& utf8, double cx, double cy,
                TextStyle st, double maxWidth = 0);

// The font file used for this text with the preferred face (script fallbacks applied).
std::string fontFor(RecipeContext& ctx, const std::string& utf8, const std::string& face);

}  // namespace assetgen::draw

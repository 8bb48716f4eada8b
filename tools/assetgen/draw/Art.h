#pragma once
// Higher-level pieces composed by many recipes: emoji with a soft shadow, cards, badges,
// backdrops, number badges and the common room backgrounds.

#include "draw/Palette.h"
#include "draw/Shapes.h"
#include "draw/Text.h"

#include <cairo.h>

#include <string>

namespace assetgen {
class RecipeContext;
}

namespace assetgen::draw {

// An emoji of `size` centred on (cx, cy), optionally with a soft shadow under it.
void emoji(cairo_t* cr, RecipeContext& ctx, const std::string& name, double cx, double cy,
           double size, double rotationDeg = 0, bool shadow = true);

// A white-rimmed emoji sticker: the icon with a thick white outline ring behind it.
void stickerEmoji(cairo_t* cr, RecipeContext& ctx, const std::string& name, double cx, double cy,
                  double size, double rotationDeg = 0);

// The fill of a card or panel of size w x h: a darker side and a soft shadow scaled to its size.
Fill cardFill(double w, double h, const Color& c, double outline);

// A rounded card filling the surface (margin m) with a soft shadow and outline.
void card(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& c,
          double outline = 5);

// A round badge with a number or short text.
void numberBadge(cairo_t* cr, RecipeContext& ctx, double cx, double cy, double r,
                 const std::string& text, const Color& c);

// Full-surface translucent dimming backdrop with a gentle vignette.
void dimBackdrop(cairo_t* cr, double w, double h, double alpha);

// Soft polka-dot wallpaper in the box.
void polkaDots(cairo_t* cr, double x, double y, double w, double h, double step, double r,
               const Color& c);

// Wooden floor boards in the box.
void woodFloor(cairo_t* cr, double x, double y, double w, double h, const Color& c);

// A right-pointing play triangle with round corners.
void playTriangle(cairo_t* cr, double cx, double cy, double size, const Color& c);

// A thick rounded arrow pointing right (rotate the context for other directions).
void fatArrow(cairo_t* cr, double cx, double cy, double size, const Color& c);

// A thick "X".
void crossMark(cairo_t* cr, double cx, double cy, double size, const Color& c, double width);

}  // namespace assetgen::draw

#pragma once
// Pieces shared by the portrait designer and the minigames: plaques and panels, hint cards,
// pictograms (tapping finger, tilting phone), sky and water backdrops, grass, toy blocks,
// jellies and balloons.

#include "draw/Art.h"
#include "draw/Body.h"
#include "draw/Palette.h"
#include "draw/Shapes.h"
#include "draw/Text.h"

#include <cairo.h>

#include <string>

namespace assetgen {
class RecipeContext;
}

namespace assetgen::draw::games {

// Text in a display face with a dark outline and a soft shadow.
double label(cairo_t* cr, RecipeContext& ctx, const std::string& text, double cx, double cy,
             double size, const Color& fill = pal::white, double maxWidth = 0,
             const std::string& face = "Carter One", const Color& outline = pal::ink);

// A rounded panel exactly in the box (x, y, w, h) with a darker side below and a soft shadow.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, const Color& c,
           double outline);

// A rounded plaque: a coloured body with depth and shadow, and a lighter inset.
void plaque(cairo_t* cr, double x, double y, double w, double h, double r, const Color& body,
            const Color& inset, double insetMargin);

// A hint card filling w x h: a coloured header band with the title, a cream picture area
// (returned as x, y, w, h in `area`) and a caption ribbon at the bottom.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};
Box hintCard(cairo_t* cr, RecipeContext& ctx, double w, double h, const std::string& title,
             const std::string& caption, const Color& theme);

// A finger tapping at (x, y) (the fingertip), with little tap rings.
void tapFinger(cairo_t* cr, RecipeContext& ctx, double x, double y, double size);

// A phone tilted by `deg` with curved arrows on both sides showing the rocking.
void tiltPhone(cairo_t* cr, RecipeContext& ctx, double cx, double cy, double size, double deg,
               bool forward = false);

// A curved fat arrow along an arc (angles in degrees, clockwise from +x).
void arcArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double width,
              const Color& c);

// Sky gradient with soft clouds; seamless top-to-bottom when `wrap` is set.
void skyWithClouds(cairo_t* cr, double w, double h, const Color& top, const Color& bottom,
                   unsigned seed, int clouds, bool wrap);

// A grassy band from y0 down to y1 (image space) with a bumpy top and small flowers.
void grassBand(cairo_t* cr, double w, double y0, double y1, unsigned seed);

// A small five-petal flower.
void flower(cairo_t* cr, double cx, double cy, double r, const Color& petals);

// A rounded toy block with depth, gloss and outline.
void toyBlock(cairo_t* cr, double x, double y, double w, double h, const Color& c);

// A friendly jelly blob centred at (cx, cy) with radius r; shape 0 dome, 1 round, 2 drop,
// 3 bean, 4 star; face 0 happy, 1 grin, 2 silly (tongue), 3 surprised.
void jelly(cairo_t* cr, double cx, double cy, double r, const Color& c, int shape, int face);

// A shiny balloon body with its knot at (cx, cy + ry) and a wavy string of length `len`.
void balloon(cairo_t* cr, double cx, double cy, double rx, double ry, const Color& c,
             double len, double sway);

// Cute face (two eyes and a smile) centred at (cx, cy) of size s.
void cuteFace(cairo_t* cr, double cx, double cy, double s, int face);

// A little kid's head seen from the front (for pictograms and the cyclist).
void kidHead(cairo_t* cr, double cx, double cy, double r, const Color& skin, const Color& hair);

}  // namespace assetgen::draw::games

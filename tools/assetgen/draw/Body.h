#pragma once
// Drawing helpers for bodies and limbs in design space (y up).

#include "draw/Palette.h"
#include "draw/Shapes.h"

#include <cairo.h>

#include <initializer_list>
#include <utility>

namespace assetgen::draw {

// A limb along a smooth path through the points: an outline stroke, then the fill stroke.
void limb(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, double width,
          const Color& c, double outline = 4);

// A hand (round palm with a thumb) at (x, y) of radius r; `thumbDir` -1 left, +1 right.
void hand(cairo_t* cr, double x, double y, double r, const Color& skin, double thumbDir);

// Fill and outline the current path.
void fillOutline(cairo_t* cr, const Color& c, double outline, const Color& line);

// Polka dots clipped to the current path (path is consumed).
void dotsInPath(cairo_t* cr, double step, double r, const Color& c);

}  // namespace assetgen::draw

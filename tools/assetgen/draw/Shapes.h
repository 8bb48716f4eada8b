#pragma once
// Paths and fills shared by every image recipe: rounded boxes, stars, hearts, clouds, soft
// shadows, outlined and glossy fills, gradients and the round "toy" buttons of the game.

#include "draw/Palette.h"

#include <cairo.h>

#include <functional>

namespace assetgen::draw {

inline constexpr double kPi = 3.14159265358979323846;

using PathFn = std::function<void(cairo_t*)>;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points = 5,
              double rotationDeg = 0);
// Rounded five-point star (soft tips).
void softStarPath(cairo_t* cr, double cx, double cy, double r, double rotationDeg = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
// A bumpy cloud inside the box.
void cloudPath(cairo_t* cr, double x, double y, double w, double h, int bumps = 5);

struct Fill {
    Color color = pal::cream;
    Color outline = pal::ink;
    double outlineWidth = 0;    // 0: no outline
    double shadowDy = 0;        // soft drop shadow below the shape; 0: none
    double shadowBlur = 8;
    Color shadowColor = pal::shadow;
    double depth = 0;           // a darker "side" below the shape, for pressable toys
    bool gloss = false;         // a soft highlight on the upper part
    bool gradient = true;       // a gentle top-to-bottom light gradient
};

// Draws the shape given by `path` with the fill's shadow, depth, colour, gloss and outline.
void paint(cairo_t* cr, const PathFn& path, const Fill& f);

// Only the soft shadow of a path (offset by dy).
void softShadow(cairo_t* cr, const PathFn& path, double dy, double blur, const Color& c);

// A soft oval shadow on the ground.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.2);

// Sets a vertical linear gradient as source.
void vGradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
void radial(cairo_t* cr, double cx, double cy, double r, const Color& inner, const Color& outer);

// Round toy button filling a box: a coloured disc with a darker rim, gloss and outline.
// `pressed` draws it pushed down (no depth, darker).
void roundButton(cairo_t* cr, double cx, double cy, double r, const Color& c, bool pressed = false);
// Rounded rectangular toy button.
void boxButton(cairo_t* cr, double x, double y, double w, double h, double radius,
               const Color& c, bool pressed = false);

// Thick rounded stroke of the current path.
void strokeRound(cairo_t* cr, const Color& c, double width);

// Outlines a path kept with cairo_copy_path (round joins) in place of the current path, then
// frees it.
void strokeKeptPath(cairo_t* cr, cairo_path_t* p, const Color& c, double width);

// Paints `c` through `mask` at `copies` offsets around a circle of radius r (moved down by dy):
// the glow or rim around an icon.
void maskRing(cairo_t* cr, cairo_pattern_t* mask, int copies, double r, const Color& c, double dy = 0);

// Sparkle (four-point twinkle).
void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c);

// Simple hash-based pseudo random in [0, 1) (deterministic per seed and index).
double rnd(unsigned seed, unsigned index);

}  // namespace assetgen::draw

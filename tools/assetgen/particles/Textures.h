#pragma once
// The particle textures: small white shapes that the particle colours tint.

#include <cairo.h>

#include <string>

namespace assetgen::particles {

// Draws the named shape ("soft", "star", "spark", "bubble", "heart", "puff") filling a
// width x height surface. Throws for an unknown shape.
void drawTexture(cairo_t* cr, const std::string& shape, int width, int height);
std::string texturePng(const std::string& shape, int width, int height);

}  // namespace assetgen::particles

#pragma once
// What the portrait designer paints with: the five brushes, the 24 colours, the rainbow pen's
// colour cycle and the points a stroke is stamped at. Plain data and arithmetic, no nodes.

#include <array>
#include <vector>

#include "engine/base/Types.h"

namespace paint {

// The drawing modes, in the order of the paint panel's brush buttons (tags 101..105).
enum class Brush { Pencil, Highlighter, Chalk, TwoColour, Rainbow };
inline constexpr int kBrushCount = 5;
inline constexpr int kColourCount = 24;

struct BrushSpec {
    Brush brush;
    const char* button;       // the brush button's picture
    int buttonTag;            // 101..105
    const char* swatch;       // the swatch pictures ("%d" = 1..24); the rainbow pen's one item
    int swatchTagBase;        // swatch n has tag base + n; the rainbow item has the base itself
    const char* stamp;        // the brush stamp's picture; null: the rainbow pen keeps the current one
};

inline constexpr std::array<BrushSpec, kBrushCount> kBrushes = {{
    {.brush = Brush::Pencil, .button = "Main_Button_pencil1.png", .buttonTag = 101,
     .swatch = "Pencil_Color_%d.png", .swatchTagBase = 1000, .stamp = "Pencil_Brush.png"},
    {.brush = Brush::Highlighter, .button = "Main_Button_highlighter2.png", .buttonTag = 102,
     .swatch = "Highlighter_Color_%d.png", .swatchTagBase = 2000, .stamp = "HighLighter_Brush.png"},
    {.brush = Brush::Chalk, .button = "Main_Button_CHalk3.png", .buttonTag = 103,
     .swatch = "Chalk_Color_%d.png", .swatchTagBase = 3000, .stamp = "Chalk_Brush.png"},
    // The two-colour pen draws a white core with the pencil's stamp over a glow in the colour.
    {.brush = Brush::TwoColour, .button = "Main_Button_two_colour_pen4.png", .buttonTag = 104,
     .swatch = "TwoColor_Color_%d.png", .swatchTagBase = 4000, .stamp = "Pencil_Brush.png"},
    {.brush = Brush::Rainbow, .button = "Main_Button_RainbowPen5.png", .buttonTag = 105,
     .swatch = "RainbowPen_pen.png", .swatchTagBase = 5000, .stamp = nullptr},
}};

inline const BrushSpec& spec(Brush brush) { return kBrushes[static_cast<size_t>(brush)]; }
// The four brushes with 24 swatches each.
inline bool hasSwatches(Brush brush) { return brush != Brush::Rainbow; }

// The colour of swatch n (1..24); any other number reads as colour 2 (white).
engine::Color3B colour(int n);

// The rainbow pen's colour: one step per stamp around red → magenta → blue → cyan → green →
// yellow → red, 255 steps per leg, 1530 for the whole cycle.
struct RainbowColour {
    int r = 255, g = 0, b = 0;
    int phase = 1;  // 1..6, the leg being walked

    void step();
    engine::Color3B color() const {
        return engine::Color3B{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
    }
};
inline constexpr int kRainbowCycle = 1530;

// The stamp points of a move from `previous` to `current`: one per point of distance, from near
// `previous` back to `current`, current + (k/d)(previous − current) for k = ⌊d⌋ … 0. A move of
// zero length has none. The points replace what `out` held.
void strokePoints(engine::Vec2 previous, engine::Vec2 current, std::vector<engine::Vec2>& out);

}  // namespace paint

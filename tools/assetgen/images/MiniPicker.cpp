// The minigame picker: its panel, the six game cards, and the countdown numbers.

#include "Recipe.h"
#include "draw/Art.h"
#include "draw/Body.h"
#include "draw/Params.h"

using namespace assetgen::draw;

// Draws the minigame picker's pictures with cairo, each recipe working from the width, height and
// parameters in its spec and sharing no state with the others. Shapes are painted back to front,
// so the order of calls decides what covers what. The panel uses fixed design coordinates with y
// pointing up, flipped by subtracting from 1024, while the cards and numbers mostly scale with the
// image.
ASSETGEN_IMAGE_RECIPE(minigame_panel) {
    const double w = spec.width, h = spec.height;
    // design box: x 60..708, y 110..930
    card(cr, 60, 1024 - 940, 648, 830, 60, pal::lavender.shade(0.35), 8);
    roundedRect(cr, 84, 1024 - 910, 600, 770, 44);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    polkaDots(cr, 84, 1024 - 910, 600, 770, 56, 6, pal::lavender.withAlpha(0.25));
    numberBadge(cr, ctx, w / 2, 1024 - 940, 56, "", pal::sun);
    emoji(cr, ctx, "video-game", w / 2, 1024 - 942, 74, 0, false);
    (void)h;
}

ASSETGEN_IMAGE_RECIPE(minigame_card) {
    const double w = spec.width, h = spec.height;
    const std::string g = pstr(spec.params, "game");
    // Sky stays for "falldown" and for a name that matches none of the tests below.
    Color c = pal::sky;
    if (g == "pig") c = pal::rose;
    else if (g == "cycle") c = pal::mint;
    else if (g == "balloon") c = pal::sun;
    else if (g == "sumon") c = pal::lavender;
    else if (g == "jelly") c = pal::peach;
    boxButton(cr, 6, 6, w - 12, h - 12, 36, c);
    // Vertical offsets from this line are fixed pixels while most x positions scale with w, so
    // resizing a card shifts its parts against each other.
    const double cy = h * 0.44;
    if (g == "falldown") {
        for (int i = 0; i < 3; ++i) {
            // The remainder zigzags the bars: x is 30, 140, 30 while y steps down 44 each time.
            roundedRect(cr, 30 + (i % 2) * 110, cy - 40 + i * 44, 90, 16, 8);
            fillOutline(cr, pal::wood, 3, pal::ink);
        }
        emoji(cr, ctx, "star", w * 0.78, cy + 30, 44, 0, false);
        emoji(cr, ctx, "baby", w * 0.46, cy - 14, 104, 0, false);
    } else if (g == "pig") {
        ellipse(cr, w * 0.3, cy + 56, 44, 16);
        fillOutline(cr, hex("#B9B1AA"), 3, pal::ink);
        ellipse(cr, w * 0.72, cy + 40, 40, 15);
        fillOutline(cr, hex("#B9B1AA"), 3, pal::ink);
        emoji(cr, ctx, "pig", w * 0.5, cy - 8, 124, 0, false);
    } else if (g == "cycle") {
        emoji(cr, ctx, "bicycle", w * 0.45, cy + 4, 150, 0, false);
        emoji(cr, ctx, "stopwatch", w * 0.82, cy - 40, 60, 0, false);
    } else if (g == "balloon") {
        emoji(cr, ctx, "balloon", w * 0.66, cy - 6, 116, 10, false);
        emoji(cr, ctx, "bow-and-arrow", w * 0.3, cy + 16, 100, 0, false);
    } else if (g == "sumon") {
        const char* nums[] = {"3", "5", "2", "7"};
        const Color cs[] = {pal::rose, pal::sky, pal::mint, pal::sun};
        for (int i = 0; i < 4; ++i) {
            // Fills a two by two grid row by row: i = 3 lands at x = 0.544w, y = cy + 30. Columns
            // are 0.264w apart, so the 62-wide boxes overlap once w drops below about 235.
            const double x = w * 0.28 + (i % 2) * w * 0.44 * 0.6, y = cy - 34 + (i / 2) * 64;
            boxButton(cr, x - 8, y - 30, 62, 62, 14, cs[i]);
            TextStyle st;
            st.size = 36;
            st.outlineWidth = 3;
            drawText(cr, ctx, nums[i], x + 23, y - 4, st);
        }
        emoji(cr, ctx, "heavy-equals-sign", w * 0.83, cy, 40, 0, false);
    } else {
        // Reached by "jelly" and also by an unmatched name, which gets this art on sky instead of
        // peach.
        emoji(cr, ctx, "jellyfish", w * 0.64, cy - 6, 120, 0, false);
        emoji(cr, ctx, "water-pistol", w * 0.26, cy + 24, 86, 0, false);
    }
    (void)h;
}

ASSETGEN_IMAGE_RECIPE(count_number) {
    const double w = spec.width, h = spec.height;
    const Color c = named(pstr(spec.params, "color", "rose"));
    Fill f;
    f.color = c;
    f.outlineWidth = 10;
    f.shadowDy = 12;
    f.shadowBlur = 16;
    f.depth = 12;
    f.gloss = true;
    // At 200 by 200 the disc ends at y = 176, leaving 24 pixels beneath it.
    paint(cr, [&](cairo_t* c2) { circle(c2, w / 2, h / 2 - 8, w * 0.42); }, f);
    TextStyle st;
    st.size = h * 0.55;
    st.fill = pal::white;
    st.outline = pal::ink;
    st.outlineWidth = h * 0.03;
    st.shadowDy = 6;
    // Uses the disc's centre, so both must move together.
    drawText(cr, ctx, pstr(spec.params, "text"), w / 2, h / 2 - 8, st, w * 0.7);
}

// The designer's stickers: each sticker as it is stamped into the picture, and its thumbnail
// on the sticker panel.

#include "Recipe.h"
#include "draw/GamesArt.h"
#include "draw/Params.h"

using namespace assetgen::draw;
using namespace assetgen::draw::games;

ASSETGEN_IMAGE_RECIPE(sticker) {
    // The icon with a white sticker rim and a soft shadow, as it lands on the picture.
    const double w = spec.width, h = spec.height, s = std::min(w, h) * 0.8;
    stickerEmoji(cr, ctx, pstr(spec.params, "icon", "star"), w / 2, h / 2, s,
                 pnum(spec.params, "rotation", 0));
}

ASSETGEN_IMAGE_RECIPE(sticker_thumb) {
    // The sticker on a small coloured tile.
    const double w = spec.width, h = spec.height;
    const Color c = named(pstr(spec.params, "color", "sky"));
    Fill tile;
    tile.color = c.shade(0.45);
    tile.outlineWidth = 3;
    tile.shadowDy = 3;
    tile.shadowBlur = 4;
    tile.depth = 4;
    paint(cr, [&](cairo_t* k) { roundedRect(k, 3, 3, w - 6, h - 12, w * 0.22); }, tile);
    roundedRect(cr, 3, 3, w - 6, h - 12, w * 0.22);
    dotsInPath(cr, w * 0.2, w * 0.03, pal::white.withAlpha(0.5));
    stickerEmoji(cr, ctx, pstr(spec.params, "icon", "star"), w / 2, h * 0.45, w * 0.74,
                 pnum(spec.params, "rotation", 0));
}

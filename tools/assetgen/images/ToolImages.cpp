// Care tools as pictures (in the hand) and as panel buttons, shared by the delivery room and the
// newborn's care.

#include "Recipe.h"
#include "draw/Art.h"
#include "draw/Body.h"
#include "draw/Params.h"
#include "draw/Tools.h"

#include <cmath>

using namespace assetgen::draw;

namespace {

// Draws the named tool inside the box.
void drawTool(cairo_t* cr, assetgen::RecipeContext& ctx, const std::string& t, double x, double y,
              double w, double h, const nlohmann::json& p) {
    // The shorter side s sizes tools that must keep their proportions, while those given w and h
    // stretch with the box. In a 200 x 100 box s is 100, so the clip is drawn at 90 while the
    // cotton pad is still 200 wide.
    const double cx = x + w / 2, cy = y + h / 2, s = std::min(w, h);
    if (t == "spray") sprayBottle(cr, x + w * 0.12, y, w * 0.76, h, named(pstr(p, "liquid", "mint")));
    else if (t == "cotton") cottonPad(cr, x, y + h * 0.12, w, h * 0.76);
    else if (t == "syringe") {
        // Tip and thumb are fractions of the box height measured from its top, and the width is a
        // fraction of the box width. With the defaults a box 100 high puts the tip 6 below the top
        // and the thumb end 86 below it.
        const double tip = y + h * pnum(p, "tip", 0.06), thumb = y + h * pnum(p, "thumb", 0.86);
        syringe(cr, cx, tip, thumb, w * pnum(p, "width", 0.8), pnum(p, "push", 0));
    } else if (t == "dropper") dropper(cr, cx, y + h * 0.04, y + h * 0.8, w * 0.5, pbool(p, "squeezed"));
    else if (t == "clip") cordClip(cr, cx, cy, s * 0.9, pnum(p, "rotation", 0));
    else if (t == "scissors") scissors(cr, cx, cy - s * 0.04, s * 0.78, pnum(p, "open", 0.6), pnum(p, "rotation", 0));
    else if (t == "bandage") roundBandage(cr, cx, cy, s * 0.42);
    else if (t == "chest") chestPiece(cr, cx - s * 0.12, cy + s * 0.22, s * 0.22);
    else if (t == "oil") oilBottle(cr, x + w * 0.15, y, w * 0.7, h);
    else if (t == "glove") glove(cr, x + w * 0.08, y, w * 0.88, h);
    else if (t == "drop") {
        cairo_move_to(cr, cx, y + h * 0.04);
        // Two mirrored curves run from the point at the top down the right side and back up the
        // left. The second ends where the first began, so the outline closes without a seam.
        cairo_curve_to(cr, cx + w * 0.46, y + h * 0.52, cx + w * 0.4, y + h * 0.96, cx, y + h * 0.96);
        cairo_curve_to(cr, cx - w * 0.4, y + h * 0.96, cx - w * 0.46, y + h * 0.52, cx, y + h * 0.04);
        fillOutline(cr, named(pstr(p, "color", "#F2A444")), std::max(2.0, w * 0.07), pal::ink);
        ellipse(cr, cx - w * 0.12, y + h * 0.6, w * 0.08, h * 0.1);
        setColor(cr, pal::white.withAlpha(0.8));
        cairo_fill(cr);
    } else if (t == "blanket") {
        // a baby wrapped snugly in a starry blanket
        ellipse(cr, cx, cy + h * 0.1, w * 0.34, h * 0.3);
        fillOutline(cr, pal::sky.shade(0.2), std::max(3.0, s * 0.04), pal::ink);
        // The same ellipse is traced again so that the dots have the body's shape as the current
        // path.
        ellipse(cr, cx, cy + h * 0.1, w * 0.34, h * 0.3);
        dotsInPath(cr, s * 0.12, s * 0.025, pal::white);
        cairo_move_to(cr, cx - w * 0.32, cy);
        cairo_curve_to(cr, cx - w * 0.1, cy + h * 0.2, cx + w * 0.1, cy + h * 0.2, cx + w * 0.3, cy + h * 0.3);
        strokeRound(cr, pal::ink, std::max(3.0, s * 0.035));
        circle(cr, cx, cy - h * 0.2, s * 0.17);
        fillOutline(cr, hex("#FBD9C2"), std::max(3.0, s * 0.035), pal::ink);
        for (int sd = -1; sd <= 1; sd += 2) {
            // Cairo's y axis points down, so going backwards from pi to 0 passes through the
            // bottom of the circle. The result is a lower half circle, a closed sleeping eye, once
            // on each side of the face.
            cairo_arc_negative(cr, cx + sd * s * 0.06, cy - h * 0.21, s * 0.03, kPi, 0);
            strokeRound(cr, pal::ink, std::max(2.0, s * 0.02));
        }
        // This arc also runs through the bottom, which makes a smile; 0.2 radians are left off at
        // each end.
        cairo_arc(cr, cx, cy - h * 0.16, s * 0.05, 0.2, kPi - 0.2);
        strokeRound(cr, pal::berry, std::max(2.0, s * 0.02));
    } else if (t == "scale") {
        roundedRect(cr, x + w * 0.08, y + h * 0.55, w * 0.84, h * 0.3, s * 0.08);
        fillOutline(cr, pal::mint.shade(-0.05), std::max(3.0, s * 0.04), pal::ink);
        circle(cr, cx, y + h * 0.42, s * 0.26);
        fillOutline(cr, pal::white, std::max(3.0, s * 0.04), pal::ink);
        cairo_move_to(cr, cx, y + h * 0.42);
        cairo_line_to(cr, cx + s * 0.14, y + h * 0.3);
        strokeRound(cr, hex("#E0505E"), std::max(3.0, s * 0.05));
    } else if (t != "none") {
        // A name that matches no branch above is taken as an emoji name, so emoji tools need no
        // code here. Only "none" leaves the box empty.
        emoji(cr, ctx, t, cx, cy, s * 0.92, pnum(p, "rotation", 0), false);
    }
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(tool) {
    cairo_save(cr);
    if (pbool(spec.params, "flip")) {
        // turned upside down (the dropper points its tip up at the nose)
        cairo_translate(cr, spec.width, spec.height);
        // A half turn about the origin alone would throw the picture off the canvas, so the origin
        // is first moved to the far corner. A point (x, y) lands at (width - x, height - y), which
        // swaps left and right as well as top and bottom.
        cairo_rotate(cr, kPi);
    }
    drawTool(cr, ctx, pstr(spec.params, "tool"), 0, 0, spec.width, spec.height, spec.params);
    cairo_restore(cr);
}

ASSETGEN_IMAGE_RECIPE(tool_button) {
    // A round panel button showing its tool; "blank" is the empty slot while a tool is in use.
    const double w = spec.width, h = spec.height, r = std::min(w, h) / 2;
    const std::string t = pstr(spec.params, "tool");
    if (t == "blank") {
        circle(cr, w / 2, h / 2, r * 0.86);
        setColor(cr, pal::white.withAlpha(0.45));
        cairo_fill(cr);
        // Dash and gap follow the radius: r = 50 gives 9 on and 7 off. The save and restore around
        // them keep the dash setting from reaching later strokes.
        const double dash[] = {r * 0.18, r * 0.14};
        cairo_save(cr);
        cairo_set_dash(cr, dash, 2, 0);
        circle(cr, w / 2, h / 2, r * 0.82);
        strokeRound(cr, pal::ink.withAlpha(0.55), r * 0.09);
        cairo_restore(cr);
        return;
    }
    roundButton(cr, w / 2, h / 2, r, named(pstr(spec.params, "color", "sky")));
    const double s = r * 1.15;
    cairo_save(cr);
    // The tool's square has a side of 1.15 r and sits 0.06 r above the centre. For r = 100 its
    // upper corners are about 86 from the centre, so the whole square stays within the button's
    // circle.
    drawTool(cr, ctx, t, w / 2 - s / 2, h / 2 - s / 2 - r * 0.06, s, s, spec.params);
    cairo_restore(cr);
    if (pbool(spec.params, "plus")) {
        // the second cotton: a small blue drop badge
        circle(cr, w * 0.74, h * 0.28, r * 0.22);
        // The badge is placed by fractions of the image and sized by r, but its outline stays 4
        // wide at any button size.
        fillOutline(cr, pal::ocean, 4, pal::ink);
    }
    (void)kPi;
}

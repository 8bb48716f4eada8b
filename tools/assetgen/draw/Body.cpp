/*
 * Draws limbs, hands and patterned shapes by building a cairo path and then painting it, outline
 * and fill together. fillOutline and dotsInPath work on the path the caller has built and leave
 * none behind, so the next shape starts fresh.
 */
#include "draw/Body.h"

#include <vector>

namespace assetgen::draw {

namespace {
void smoothPath(cairo_t* cr, const std::vector<std::pair<double, double>>& p) {
    if (p.empty()) return;
    cairo_move_to(cr, p[0].first, p[0].second);
    if (p.size() == 2) {
        cairo_line_to(cr, p[1].first, p[1].second);
        return;
    }
    // Inner points steer the curve instead of lying on it: each serves as both control points, and
    // pieces meet halfway between neighbours, where their directions agree. For (0,0), (10,0),
    // (10,10), (20,10) the first piece ends at (10,5) and the second at (20,10). With two points
    // this loop wouldn't run, hence the straight line above.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const double mx = (p[i].first + p[i + 1].first) / 2, my = (p[i].second + p[i + 1].second) / 2;
        if (i + 2 == p.size()) {
            cairo_curve_to(cr, p[i].first, p[i].second, p[i].first, p[i].second, p[i + 1].first,
                           p[i + 1].second);
        } else {
            cairo_curve_to(cr, p[i].first, p[i].second, p[i].first, p[i].second, mx, my);
        }
    }
}
}  // namespace

void limb(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, double width,
          const Color& c, double outline) {
    std::vector<std::pair<double, double>> p(pts);
    cairo_new_path(cr);
    smoothPath(cr, p);
    // The wider stroke goes underneath: width 20 with outline 4 is stroked at 28, leaving 4
    // visible on each side.
    strokeRound(cr, c.shade(-0.45), width + outline * 2);
    cairo_new_path(cr);
    smoothPath(cr, p);
    strokeRound(cr, c, width);
}

void hand(cairo_t* cr, double x, double y, double r, const Color& skin, double thumbDir) {
    // The thumb goes first so that the palm hides its inner part and the outline there.
    circle(cr, x + thumbDir * r * 0.75, y + r * 0.35, r * 0.42);
    fillOutline(cr, skin, 4, skin.shade(-0.45));
    circle(cr, x, y, r);
    fillOutline(cr, skin, 4, skin.shade(-0.45));
}

void fillOutline(cairo_t* cr, const Color& c, double outline, const Color& line) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        setColor(cr, line);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // With no outline the preserved path would still be there and would join the next shape.
    cairo_new_path(cr);
}

void dotsInPath(cairo_t* cr, double step, double r, const Color& c) {
    double x0, y0, x1, y1;
    cairo_save(cr);
    // The extents must be read before cairo_clip, which clears the path. `step` must be positive
    // for the loops to end.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_clip(cr);
    setColor(cr, c);
    int row = 0;
    for (double y = y0; y < y1 + step; y += step, ++row)
        for (double x = x0 + ((row % 2) ? step / 2 : 0); x < x1 + step; x += step) circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen::draw

/*
 * Lays out the finished images of an asset list as labelled thumbnail grids, one sheet per family.
 * The assets are first grouped by family, then each group gets a surface sized to its grid, a
 * title, and a cell per image with checkerboard, scaled picture and caption. Pictures are read
 * back from the output directory, so they have to be generated before this runs.
 */
#include "sheets/ContactSheet.h"

#include "Generator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 220;     // thumbnail box
constexpr int kLabel = 34;     // name strip under each thumbnail
constexpr int kColumns = 8;

// Squares of 11 do not divide the box evenly, so the clip cuts the last row and column at its
// edge; the restore lifts the clip again.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    const double step = 11;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int r = 0; r * step < h; ++r) {
        for (int c = 0; c * step < w; ++c) {
            const bool dark = (r + c) % 2 == 1;
            cairo_set_source_rgb(cr, dark ? 0.80 : 0.95, dark ? 0.80 : 0.95, dark ? 0.82 : 0.97);
            cairo_rectangle(cr, x + c * step, y + r * step, step, step);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

int writeContactSheets(const std::vector<AssetSpec>& assets, const std::string& outDir,
                       const std::string& sheetsDir) {
    // Holds pointers into `assets`, which stay valid for the call. The map sorts the families by
    // name, while images keep their order from the list.
    std::map<std::string, std::vector<const AssetSpec*>> families;
    for (const auto& a : assets) {
        const bool png = a.name.size() > 4 && a.name.compare(a.name.size() - 4, 4, ".png") == 0;
        if (findImageRecipe(a.recipe) || png) families[a.family].push_back(&a);
    }
    fs::create_directories(sheetsDir);
    int written = 0;
    for (const auto& [family, images] : families) {
        const int columns = std::min<int>(kColumns, static_cast<int>(images.size()));
        // Rounds up: 11 images give 8 columns and 2 rows. A family exists only once it has an
        // image, so the divisor is at least 1.
        const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
        const int width = columns * kCell, height = rows * (kCell + kLabel) + 40;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 1, 0.96, 0.88);
        cairo_paint(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_source_rgb(cr, 0.36, 0.27, 0.21);
        cairo_set_font_size(cr, 22);
        cairo_move_to(cr, 10, 28);
        cairo_show_text(cr, (family + " (" + std::to_string(images.size()) + ")").c_str());
        for (std::size_t i = 0; i < images.size(); ++i) {
            const AssetSpec& a = *images[i];
            const double x = static_cast<double>(i % columns) * kCell;
            // The 40 pixels leave room for the title. Image 10 of a full-width sheet lands in
            // column 2, row 1, at x = 440, y = 294.
            const double y = 40.0 + static_cast<double>(i / columns) * (kCell + kLabel);
            checkerboard(cr, x + 4, y + 4, kCell - 8, kCell - 8);
            const std::string path = (fs::path(outDir) / a.name).string();
            cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
            // Cairo reports a missing or unreadable file through the status of a non-null surface;
            // such a cell keeps its bare checkerboard and its label.
            if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
                const double iw = cairo_image_surface_get_width(img);
                const double ih = cairo_image_surface_get_height(img);
                // Shrinks to fit but does not enlarge: 416x208 is scaled by 0.5 and centred at
                // offsets 6 and 58.
                const double s = std::min({(kCell - 12) / iw, (kCell - 12) / ih, 1.0});
                cairo_save(cr);
                cairo_translate(cr, x + (kCell - iw * s) / 2, y + (kCell - ih * s) / 2);
                cairo_scale(cr, s, s);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(img);
            cairo_set_source_rgb(cr, 0.36, 0.27, 0.21);
            cairo_set_font_size(cr, 12);
            const std::string label =
                a.name + " " + std::to_string(a.width) + "x" + std::to_string(a.height);
            cairo_text_extents_t ext;
            cairo_text_extents(cr, label.c_str(), &ext);
            // Long labels are squeezed in width only, so 424 pixels of text get a factor of 0.5.
            // The inner maximum avoids dividing by zero.
            const double fit = std::min(1.0, (kCell - 8) / std::max(1.0, ext.x_advance));
            cairo_save(cr);
            // Placed before the scale, so that the squeeze does not move the starting point.
            cairo_move_to(cr, x + 4, y + kCell + 16);
            cairo_scale(cr, fit, 1);
            cairo_show_text(cr, label.c_str());
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        std::string safe = family;
        // A slash in the family name would otherwise be taken as a subdirectory.
        std::replace(safe.begin(), safe.end(), '/', '_');
        cairo_surface_write_to_png(sheet, (fs::path(sheetsDir) / (safe + ".png")).c_str());
        cairo_surface_destroy(sheet);
        ++written;
    }
    return written;
}

}  // namespace assetgen

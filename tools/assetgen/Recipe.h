#pragma once
// The asset generator's recipe interface.
//
// The manifest (assets/manifest/*.json, one file per family) lists every asset: its plain file
// name, its recipe, its size and the recipe's parameters. Each recipe is a C++ function
// registered by name; image recipes draw with cairo into a surface of the manifest size.
//
// Manifest entry, images:
//   {"name": "Phase1_BG.png", "recipe": "background", "size": [768, 1024],
//    "params": {...}, "plain": false}
// Manifest entry, sounds:
//   {"name": "Let me call 911.mp3", "recipe": "voice", "params": {"text": "Let me call 9 1 1"}}
// Other kinds (particles, fonts, string tables, licences) have recipes of their own.
// A family file is {"family": "phase1", "assets": [ ...entries... ]}.

#include <cairo.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace assetgen {

struct AssetSpec {
    std::string family;
    std::string name;
    std::string recipe;
    int width = 0;
    int height = 0;
    bool plain = false;  // a deliberately plain image (no "not one colour" check)
    nlohmann::json params = nlohmann::json::object();
};

// What a recipe may ask of the generator besides its spec.
class RecipeContext {
public:
    virtual ~RecipeContext() = default;
    // Draws the named Fluent Emoji Flat icon (e.g. "baby", "baby-bottle") into the box.
    // False when the icon is not in the set.
    virtual bool drawEmoji(cairo_t* cr, const std::string& icon, double x, double y, double w,
                           double h) = 0;
    // Draws an SVG document into the box.
    virtual bool drawSvg(cairo_t* cr, const std::string& svg, double x, double y, double w,
                         double h) = 0;
    // Path of a font file usable by cairo/FreeType for the named face ("Carter One", "Noto Sans").
    virtual std::string fontPath(const std::string& face) = 0;
    // Folder of the generated assets (read-only use: e.g. to compose from another output).
    virtual std::string outputDir() = 0;
};

// Draws into `cr`, a cleared ARGB32 surface of spec.width x spec.height.
using ImageRecipe = std::function<void(cairo_t* cr, const AssetSpec& spec, RecipeContext& ctx)>;

void registerImageRecipe(const std::string& recipe, ImageRecipe fn);
const ImageRecipe* findImageRecipe(const std::string& recipe);

// Registers a recipe from a static initialiser:
//   ASSETGEN_IMAGE_RECIPE(background) { ... uses cr, spec, ctx ... }
#define ASSETGEN_IMAGE_RECIPE(NAME)                                                          \
    static void assetgen_recipe_##NAME(cairo_t* cr, const ::assetgen::AssetSpec& spec,       \
                                       ::assetgen::RecipeContext& ctx);                      \
    static const bool assetgen_registered_##NAME = [] {                                      \
        ::assetgen::registerImageRecipe(#NAME, assetgen_recipe_##NAME);                     \
        return true;                                                                         \
    }();                                                                                     \
    static void assetgen_recipe_##NAME(cairo_t* cr, const ::assetgen::AssetSpec& spec,       \
                                       ::assetgen::RecipeContext& ctx)

}  // namespace assetgen

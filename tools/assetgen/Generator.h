#pragma once
// The generator: runs every recipe of the manifest into the output folder.
//
// Besides the image recipes of Recipe.h there are file recipes: a function that turns an entry
// into one or more files (a sound, a particle plist, a font, a table). The entry's own name is
// always the first output; extra outputs (a bitmap font's page, a particle texture) follow.
//
// Ordering: an entry whose params hold "after": ["other.png", ...] runs once those outputs are
// written, so its recipe may read them from RecipeContext::outputDir().

#include "Recipe.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class Context;

struct OutputFile {
    std::string name;
    std::string bytes;
};

struct FileRecipe {
    // Produces the outputs. Throws std::runtime_error on failure.
    std::function<std::vector<OutputFile>(const AssetSpec&, Context&)> run;
    // Source folder (under tools/assetgen) whose code decides the output; part of the cache key.
    std::string codeDir;
    // Files whose contents decide the output (fonts copied, icon sets...); part of the cache key.
    std::function<std::vector<std::string>(const AssetSpec&, Context&)> inputs;
    // Extra text that decides the output (a tool's version); part of the cache key.
    std::function<std::string(Context&)> toolStamp;
    bool needsSize = false;
    int cost = 1;  // rough relative run time, used to start slow jobs first
};

void registerFileRecipe(const std::string& recipe, FileRecipe fn);
const FileRecipe* findFileRecipe(const std::string& recipe);

struct Options {
    std::string manifestDir;
    std::string outDir;
    std::string npmDir;
    std::string sourceDir;  // repository root (for the code part of the cache key)
    std::vector<std::string> only;
    std::string sheetsDir;
    unsigned threads = 0;
    bool verbose = false;
};

// Runs the generator; returns the process exit code (0 on success).
int runGenerator(const Options& options);

// Encodes an ARGB32 cairo surface as PNG bytes.
std::string surfaceToPng(cairo_surface_t* surface);

// Encodes an ARGB32 cairo surface as JPEG bytes (over white), quality 1..100.
std::string surfaceToJpeg(cairo_surface_t* surface, int quality);

// Renders an image recipe's entry into the bytes of its file type (JPEG for ".jpg", else PNG).
std::string renderImage(const AssetSpec& spec, const ImageRecipe& recipe, RecipeContext& ctx);

}  // namespace assetgen

// Registers a file recipe from a static initialiser:
//   ASSETGEN_FILE_RECIPE(voice) { FileRecipe r; r.run = ...; return r; }
#define ASSETGEN_FILE_RECIPE(NAME)                                                           \
    static ::assetgen::FileRecipe assetgen_file_recipe_##NAME();                             \
    static const bool assetgen_file_registered_##NAME = [] {                                 \
        ::assetgen::registerFileRecipe(#NAME, assetgen_file_recipe_##NAME());               \
        return true;                                                                         \
    }();                                                                                     \
    static ::assetgen::FileRecipe assetgen_file_recipe_##NAME()

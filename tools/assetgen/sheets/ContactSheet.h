#pragma once
// Contact sheets: one PNG per family showing every image of the family on a checkerboard with
// its name, for reviewing the art at a glance.

#include "Recipe.h"

#include <string>
#include <vector>

namespace assetgen {

// Writes <sheetsDir>/<family>.png for each family that has images in `assets`, reading the
// images from `outDir`. Returns the number of sheets written.
int writeContactSheets(const std::vector<AssetSpec>& assets, const std::string& outDir,
                       const std::string& sheetsDir);

}  // namespace assetgen

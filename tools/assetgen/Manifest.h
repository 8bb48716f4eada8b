#pragma once
// Loading and checking the asset manifest (assets/manifest/*.json).

#include "Recipe.h"

#include <string>
#include <vector>

namespace assetgen {

struct Manifest {
    std::vector<AssetSpec> assets;
};

// Reads every *.json file of the folder, in name order. Problems are appended to `errors`
// (file and entry named); the returned manifest holds the entries that parsed.
Manifest loadManifest(const std::string& dir, std::vector<std::string>& errors);

// Checks names (plain file names, unique over all families), recipes (known), sizes (present
// and positive where the recipe draws) and "after" references.
void validateManifest(const Manifest& manifest, std::vector<std::string>& errors);

}  // namespace assetgen

#pragma once
// The fonts behind the face names the game and the image recipes use.

#include <string>
#include <vector>

namespace assetgen {

class Context;

struct FaceSource {
    std::string face;                  // the name the game uses ("Carter One")
    std::string family;                // the free font that stands in ("Carter One")
    std::string package;               // npm package, "" for a system font
    std::vector<std::string> sources;  // files: npm-relative .woff, or absolute system paths
    std::vector<std::string> outputs;  // plain file names in the assets folder, one per source
    std::string licence;               // npm-relative licence file, or absolute path
};

const std::vector<FaceSource>& displayFaces();

// System fallback fonts per script, in lookup order: {file name in the assets, source path}.
const std::vector<std::pair<std::string, std::string>>& fallbackFonts();

// Decodes a WOFF (version 1) font into the plain sfnt (TrueType/OpenType) bytes.
std::string decodeWoff(const std::string& woff);

// The bytes of a font source: a .woff is decoded, anything else is read as is.
std::string loadFontSource(Context& ctx, const std::string& source);

// A TrueType file for the face, usable by FreeType (decoded once into the work folder).
// Accepts the game's face names, the stand-in families and the system Noto names.
std::string resolveFontFace(Context& ctx, const std::string& face);

}  // namespace assetgen

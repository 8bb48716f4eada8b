// Font recipes: the TrueType files behind the game's face names, the fallback fonts (cut down
// to the characters the game can show) and the font table that maps one to the other.
//
//   {"name": "Carter One.ttf", "recipe": "font_face", "params": {"face": "Carter One"}}
//   {"name": "NotoSans-Regular.ttf", "recipe": "font_file"}
//   {"name": "fonttable.json", "recipe": "fonttable"}

#include "Cache.h"
#include "Context.h"
#include "Generator.h"
#include "fonts/FontSources.h"
#include "fonts/FontSubset.h"
#include "fonts/GameText.h"

#include <stdexcept>

namespace assetgen {

namespace {

const FaceSource& faceNamed(const std::string& face) {
    for (const auto& f : displayFaces()) {
        if (f.face == face) return f;
    }
    throw std::runtime_error("no font stands in for the face \"" + face + "\"");
}

std::string systemSource(const std::string& name) {
    for (const auto& [file, source] : fallbackFonts()) {
        if (file == name) return source;
    }
    throw std::runtime_error("\"" + name + "\" is not one of the fallback fonts");
}

}  // namespace

ASSETGEN_FILE_RECIPE(font_face) {
    FileRecipe r;
    r.codeDir = "fonts";
    r.inputs = [](const AssetSpec& spec, Context& ctx) {
        std::vector<std::string> files;
        for (const auto& s : faceNamed(spec.params.value("face", std::string())).sources) {
            files.push_back(ctx.npmPath(s));
        }
        return files;
    };
    r.run = [](const AssetSpec& spec, Context& ctx) {
        const FaceSource& f = faceNamed(spec.params.value("face", std::string()));
        if (f.outputs.front() != spec.name) {
            throw std::runtime_error("the face's file is named \"" + f.outputs.front() + "\"");
        }
        std::vector<OutputFile> out;
        for (std::size_t i = 0; i < f.sources.size(); ++i) {
            out.push_back({f.outputs[i], loadFontSource(ctx, f.sources[i])});
        }
        return out;
    };
    return r;
}

ASSETGEN_FILE_RECIPE(font_file) {
    FileRecipe r;
    r.codeDir = "fonts";
    r.cost = 2;
    r.inputs = [](const AssetSpec& spec, Context&) { return std::vector<std::string>{systemSource(spec.name)}; };
    // A new character anywhere in the game's texts makes the fonts again.
    r.toolStamp = [](Context& ctx) { return subsetToolStamp(ctx) + characterStamp(ctx); };
    r.run = [](const AssetSpec& spec, Context& ctx) {
        return std::vector<OutputFile>{{spec.name, subsetFont(ctx, systemSource(spec.name), gameCharacters(ctx))}};
    };
    return r;
}

ASSETGEN_FILE_RECIPE(fonttable) {
    FileRecipe r;
    r.codeDir = "fonts";
    r.run = [](const AssetSpec& spec, Context&) {
        // Each face lists its own files first; the fallbacks cover the scripts it lacks.
        nlohmann::json faces = nlohmann::json::object();
        for (const auto& f : displayFaces()) faces[f.face] = f.outputs;
        nlohmann::json fallbacks = nlohmann::json::array();
        for (const auto& [file, source] : fallbackFonts()) fallbacks.push_back(file);
        nlohmann::json table = {{"faces", faces}, {"fallbacks", fallbacks}};
        return std::vector<OutputFile>{{spec.name, table.dump(2) + "\n"}};
    };
    return r;
}

}  // namespace assetgen

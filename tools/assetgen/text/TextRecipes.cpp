// Text recipes: the string table and the licence and credit texts shipped with the assets.
//
//   {"name": "MultiLanguage.plist", "recipe": "string_table",
//    "params": {"source": "assets/strings/MultiLanguage.json"}}
//   {"name": "LICENSE-Carter-One.txt", "recipe": "licence_copy",
//    "params": {"source": "@fontsource/carter-one/LICENSE", "header": ["..."]}}
//   {"name": "LICENSE-Fluent-Emoji.txt", "recipe": "licence_mit",
//    "params": {"work": "Fluent Emoji", "copyright": "Copyright (c) Microsoft Corporation."}}
//   {"name": "CREDITS.txt", "recipe": "text_note", "params": {"lines": ["..."]}}

#include "Cache.h"
#include "Context.h"
#include "Generator.h"
#include "Plist.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Resolves the "source" parameter to a path, or throws. Both the inputs and the run lambdas of the
// copying recipes call it, so the path they declare is the path they read.
std::string sourcePath(const AssetSpec& spec, Context& ctx) {
    const std::string source = spec.params.value("source", std::string());
    if (source.empty()) throw std::runtime_error("no \"source\" named");
    // This matches two dots anywhere, so a plain name such as "assets/a..b.json" is refused as
    // well.
    if (source.find("..") != std::string::npos) throw std::runtime_error("the source leaves its folder");
    // Searching back from position 0 tests only the start of the string: "assets/x.json" matches,
    // "my/assets/x.json" does not.
    if (source.rfind("assets/", 0) == 0) return ctx.sourceDir() + "/" + source;
    // front() needs a non-empty string, which the first check guarantees. Only scoped package
    // names start with '@', so "pkg/LICENSE" falls through to the throw.
    if (source.front() == '@') return ctx.npmPath(source);
    throw std::runtime_error("the source must be in assets/ or an npm package");
}

// Ends each entry with a newline, the last included: ["a", "b"] gives "a\nb\n". An empty array
// gives an empty string, which the licence recipes test for. An entry that is not a string makes
// get throw.
std::string joinLines(const nlohmann::json& lines) {
    std::string out;
    for (const auto& l : lines) out += l.get<std::string>() + "\n";
    return out;
}

const char* kMit =
    "Permission is hereby granted, free of charge, to any person obtaining a copy\n"
    "of this software and associated documentation files (the \"Software\"), to deal\n"
    "in the Software without restriction, including without limitation the rights\n"
    "to use, copy, modify, merge, publish, distribute, sublicense, and/or sell\n"
    "copies of the Software, and to permit persons to whom the Software is\n"
    "furnished to do so, subject to the following conditions:\n"
    "\n"
    "The above copyright notice and this permission notice shall be included in all\n"
    "copies or substantial portions of the Software.\n"
    "\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR\n"
    "IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,\n"
    "FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE\n"
    "AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER\n"
    "LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,\n"
    "OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE\n"
    "SOFTWARE.\n";

}  // namespace

ASSETGEN_FILE_RECIPE(string_table) {
    FileRecipe r;
    r.codeDir = "text";
    r.inputs = [](const AssetSpec& spec, Context& ctx) {
        return std::vector<std::string>{sourcePath(spec, ctx)};
    };
    r.run = [](const AssetSpec& spec, Context& ctx) {
        std::ifstream in(sourcePath(spec, ctx));
        if (!in) throw std::runtime_error("cannot read the string table source");
        const nlohmann::json table = nlohmann::json::parse(in);
        // Only the number of languages is used here; it fixes the length every phrase's array must
        // have. at() throws if the key is missing.
        const std::size_t languages = table.at("languages").size();
        // A dictionary of English phrases, each an array with one text per language.
        std::string x = kPlistHead;
        // nlohmann::json keeps object keys sorted, so the phrases come out in key order whatever
        // their order in the source.
        for (const auto& [key, texts] : table.at("strings").items()) {
            // The array test matters because size() of a JSON string is 1: with a single language,
            // a bare string would pass the count alone.
            if (!texts.is_array() || texts.size() != languages) {
                throw std::runtime_error("\"" + key + "\" needs " + std::to_string(languages) +
                                         " texts");
            }
            // Keys are escaped like the texts, since a phrase may hold '&' or '<', which would
            // break the XML.
            x += "\t<key>" + xmlEscape(key) + "</key>\n\t<array>\n";
            for (const auto& t : texts) {
                const std::string s = t.get<std::string>();
                if (s.empty()) throw std::runtime_error("\"" + key + "\" has an empty text");
                x += "\t\t<string>" + xmlEscape(s) + "</string>\n";
            }
            x += "\t</array>\n";
        }
        x += kPlistTail;
        // The file is handed over only after the whole loop, so one bad phrase means no output
        // from this recipe.
        return std::vector<OutputFile>{{spec.name, x}};
    };
    return r;
}

ASSETGEN_FILE_RECIPE(licence_copy) {
    FileRecipe r;
    r.codeDir = "text";
    r.inputs = [](const AssetSpec& spec, Context& ctx) {
        return std::vector<std::string>{sourcePath(spec, ctx)};
    };
    r.run = [](const AssetSpec& spec, Context& ctx) {
        std::string body = readFile(sourcePath(spec, ctx));
        // "from": start at the first line holding this text (to take a licence without the
        // copyright lines of another work).
        const std::string from = spec.params.value("from", std::string());
        if (!from.empty()) {
            const auto at = body.find(from);
            if (at == std::string::npos) throw std::runtime_error("the source has no \"" + from + "\"");
            // Backs up from the match to the start of its line. In "A\nB\nMIT text", "text" is
            // found at 8 and the newline before it at 3, so the body starts at 4 with "MIT text".
            // A match on the first line has no newline before it and keeps everything from 0.
            body = body.substr(body.rfind('\n', at) == std::string::npos ? 0 : body.rfind('\n', at) + 1);
        }
        std::string header = joinLines(spec.params.value("header", nlohmann::json::array()));
        // The blank line is added only after a real header, so without one the body starts the
        // file directly.
        if (!header.empty()) header += "\n";
        return std::vector<OutputFile>{{spec.name, header + body}};
    };
    return r;
}

ASSETGEN_FILE_RECIPE(licence_mit) {
    FileRecipe r;
    r.codeDir = "text";
    // No inputs are set, because the text is built from the spec and kMit alone and no source file
    // is read.
    r.run = [](const AssetSpec& spec, Context&) {
        std::string text = joinLines(spec.params.value("header", nlohmann::json::array()));
        if (!text.empty()) text += "\n";
        text += "MIT License\n\n" + spec.params.value("copyright", std::string()) + "\n\n" + kMit;
        return std::vector<OutputFile>{{spec.name, text}};
    };
    return r;
}

ASSETGEN_FILE_RECIPE(text_note) {
    FileRecipe r;
    r.codeDir = "text";
    r.run = [](const AssetSpec& spec, Context&) {
        // Without "lines" the default empty array gives an empty text rather than an error.
        return std::vector<OutputFile>{
            {spec.name, joinLines(spec.params.value("lines", nlohmann::json::array()))}};
    };
    return r;
}

}  // namespace assetgen

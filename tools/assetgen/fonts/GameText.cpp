/*
 * Gathers the set of characters that the game's sources contain. The files are listed, each is
 * scanned as JSON or as C++ by its extension, and the texts found are merged with a fixed set; the
 * stamp is that same set written as UTF-8.
 */
#include "fonts/GameText.h"
#include "fonts/TextScan.h"

#include "Cache.h"
#include "Context.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Spaces and the replacement character (drawn for broken UTF-8) besides printable ASCII.
constexpr char32_t kAlwaysDrawn[] = {U'\u00A0', U'\u3000', U'\uFFFD'};

}  // namespace

std::vector<std::string> gameTextFiles(Context& ctx) {
    std::vector<std::string> files;
    const fs::path root(ctx.sourceDir());
    auto collect = [&](const fs::path& dir, std::initializer_list<const char*> extensions) {
        // A missing folder stops the job, since carrying on would quietly produce fonts that lack
        // characters.
        if (!fs::is_directory(dir)) throw std::runtime_error("no folder " + dir.string() + " to read the game's texts from");
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
                files.push_back(entry.path().string());
        }
    };
    collect(root / "assets" / "strings", {".json"});
    collect(root / "Classes", {".cpp", ".h"});
    // Directory iteration has no fixed order; sorting makes the list repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::set<char32_t> gameCharacters(Context& ctx) {
    std::set<char32_t> chars;
    for (char32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
    chars.insert(std::begin(kAlwaysDrawn), std::end(kAlwaysDrawn));
    // Control characters such as newlines and tabs are left out.
    auto add = [&chars](const std::u32string& text) {
        for (char32_t c : text)
            if (c >= 0x20) chars.insert(c);
    };
    for (const std::string& file : gameTextFiles(ctx)) {
        const std::string text = readFile(file);
        // The string table: its keys and every language's text; the code: its string literals.
        const bool table = fs::path(file).extension() == ".json";
        for (const std::u32string& t : table ? jsonStrings(text) : stringLiterals(text)) add(t);
    }
    return chars;
}

// The set is ordered, so a new text changes the stamp only if it brings a new character.
std::string characterStamp(Context& ctx) {
    std::string stamp;
    for (char32_t c : gameCharacters(ctx)) appendUtf8(stamp, c);
    return stamp;
}

}  // namespace assetgen

#pragma once
// Which font files serve a font name. The table is the assets file "fonttable.json":
//   {"faces": {"Carter One": ["CarterOne-Regular.woff2", ...], ...},
//    "fallbacks": ["NotoSans-Regular.ttf", "NotoSansArabic-Regular.ttf", ...]}
// File names resolve through the file utilities (absolute paths are kept). A font name that is
// itself a font file name (.ttf, .otf, .ttc, .woff, .woff2) is used directly; unknown names get
// the fallbacks alone. A character is drawn with the first font of [faces..., fallbacks...] that
// has it. "file.ttc#2" picks a face of a collection.

#include <string>
#include <vector>

namespace engine {

class FontTable {
public:
    static FontTable& instance();

    // Full paths of the fonts for a name, primary first, fallbacks after, without repeats and
    // only files that exist.
    std::vector<std::string> chainFor(const std::string& fontName);

    // Replaces the table with this JSON text (the assets file is not read while it is set).
    bool setTableJson(const std::string& json);
    // Reads the assets file again on next use.
    void reload();

    static bool isFontFileName(const std::string& name);

private:
    FontTable() = default;
    void ensureLoaded();
    bool parse(const std::string& json, const std::string& nameForLog);

    bool loaded_ = false;
    bool fixed_ = false;
    std::string loadedRoot_;
    std::vector<std::pair<std::string, std::vector<std::string>>> faces_;
    std::vector<std::string> fallbacks_;
    std::vector<std::string> reported_;  // missing files already logged
};

}  // namespace engine

// Every asset the game names is generated: the names of the game's design (a checked-in list)
// and every file name written in the game's sources.

#include "AssetsSupport.h"

#include <regex>
#include <set>

namespace {

using namespace assetstest;

// A printf pattern ("char%d_lips_%d.png", "Iphone_%s.png") as a regular expression.
std::regex patternRegex(const std::string& pattern) {
    // Walks the pattern once, turning conversions into character classes and copying the rest as
    // literal text, so "Iphone_%s.png" becomes "Iphone_.+\.png".
    std::string re;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            // j skips digits and dots after the percent sign to reach the conversion letter: for
            // "%02d" it passes "0" and "2" and stops at "d".
            std::size_t j = i + 1;
            while (j < pattern.size() && (std::isdigit(static_cast<unsigned char>(pattern[j])) || pattern[j] == '.')) ++j;
            if (j < pattern.size() && (pattern[j] == 'd' || pattern[j] == 'i' || pattern[j] == 'u')) {
                re += "[0-9]+";
                // Leaves i on the conversion letter; the loop's own ++i then steps past it.
                i = j;
                continue;
            }
            if (j < pattern.size() && pattern[j] == 's') {
                // At least one character must stand for %s, so an empty insertion does not match.
                re += ".+";
                i = j;
                continue;
            }
        }
        // Characters with a meaning in a regular expression are escaped. Without this the dot
        // before "png" would match anything and the parentheses of "Stickers (%d).png" would
        // become a group.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += '\\';
        re += c;
    }
    return std::regex(re);
}

// The pattern is the printf format itself and gets one int, so it may hold only a single integer
// conversion. A result longer than 511 characters is cut to fit the buffer.
std::string expand(const std::string& pattern, int n) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    return buf;
}

struct Named {
    std::vector<std::string> files;     // every file that must exist
    std::vector<std::string> patterns;  // at least one file each
};

// Reads the tab-separated design list. Three columns are a pattern with its first and last number,
// and otherwise the first column is a pattern or a plain name. A file that can't be opened yields
// empty lists, not an error.
Named namedAssets() {
    Named named;
    std::ifstream in(sourceDir() / "tests/assets/named_assets.txt");
    std::string line;
    while (std::getline(in, line)) {
        // Skipping empty lines also guarantees at least one column below, so cols[0] exists.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t')) cols.push_back(col);
        if (cols.size() == 3) {
            // Both ends are included: the columns "Button_%d.png", 1 and 3 give Button_1.png,
            // Button_2.png and Button_3.png. A bound that is not a number makes stoi throw, which
            // fails the test.
            for (int n = std::stoi(cols[1]); n <= std::stoi(cols[2]); ++n) {
                named.files.push_back(expand(cols[0], n));
            }
        } else if (cols[0].find('%') != std::string::npos) {
            // No range is given here, so the numbers are unknown and one matching file is enough.
            named.patterns.push_back(cols[0]);
        } else {
            named.files.push_back(cols[0]);
        }
    }
    return named;
}

std::set<std::string> generatedSet() {
    const auto v = generatedFiles(assetsDir());
    return std::set<std::string>(v.begin(), v.end());
}

// Holds only the entries' own names. Extra outputs, such as the page of a bitmap font, are found
// in generatedSet instead.
std::set<std::string> manifestNames() {
    std::set<std::string> names;
    for (const auto& e : manifest()) names.insert(e.name);
    return names;
}

// The expression is compiled once and must match the whole file name, not a part of it.
bool anyMatches(const std::set<std::string>& files, const std::string& pattern) {
    const std::regex re = patternRegex(pattern);
    for (const auto& f : files) {
        if (std::regex_match(f, re)) return true;
    }
    return false;
}

struct Literal {
    std::string text;
    bool fragment = false;  // joined onto a computed prefix ("..." + ".png", x + "_lips.png")
};

// String literals of the game's sources that end in an asset file extension.
std::vector<Literal> sourceLiterals() {
    // Group 1 is a plus sign just before the opening quote, group 2 the text without its quotes.
    // Backslash pairs are consumed together, so an escaped quote doesn't end the literal, and an
    // unescaped newline can't be crossed.
    static const std::regex literal(
        R"re((\+\s*)?"((?:[^"\\\n]|\\.)*\.(?:png|jpg|mp3|m4a|wav|plist|fnt|ttf))")re");
    std::map<std::string, bool> found;  // text -> only ever seen as a fragment
    const fs::path classes = sourceDir() / "Classes";
    // The directory iterator throws on a folder that is not there, so this is tested first.
    if (!fs::exists(classes)) return {};
    for (const auto& f : fs::recursive_directory_iterator(classes)) {
        const auto ext = f.path().extension();
        if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = readFile(f.path());
        // The raw text is searched, so a name inside a comment counts as well, and escapes stay as
        // they are written.
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            const std::string name = (*it)[2].str();
            const bool fragment = (*it)[1].matched;
            auto [at, fresh] = found.emplace(name, fragment);
            // One use without a plus in front clears the mark for good: a name seen as x + "a.png"
            // and elsewhere as "a.png" is not a fragment.
            if (!fresh) at->second = at->second && fragment;
        }
    }
    std::vector<Literal> out;
    for (const auto& [text, fragment] : found) out.push_back({text, fragment});
    return out;
}

bool anyEndsWith(const std::set<std::string>& files, const std::string& suffix) {
    for (const auto& f : files) {
        // The file must be longer than the suffix, so a name never counts as the ending of itself.
        if (f.size() > suffix.size() && endsWith(f, suffix)) return true;
    }
    return false;
}

// Names the game writes rather than reads.
const std::set<std::string> kWrittenByTheGame = {"Image_Save.png"};

}  // namespace

TEST(AssetCoverage, EveryNamedAssetIsInTheManifestAndGenerated) {
    requireGenerated();
    const Named named = namedAssets();
    // Guards against a list that is missing or cut short, with which the loops below would pass
    // after checking little or nothing.
    ASSERT_GT(named.files.size(), 300u);
    const auto inManifest = manifestNames();
    const auto generated = generatedSet();
    for (const auto& f : named.files) {
        // The two checks differ: a file left in the folder without an entry fails the first, an
        // entry whose file was not made fails the second.
        EXPECT_TRUE(inManifest.count(f)) << "not in the manifest: \"" << f << "\"";
        EXPECT_TRUE(generated.count(f)) << "not generated: \"" << f << "\"";
    }
    for (const auto& p : named.patterns) {
        EXPECT_TRUE(anyMatches(generated, p)) << "no generated file matches \"" << p << "\"";
    }
}

TEST(AssetCoverage, EveryFileNamedInTheSourcesIsGenerated) {
    requireGenerated();
    const auto generated = generatedSet();
    // The numbered families of the design list, to expand patterns over their whole range.
    std::map<std::string, std::pair<int, int>> ranges;
    {
        // The list is read again because namedAssets expands the ranges and doesn't keep their
        // bounds.
        std::ifstream in(sourceDir() / "tests/assets/named_assets.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::stringstream ss(line);
            std::string p, a, b;
            // A line with fewer than three columns fails one of these reads and is passed over, so
            // only numbered families enter the map.
            if (std::getline(ss, p, '\t') && std::getline(ss, a, '\t') && std::getline(ss, b, '\t')) {
                ranges[p] = {std::stoi(a), std::stoi(b)};
            }
        }
    }
    const Named named = namedAssets();
    const std::set<std::string> wholeNames(named.files.begin(), named.files.end());
    for (const auto& lit : sourceLiterals()) {
        const std::string& name = lit.text;
        // Literals with a slash are paths rather than plain asset names and are not looked up.
        if (kWrittenByTheGame.count(name) || name.find('/') != std::string::npos) continue;
        if (name.find('%') != std::string::npos) {
            auto range = ranges.find(name);
            if (range != ranges.end()) {
                // The pattern in the source must be spelled exactly as in the list to get this
                // strict check of each number; otherwise one match is enough.
                for (int n = range->second.first; n <= range->second.second; ++n) {
                    EXPECT_TRUE(generated.count(expand(name, n))) << "not generated: " << expand(name, n);
                }
            } else {
                EXPECT_TRUE(anyMatches(generated, name)) << "no generated file matches \"" << name << "\"";
            }
            continue;
        }
        if (generated.count(name)) continue;
        // front() needs a non-empty string, which the search in sourceLiterals ensures by
        // requiring a dot and an extension.
        if (name.front() == '.' || name.front() == '_') continue;  // an extension or a bare suffix
        // A name the design lists must exist as it is; anything else may be the end of a name
        // whose start the code computes (a character's prefix, a frame number).
        const bool suffixOk = !wholeNames.count(name) &&
                              (anyEndsWith(generated, "_" + name) || (lit.fragment && anyEndsWith(generated, name)));
        // For example "lips.png" passes when char1_lips.png is generated, because that file ends
        // in "_lips.png". An ending without the underscore is accepted only for a literal that
        // always follows a plus sign.
        EXPECT_TRUE(suffixOk) << "the sources name \"" << name << "\", not generated";
    }
}

TEST(AssetCoverage, PatternsMatchTheirOwnExpansionsOnly) {
    // The pattern matcher itself: numbers for %d, any text for %s, everything else literal.
    EXPECT_TRUE(std::regex_match("char1_lips_17.png", patternRegex("char%d_lips_%d.png")));
    EXPECT_FALSE(std::regex_match("char1_lips_x.png", patternRegex("char%d_lips_%d.png")));
    // Shows that parentheses are literal: as a regex group they would accept "Stickers 12.png",
    // which the next line refuses.
    EXPECT_TRUE(std::regex_match("Stickers (12).png", patternRegex("Stickers (%d).png")));
    EXPECT_FALSE(std::regex_match("Stickers 12.png", patternRegex("Stickers (%d).png")));
    EXPECT_TRUE(std::regex_match("Iphone_left.png", patternRegex("Iphone_%s.png")));
    EXPECT_FALSE(std::regex_match("IphoneXleft.png", patternRegex("Iphone_%s.png")));
    EXPECT_EQ(expand("Button_%d.png", 3), "Button_3.png");
}

TEST(AssetCoverage, TheFontTableMapsEveryFaceToGeneratedFiles) {
    requireGenerated();
    const auto table = nlohmann::json::parse(readFile(assetsDir() / "fonttable.json"));
    for (const char* face : {"Arial Black", "CHEESEBU", "Carter One", "Cars", "Brady Bunch Remastered"}) {
        // The table is const, and reading an absent key of a const json object is undefined, so
        // contains must be asserted before the lookups that follow.
        ASSERT_TRUE(table["faces"].contains(face)) << face;
        ASSERT_FALSE(table["faces"][face].empty()) << face;
        for (const auto& file : table["faces"][face]) {
            EXPECT_TRUE(fs::exists(assetsDir() / file.get<std::string>())) << file;
        }
    }
    // Four fallbacks and at least one file of the face itself make five, the shortest chain that
    // EveryFaceDrawsEveryLanguage accepts.
    ASSERT_GE(table["fallbacks"].size(), 4u);
    for (const auto& file : table["fallbacks"]) {
        EXPECT_TRUE(fs::exists(assetsDir() / file.get<std::string>())) << file;
    }
}

// The fallback fonts hold the characters the game can show, found in its own texts: every text of
// the string table and every string literal of the game's code draws in every face and language,
// and a character no text uses is left out.

#include "AssetsSupport.h"

#include <set>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Ref.h"
#include "engine/services/FileUtils.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontTable.h"
#include "engine/text/LabelTTF.h"
#include "fonts/TextScan.h"

namespace {

using namespace assetstest;

TEST(TextScan, StringLiteralsAreReadAsTheCompilerReadsThem) {
    // Each case pairs a piece of source with the literals expected from it; what names the case in
    // a failure message.
    struct Case {
        const char* what;
        std::string source;
        std::vector<std::u32string> literals;
    } cases[] = {
        {"plain and adjacent", R"(f("ab", "c");)", {U"ab", U"c"}},
        {"escapes", R"(x = "a\n\"b\\\t";)", {U"a\n\"b\\\t"}},
        {"UTF-8 and universal names", "s = \"\xC3\xA9\xE6\xBC\xA2\"; t = \"\\u00e9\\U0001F600\";", {U"é漢", U"é\U0001F600"}},
        {"prefixes", R"(u8"x" L"y")", {U"x", U"y"}},
        {"raw strings", "R\"(a\"b)\" R\"xy(q)\"z)xy\"", {U"a\"b", U"q)\"z"}},
        {"comments and characters", "// \"no\"\n/* \"no\" */ c = '\"'; d = '\\''; \"yes\"", {U"yes"}},
    };
    // Vectors are compared, so order and repeats count. In the delimited raw string only )xy"
    // closes the text, so the earlier )" belongs to it, and the quote in a character constant must
    // not open a string.
    for (const Case& c : cases) EXPECT_EQ(assetgen::stringLiterals(c.source), c.literals) << c.what;
}

TEST(TextScan, JsonStringsAreKeysAndValuesAndBadUtf8IsReplaced) {
    const auto texts = assetgen::jsonStrings(R"({"k": ["a", {"n": "b"}], "m": 3})");
    // A set is used because the order of the strings doesn't matter here. The number 3 contributes
    // nothing, but its key "m" does.
    const std::set<std::u32string> got(texts.begin(), texts.end());
    EXPECT_EQ(got, (std::set<std::u32string>{U"k", U"a", U"n", U"b", U"m"}));
    // C3 opens a two-byte sequence that the end of the text cuts off, so it decodes to the
    // replacement character.
    EXPECT_EQ(assetgen::decodeUtf8("a\xC3"), std::u32string(U"a\uFFFD"));
}

class SubsetFonts : public ::testing::Test {
protected:
    void SetUp() override {
        requireGenerated();
        // The root is set before the reload, so that the font table is read again with the
        // generated assets in place.
        engine::FileUtils::instance().setAssetsRoot(assetsDir().string());
        engine::FontTable::instance().reload();
    }
    void TearDown() override {
        // Pending autoreleased objects, such as labels, go first, before the font faces they may
        // draw with are purged.
        engine::AutoreleasePool::instance().drain();
        engine::FontFace::purgeAll();
    }
    // Every text the game can show: the string table's and the literals of its code.
    static std::vector<std::u32string> gameTexts() {
        std::vector<std::u32string> texts;
        for (const auto& entry : fs::recursive_directory_iterator(sourceDir())) {
            const fs::path& p = entry.path();
            const std::string rel = fs::relative(p, sourceDir()).string();
            // rfind with position 0 can match only at the start, so this is a prefix test on the
            // path relative to the source root.
            const bool table = rel.rfind("assets/strings/", 0) == 0 && p.extension() == ".json";
            const bool code = rel.rfind("Classes/", 0) == 0 && (p.extension() == ".cpp" || p.extension() == ".h");
            if (!entry.is_regular_file() || !(table || code)) continue;
            const std::string text = readFile(p);
            for (auto& t : table ? assetgen::jsonStrings(text) : assetgen::stringLiterals(text)) texts.push_back(t);
        }
        return texts;
    }
};

TEST_F(SubsetFonts, EveryTextOfTheGameDrawsInEveryFaceWithNoMissingGlyph) {
    const std::vector<std::u32string> texts = gameTexts();
    // Without any text the loops below would check nothing and pass.
    ASSERT_FALSE(texts.empty());
    for (const char* face : {"Arial Black", "CHEESEBU", "Carter One", "Cars", "Brady Bunch Remastered"}) {
        std::vector<engine::FontFace*> chain;
        for (const auto& path : engine::FontTable::instance().chainFor(face)) chain.push_back(engine::FontFace::get(path));
        for (const std::u32string& text : texts) {
            std::string utf8;
            bool plain = true;
            for (char32_t c : text) {
                // Control characters such as a line break need no glyph; they are left out of the
                // string to be drawn too.
                if (c < 0x20) continue;
                // Stays true only while all characters are ASCII.
                plain = plain && c < 0x80;
                bool has = c == U' ';
                // One font of the chain that has the character is enough, and a font that failed
                // to load is passed over.
                for (engine::FontFace* f : chain) has = has || (f && f->hasGlyph(c));
                EXPECT_TRUE(has) << face << " lacks U+" << std::hex << unsigned(c);
                assetgen::appendUtf8(utf8, c);
            }
            // ASCII texts are done after the glyph lookup; only the others go on to be laid out,
            // where joining and reordering may call for further glyphs.
            if (plain || utf8.empty()) continue;
            // Shaped as the game shapes it: joined, reordered and with every glyph there.
            auto* label = engine::LabelTTF::create(utf8, face, 30);
            ASSERT_NE(label, nullptr) << face;
            EXPECT_EQ(label->getLayout().missingGlyphs, 0u) << face << ": " << utf8;
            EXPECT_GT(label->getContentSize().width, 0.0f) << face << ": " << utf8;
        }
    }
}

TEST_F(SubsetFonts, ACharacterNoTextUsesIsLeftOut) {
    // The spaces and the replacement character the text engine draws are kept too.
    std::set<char32_t> used = {U'\u00A0', U'\u3000', U'\uFFFD'};
    // Adds the single characters of each text, not the text as a whole.
    for (const std::u32string& t : gameTexts()) used.insert(t.begin(), t.end());
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    // Each pair is a generated subset and the installed system font it is compared with, so the
    // test needs both system fonts at these paths.
    const std::pair<const char*, const char*> fonts[] = {
        {"NotoSans-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
        {"NotoSansCJK-Regular.otf", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
    };
    for (const auto& [generated, source] : fonts) {
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(lib, source, 0, &face), 0) << source;
        // The first character of the source font that no text of the game uses.
        FT_UInt index = 0;
        char32_t unused = 0;
        // FreeType sets index to 0 when the character map is exhausted, which ends the loop. ASCII
        // is passed over, so the character picked is above U+007F and in no text.
        for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index))
            if (c > 0x7F && !used.count(char32_t(c))) {
                unused = char32_t(c);
                break;
            }
        // Released before the assertion, because a failing ASSERT returns from the test at once.
        FT_Done_Face(face);
        // Zero means the search found no unused character, so there would be nothing to look for
        // in the subset.
        ASSERT_NE(unused, 0u) << source;
        engine::FontFace* subset = engine::FontFace::get((assetsDir() / generated).string());
        ASSERT_NE(subset, nullptr) << generated;
        EXPECT_FALSE(subset->hasGlyph(unused)) << generated << " keeps U+" << std::hex << unsigned(unused);
        // A subset that dropped characters must also be smaller on disk than its source.
        EXPECT_LT(fs::file_size(assetsDir() / generated), fs::file_size(source)) << generated;
    }
    FT_Done_FreeType(lib);
}

}  // namespace

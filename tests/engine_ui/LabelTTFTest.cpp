// TTF labels: fallback fonts for every language, shaping, bidi, lines, wrapping and sizes.

#include <functional>

#include "FontTestSupport.h"
#include "engine/base/Trace.h"
#include "engine/text/LabelTTF.h"

using namespace engine;

namespace {

class LabelTTFTest : public uitest::FontTest {};

struct Sample {
    const char* language;
    const char* text;
};
// Shared by the missing-glyph and content-size tests. Together the texts need Latin, Cyrillic,
// Arabic, Devanagari, Hangul, kana and Han characters, more than Noto Sans alone holds.
const Sample kSamples[] = {
    {"Chinese", "选择你的贴纸"},        {"French", "Choisis tes autocollants, l'élève !"},
    {"German", "Wähle deine Aufkleber – Größe"}, {"Spanish", "¡Elige tus pegatinas, señor!"},
    {"Russian", "Выбери свои наклейки"}, {"Korean", "스티커를 골라 보세요"},
    {"Japanese", "ステッカーをえらんでね、漢字"}, {"Dutch", "Kies je stickers, ĳverig"},
    {"Arabic", "اختر ملصقاتك"},          {"Hindi", "अपने स्टिकर चुनें"},
    {"English", "Choose Your Stickers"},
};

// The bounding box of drawn pixels in a coverage bitmap: {minX, minY, maxX, maxY}, or empty.
std::vector<int> inkBox(const LabelTTF* label) {
    int w = label->pixelsWide(), h = label->pixelsHigh();
    // The box starts inside out, so the first inked pixel sets all four edges, and maxX stays at
    // -1 when the bitmap is blank.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (label->coverage()[size_t(y) * size_t(w) + size_t(x)] > 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return {minX, minY, maxX, maxY};
}

TEST_F(LabelTTFTest, EveryLanguageRendersWithoutMissingGlyphs) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.language);
        LabelTTF* label = LabelTTF::create(s.text, "Body", 24);
        ASSERT_NE(label, nullptr);
        const TextLayout& layout = label->getLayout();
        EXPECT_EQ(layout.missingGlyphs, 0u);
        ASSERT_EQ(layout.lines.size(), 1u);
        // Glyph 0 is the missing-character glyph in TrueType and OpenType fonts, so this checks
        // each glyph as well as the layout's own count.
        for (const PlacedGlyph& g : layout.lines[0].glyphs) EXPECT_NE(g.glyph, 0u) << "cluster " << g.cluster;
        EXPECT_FALSE(inkBox(label).empty());
    }
}

TEST_F(LabelTTFTest, ScriptsFallBackToTheirFonts) {
    struct Case {
        const char* text;
        const char* font;
    };
    for (Case c : {Case{"Hello", uitest::kNotoSans}, Case{"اختر", uitest::kNotoArabic},
                   Case{"अपने", uitest::kNotoDevanagari}, Case{"贴纸", uitest::kNotoCJK}}) {
        SCOPED_TRACE(c.text);
        LabelTTF* label = LabelTTF::create(c.text, "Body", 20);
        ASSERT_NE(label, nullptr);
        // Compared by file name, because Body uses the copy of Noto Sans in the scratch folder and
        // not the system path.
        for (const PlacedGlyph& g : label->getLayout().lines.at(0).glyphs)
            EXPECT_EQ(g.face->path().find(std::filesystem::path(c.font).filename().string()) != std::string::npos, true)
                << g.face->path();
    }
}

TEST_F(LabelTTFTest, ArabicIsShapedAndRightToLeft) {
    // "مرحبا": joined letters take contextual forms, not their nominal glyphs.
    const std::string text = "مرحبا";
    LabelTTF* label = LabelTTF::create(text, "Body", 30);
    ASSERT_NE(label, nullptr);
    const LayoutLine& line = label->getLayout().lines.at(0);
    EXPECT_TRUE(line.rightToLeft);
    ASSERT_GE(line.glyphs.size(), 4u);
    FontFace* arabic = FontFace::get(uitest::kNotoArabic);
    ASSERT_NE(arabic, nullptr);
    // Clusters index code points and not UTF-8 bytes, so the text is decoded before characters are
    // looked up.
    std::u32string chars = decodeUtf8(text);
    int contextual = 0;
    // Counts the glyphs that differ from what the font's character map gives for the letter alone;
    // without shaping the count would be 0.
    for (const PlacedGlyph& g : line.glyphs)
        if (g.glyph != arabic->glyphIndex(chars.at(g.cluster))) ++contextual;
    EXPECT_GE(contextual, 3);
    // Visual order left to right runs from the last character to the first.
    for (size_t i = 1; i < line.glyphs.size(); ++i) {
        EXPECT_LT(line.glyphs[i - 1].x, line.glyphs[i].x);
        EXPECT_GE(line.glyphs[i - 1].cluster, line.glyphs[i].cluster);
    }
    // The left-most glyph belongs to the last letter, index 4 of five, and the right-most to index
    // 0.
    EXPECT_EQ(line.glyphs.front().cluster, chars.size() - 1);
    EXPECT_EQ(line.glyphs.back().cluster, 0u);
}

TEST_F(LabelTTFTest, NumbersInArabicTextKeepTheirOrder) {
    LabelTTF* label = LabelTTF::create("النتيجة 120", "Body", 20);
    ASSERT_NE(label, nullptr);
    const LayoutLine& line = label->getLayout().lines.at(0);
    EXPECT_TRUE(line.rightToLeft);
    // The digits come first on the left (the end of an RTL line), reading 1, 2, 0.
    std::u32string chars = decodeUtf8("النتيجة 120");
    // Collects the digits in drawing order; a plain reversal of the line would give 021.
    std::u32string visualDigits;
    for (const PlacedGlyph& g : line.glyphs)
        if (chars[g.cluster] >= U'0' && chars[g.cluster] <= U'9') visualDigits += chars[g.cluster];
    EXPECT_EQ(visualDigits, U"120");
    EXPECT_TRUE(chars[line.glyphs.front().cluster] == U'1');
}

TEST_F(LabelTTFTest, LineBreaksGiveLines) {
    struct Case {
        const char* text;
        size_t lines;
    };
    // Set by the one-line case, which must therefore stay first: the later cases measure their
    // height against it.
    float single = 0;
    for (Case c : {Case{"one", 1}, Case{"one\ntwo", 2}, Case{"one\ntwo\nthree", 3}, Case{"one\n\nthree", 3},
                   Case{"trailing\n", 2}}) {
        SCOPED_TRACE(c.text);
        LabelTTF* label = LabelTTF::create(c.text, "Body", 20);
        ASSERT_NE(label, nullptr);
        // An empty line counts, and a final line break opens one more line, so the text that ends
        // in a break has 2.
        EXPECT_EQ(label->getLayout().lines.size(), c.lines);
        if (c.lines == 1) single = label->getContentSize().height;
        // Allows one point of error a line, so three lines may be off by 3 from three times the
        // single height.
        EXPECT_NEAR(label->getContentSize().height, single * float(c.lines), float(c.lines));
    }
}

TEST_F(LabelTTFTest, TheContentSizeMatchesThePixelsDrawn) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.language);
        // The text is drawn twice, one line under the other, so the vertical ink checks below also
        // fail if a line is lost.
        LabelTTF* label = LabelTTF::create(std::string(s.text) + "\n" + s.text, "Body", 22);
        ASSERT_NE(label, nullptr);
        float scale = label->renderScale();
        EXPECT_EQ(scale, 2.0f);  // a 640 x 960 frame: two pixels a point
        EXPECT_NEAR(label->getContentSize().width * scale, float(label->pixelsWide()), 0.01f);
        EXPECT_NEAR(label->getContentSize().height * scale, float(label->pixelsHigh()), 0.01f);
        std::vector<int> box = inkBox(label);
        ASSERT_EQ(box.size(), 4u);
        // The ink spans the width (within a few pixels of side bearing) and fits inside.
        EXPECT_LE(box[0], 6);
        EXPECT_GE(box[2], label->pixelsWide() - 7);
        EXPECT_LE(box[1], label->pixelsHigh() / 4);
        EXPECT_GE(box[3], label->pixelsHigh() * 3 / 4);
    }
}

TEST_F(LabelTTFTest, DimensionsWrapAtSpacesAndAlign) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    // A height of 0 sets no limit, so the label grows by as many lines as the wrap needs; the
    // width stays 120 even when lines are shorter.
    LabelTTF* label = LabelTTF::create(text, "Body", 20, Size(120, 0), TextHAlignment::Left);
    ASSERT_NE(label, nullptr);
    const TextLayout& layout = label->getLayout();
    ASSERT_GT(layout.lines.size(), 2u);
    EXPECT_EQ(label->getContentSize().width, 120);
    std::u32string chars = decodeUtf8(text);
    for (const LayoutLine& line : layout.lines) {
        // Line widths are in pixels and the limit in points: at two pixels a point the bound is
        // 240.
        EXPECT_LE(line.width, 120 * label->renderScale());
        // Every line starts a word and ends at a space or the end of the text.
        EXPECT_TRUE(line.firstChar == 0 || chars[line.firstChar - 1] == U' ');
        // endChar is one past the line's last character. The line may end at the end of the text,
        // before a character that is not a space, or just after a space.
        EXPECT_TRUE(line.endChar == chars.size() || chars[line.endChar] != U' ' || chars[line.endChar - 1] == U' ');
        EXPECT_NE(chars[line.firstChar], U' ');
    }
    // Right alignment moves the ink to the right edge.
    LabelTTF* right = LabelTTF::create("hi", "Body", 20, Size(120, 40), TextHAlignment::Right, TextVAlignment::Bottom);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getContentSize(), Size(120, 40));
    std::vector<int> box = inkBox(right);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_GE(box[2], right->pixelsWide() - 6);
    EXPECT_GT(box[0], right->pixelsWide() / 2);
    EXPECT_GT(box[1], right->pixelsHigh() / 3);  // bottom aligned
}

TEST_F(LabelTTFTest, CJKWrapsBetweenCharacters) {
    // The text has no spaces. A Han character is about one em wide, so at 20 points each 3 fit
    // into 70 (60, while 4 need 80), and 12 characters make about four lines.
    LabelTTF* label = LabelTTF::create("选择你的贴纸选择你的贴纸", "Body", 20, Size(70, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getLayout().lines.size(), 2u);
    EXPECT_EQ(label->getLayout().missingGlyphs, 0u);
}

TEST_F(LabelTTFTest, FontNamesResolveThroughTheTable) {
    // A font file name is used directly; an unknown name uses the fallbacks.
    for (const char* name : {"Body", "NotoSans-Regular.ttf", uitest::kNotoSans, "Some Unknown Face", "Broken"}) {
        SCOPED_TRACE(name);
        LabelTTF* label = LabelTTF::create("Score 42", name, 18);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLayout().missingGlyphs, 0u);
        // All five names end at the same face: by table entry, file name, full path, or the first
        // fallback for a name that is unknown or whose file is absent.
        EXPECT_NE(label->getLayout().lines.at(0).glyphs.at(0).face->path().find("NotoSans-Regular"), std::string::npos);
    }
}

// The index must be plain digits from 0 to 255; otherwise the whole path comes back as the file,
// with index 0. Splitting at the last hash lets a file name hold one itself.
TEST(FontFaceIndex, ACollectionFaceIsNamedByDigitsAfterTheLastHash) {
    const struct {
        const char* path;
        bool split;
        const char* file;
        long index;
    } cases[] = {
        {"NotoSansCJK-Regular.ttc#2", true, "NotoSansCJK-Regular.ttc", 2},
        {"/fonts/a#b.ttc#0", true, "/fonts/a#b.ttc", 0},
        {"x.ttc#255", true, "x.ttc", 255},
        {"x.ttc#256", false, "x.ttc#256", 0},
        {"x.ttc#", false, "x.ttc#", 0},
        {"x.ttc#-1", false, "x.ttc#-1", 0},
        {"x.ttc#+1", false, "x.ttc#+1", 0},
        {"x.ttc#1a", false, "x.ttc#1a", 0},
        {"plain.ttf", false, "plain.ttf", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string file;
        // Starts at a value no case expects, so the refused cases prove that 0 is written and not
        // left over.
        long index = -7;
        EXPECT_EQ(FontFace::splitFaceIndex(c.path, file, index), c.split);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(index, c.index);
    }
}

TEST_F(LabelTTFTest, NoUsableFontGivesNoLabel) {
    FontTable::instance().setTableJson(R"({"faces": {}, "fallbacks": ["nothing-here.ttf"]})");
    uitest::LogCapture logs;
    EXPECT_EQ(LabelTTF::create("text", "Whatever", 12), nullptr);
    // Asked twice on purpose: each failed label is logged with its font name, while the file's
    // absence is remembered and logged once.
    EXPECT_EQ(LabelTTF::create("text", "Whatever", 12), nullptr);
    EXPECT_EQ(logs.count("Whatever"), 2u);
    EXPECT_EQ(logs.count("nothing-here.ttf"), 1u);  // the missing file is reported once
    // A file that is not a font is skipped with a log line.
    uitest::writeFile(dir / "fake.ttf", "not a font at all");
    FontTable::instance().setTableJson(std::string(R"({"fallbacks": ["fake.ttf", ")") + uitest::kNotoSans + "\"]}");
    LabelTTF* label = LabelTTF::create("ok", "Whatever", 12);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(logs.count("fake.ttf"), 1u);
}

// The files named by "missing" trace events while `make` runs.
std::vector<std::string> missingWhile(const std::function<void()>& make) {
    // Capture is global, so older events are cleared before the run, and it is switched off and
    // emptied afterwards; the wanted names are copied out first.
    trace::setCapture(true);
    trace::clearCaptured();
    make();
    std::vector<std::string> files;
    for (const auto& ev : trace::captured())
        if (ev.value("ev", "") == "missing") files.push_back(ev.value("file", ""));
    trace::setCapture(false);
    trace::clearCaptured();
    return files;
}

TEST_F(LabelTTFTest, AMissingOrGarbledFontTableIsAMissingAsset) {
    struct Case {
        const char* name;
        const char* table;  // null: no table at all
    } cases[] = {{"absent", nullptr}, {"garbled", "{\"faces\": [oops"}, {"not an object", "[1, 2]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the table left by SetUp or by the previous case, so the first case really has
        // none.
        std::filesystem::remove(dir / "fonttable.json");
        if (c.table) uitest::writeFile(dir / "fonttable.json", c.table);
        // Drops the loaded table without reading the new one yet: the missing event and the log
        // line come from the create() below, after capture has begun.
        FontTable::instance().reload();
        uitest::LogCapture logs;
        LabelTTF* label = nullptr;
        auto missing = missingWhile([&] { label = LabelTTF::create("text", "Body", 12); });
        EXPECT_EQ(missing, std::vector<std::string>{"fonttable.json"});
        // The system's fonts still write the text.
        EXPECT_NE(label, nullptr);
        EXPECT_EQ(logs.count("fonttable.json"), 1u);
    }
}

TEST_F(LabelTTFTest, AFontFileThatCannotBeReadIsAMissingAsset) {
    uitest::writeFile(dir / "fake.ttf", "not a font at all");
    uitest::writeFile(dir / "fonttable.json",
                      std::string(R"({"faces": {"Fake": ["fake.ttf"]}, "fallbacks": [")") + uitest::kNotoSans + "\"]}");
    FontTable::instance().reload();
    LabelTTF* label = nullptr;
    auto missing = missingWhile([&] { label = LabelTTF::create("text", "Fake", 12); });
    // A readable file that holds no font counts as missing, and it is reported by the name in the
    // table, not by its full path.
    EXPECT_EQ(missing, std::vector<std::string>{"fake.ttf"});
    EXPECT_NE(label, nullptr);
}

TEST_F(LabelTTFTest, SettersRebuildTheText) {
    LabelTTF* label = LabelTTF::create("1", "Body", 20);
    ASSERT_NE(label, nullptr);
    float narrow = label->getContentSize().width;
    label->setString("1000");
    // Four digits against one: Noto Sans digits are equally wide, so the ratio is about 4, and 3
    // leaves room for rounding.
    EXPECT_GT(label->getContentSize().width, narrow * 3);
    float before = label->getContentSize().height;
    label->setFontSize(40);
    EXPECT_NEAR(label->getContentSize().height, before * 2, 2);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getString(), "");
}

TEST_F(LabelTTFTest, BrokenUtf8IsDrawnAsReplacementCharacters) {
    // The literal is split because the b would otherwise be read as a third hex digit of the
    // escape.
    EXPECT_EQ(decodeUtf8("a\xff" "b"), std::u32string(U"a\uFFFDb"));
    // The first two bytes of a three-byte character: each gives its own replacement, not one for
    // the pair.
    EXPECT_EQ(decodeUtf8("\xe4\xbd"), std::u32string(U"\uFFFD\uFFFD"));
    EXPECT_EQ(decodeUtf8("\xc0\xaf"), std::u32string(U"\uFFFD\uFFFD"));  // overlong
    EXPECT_EQ(decodeUtf8("\xed\xa0\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD"));  // surrogate
    LabelTTF* label = LabelTTF::create("ok \xff\xfe", "Body", 12);
    EXPECT_NE(label, nullptr);
}

}  // namespace

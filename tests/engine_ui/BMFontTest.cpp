// Bitmap-font labels: parsing, glyph placement with advances and kerning, wrapping, bad files.

#include "UiTestSupport.h"
#include "engine/text/LabelBMFont.h"

using namespace engine;

namespace {

// A font whose glyphs have distinct advances, offsets and kerning pairs.
const char* kFont = R"(info face="Test" size=32 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1
common lineHeight=40 base=30 scaleW=128 scaleH=128 pages=1 packed=0
page id=0 file="test.png"
chars count=5
char id=65 x=0 y=0 width=20 height=30 xoffset=1 yoffset=4 xadvance=22 page=0 chnl=15
char id=66 x=20 y=0 width=18 height=30 xoffset=2 yoffset=5 xadvance=19 page=0 chnl=15
char id=86 x=40 y=0 width=24 height=30 xoffset=0 yoffset=4 xadvance=23 page=0 chnl=15
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15
char id=49 x=64 y=0 width=12 height=28 xoffset=3 yoffset=6 xadvance=16 page=0 chnl=15
kernings count=2
kerning first=65 second=86 amount=-3
kerning first=86 second=65 amount=-4
)";

// Writes a good font and its page picture into a scratch directory for each test. The font and
// texture caches are shared by the whole process, so they are emptied around the tests.
class BMFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = uitest::scratchDir();
        // Makes sure the font is parsed from this test's file and not taken from an earlier load.
        BMFontConfig::purgeCache();
        uitest::writePng(dir / "test.png", uitest::solidImage(128, 128, {255, 255, 255, 255}));
        font = (dir / "test.fnt").string();
        uitest::writeFile(font, kFont);
    }
    void TearDown() override {
        // Autoreleased labels go first, then the textures and configs they may still be using, and
        // the files last.
        AutoreleasePool::instance().drain();
        TextureCache::instance().removeAllTextures();
        BMFontConfig::purgeCache();
        std::filesystem::remove_all(dir);
    }
    // Writes a variant of the font and returns its path.
    std::string variant(const std::string& name, const std::string& text) {
        // The file goes beside test.png because the fonts name their page picture without a
        // directory.
        uitest::writeFile(dir / name, text);
        return (dir / name).string();
    }
    std::filesystem::path dir;
    std::string font;
};

TEST_F(BMFontTest, TheFileIsReadCompletely) {
    auto config = BMFontConfig::load(font);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->face, "Test");
    EXPECT_EQ(config->size, 32);
    EXPECT_EQ(config->lineHeight, 40);
    EXPECT_EQ(config->base, 30);
    EXPECT_EQ(config->scaleW, 128);
    ASSERT_EQ(config->pages.size(), 1u);
    EXPECT_EQ(config->pages[0], "test.png");
    EXPECT_EQ(config->chars.size(), 5u);
    const BMFontChar* b = config->find('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 20);
    EXPECT_EQ(b->width, 18);
    EXPECT_EQ(b->xoffset, 2);
    EXPECT_EQ(b->yoffset, 5);
    EXPECT_EQ(b->xadvance, 19);
    // Kerning depends on the order of the pair: A then V differs from V then A, and a pair that is
    // not listed gives 0.
    EXPECT_EQ(config->kerning('A', 'V'), -3);
    EXPECT_EQ(config->kerning('V', 'A'), -4);
    EXPECT_EQ(config->kerning('A', 'B'), 0);
}

TEST_F(BMFontTest, GlyphsSitAtTheAdvancesAndKerningsGiven) {
    LabelBMFont* label = LabelBMFont::create("AVAB", font);
    ASSERT_NE(label, nullptr);
    const auto& g = label->glyphs();
    ASSERT_EQ(g.size(), 4u);
    // Pens: A at 0; V at 22 - 3 = 19; A at 19 + 23 - 4 = 38; B at 38 + 22 = 60 (no pair).
    const float pens[4] = {0, 19, 38, 60};
    const int xoffsets[4] = {1, 0, 1, 2};
    const int yoffsets[4] = {4, 4, 4, 5};
    const int heights[4] = {30, 30, 30, 30};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The left edge is the pen plus the glyph's own offset: for the B, 60 + 2 = 62. The offset
        // moves only the picture, not the next pen.
        EXPECT_FLOAT_EQ(g[i].quad.getMinX(), pens[i] + float(xoffsets[i]));
        // One line of height 40: the quad hangs yoffset below its top.
        EXPECT_FLOAT_EQ(g[i].quad.getMaxY(), 40.0f - float(yoffsets[i]));
        // Y grows upwards here, so an A reaches from 40 - 4 = 36 down to 6.
        EXPECT_FLOAT_EQ(g[i].quad.size.height, float(heights[i]));
    }
    // The texture rectangle is the B's entry in the font file, taken over unchanged.
    EXPECT_EQ(g[3].texRect, Rect(20, 0, 18, 30));
    // B's advance ends at 60 + 19, its ink at 60 + 2 + 18: the wider of the two.
    EXPECT_EQ(label->getContentSize(), Size(80, 40));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(BMFontTest, AWidthWrapsOnlyBetweenWords) {
    // "AB AB AB": each word 41 wide, a space 10.
    struct Case {
        float width;
        size_t lines;
    };
    // Two words need 41 + 10 + 41 = 92, so 92 gives two lines and 91 gives three. The ink of the
    // second B reaches 93, so fitting is judged by advances. All three words need 143 and fit in
    // 200. A width of 0 means no wrapping, and 20, narrower than a word, still leaves one word per
    // line.
    for (Case c : {Case{0, 1}, Case{200, 1}, Case{92, 2}, Case{91, 3}, Case{20, 3}, Case{10110, 1}}) {
        SCOPED_TRACE(c.width);
        LabelBMFont* label = LabelBMFont::create("AB AB AB", font, c.width);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->lineCount(), c.lines);
        EXPECT_EQ(label->getContentSize().height, 40.0f * float(c.lines));
        // Words stay whole: every line starts with an A and both letters share it.
        for (size_t i = 0; i < label->glyphs().size(); i += 2) {
            // Stepping by two works because spaces produce no glyph entry: the list is A, B, A, B
            // and so on.
            EXPECT_EQ(label->glyphs()[i].codepoint, uint32_t('A'));
            EXPECT_EQ(label->glyphs()[i + 1].codepoint, uint32_t('B'));
            EXPECT_EQ(label->glyphs()[i].line, label->glyphs()[i + 1].line);
        }
    }
    // A word wider than the width keeps its line rather than breaking.
    LabelBMFont* label = LabelBMFont::create("ABAB", font, 30);
    ASSERT_NE(label, nullptr);
    // The text is 82 wide against a limit of 30, but has no space to break at.
    EXPECT_EQ(label->lineCount(), 1u);
    // "60" with a line width of 20 stays one line (a score counter).
    LabelBMFont* score = LabelBMFont::create("11", font, 20);
    ASSERT_NE(score, nullptr);
    // Two digits need 32, more than the limit of 20, and stay together for the same reason.
    EXPECT_EQ(score->lineCount(), 1u);
}

TEST_F(BMFontTest, LinesAlignWithinTheWidestLine) {
    LabelBMFont* label = LabelBMFont::create("ABAB\nAB", font, 0, TextHAlignment::Center);
    ASSERT_NE(label, nullptr);
    // The line break has no glyph entry, so index 4 is the A that starts the second line.
    ASSERT_EQ(label->glyphs().size(), 6u);
    // Line widths 82 and 41; the second moves right by floor(41 / 2) = 20.
    EXPECT_FLOAT_EQ(label->glyphs()[4].quad.getMinX(), 20 + 1);
    EXPECT_FLOAT_EQ(label->glyphs()[4].quad.getMaxY(), 40 - 4);  // the lower line
    // Two lines make a block 80 high, and the first line hangs from its top.
    EXPECT_FLOAT_EQ(label->glyphs()[0].quad.getMaxY(), 80 - 4);
    label->setAlignment(TextHAlignment::Right);
    // Right alignment moves the short line by the full difference, 82 - 41 = 41, and the 1 is the
    // A's offset. The glyphs are laid out again without a new setString().
    EXPECT_FLOAT_EQ(label->glyphs()[4].quad.getMinX(), 41 + 1);
}

TEST_F(BMFontTest, SetStringRelaysTheGlyphs) {
    LabelBMFont* label = LabelBMFont::create("1", font);
    ASSERT_NE(label, nullptr);
    // The advance of 16 wins over the ink, which ends at 3 + 12 = 15.
    EXPECT_EQ(label->getContentSize().width, 16);
    label->setString("111");
    EXPECT_EQ(label->glyphs().size(), 3u);
    EXPECT_EQ(label->getContentSize().width, 48);
    label->setString("");
    EXPECT_TRUE(label->glyphs().empty());
    // Empty text has no height either, rather than that of one blank line.
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    label->setString("A?A");  // an unknown character is skipped
    EXPECT_EQ(label->glyphs().size(), 2u);
}

TEST_F(BMFontTest, BadFontsGiveAnEmptyLabelAndOneLogLine) {
    std::string text(kFont);
    struct Case {
        const char* name;
        std::string contents;
    };
    // Each entry breaks the font in one way. The garbage string is given a length because it
    // starts with a zero byte, which would otherwise end it. The truncated font stops inside the
    // B's line, after its y value. The half-chars font still has a complete A but only two of its
    // five promised glyphs, and the label must be empty all the same: a damaged font is refused
    // whole, not used in part. The huge line height does not fit in 64 bits.
    std::vector<Case> cases = {
        {"empty.fnt", ""},
        {"garbage.fnt", std::string("\x00\x01\xff\xfe binary", 12)},
        {"truncated.fnt", text.substr(0, text.find("char id=66") + 20)},
        {"half-chars.fnt", text.substr(0, text.find("char id=86"))},
        {"no-common.fnt", "info face=\"x\"\npage id=0 file=\"test.png\"\nchars count=1\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        {"no-page.fnt", "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        {"bad-number.fnt", "common lineHeight=ten\npage id=0 file=\"test.png\"\n"},
        {"quote.fnt", "common lineHeight=10\npage id=0 file=\"test.png\n"},
        {"missing-page-image.fnt", "common lineHeight=10 pages=1\npage id=0 file=\"absent.png\"\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        {"huge-values.fnt", "common lineHeight=99999999999999999999\npage id=0 file=\"test.png\"\n"},
        {"page-range.fnt", "common lineHeight=10\npage id=900 file=\"test.png\"\n"},
    };
    // Unlike absent.png, this file exists but cannot be decoded, so it covers a different failure
    // of the page picture.
    uitest::writeFile(dir / "broken.png", "not an image");
    cases.push_back({"broken-page.fnt", "common lineHeight=10\npage id=0 file=\"broken.png\"\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = variant(c.name, c.contents);
        uitest::LogCapture logs;
        trace::setCapture(true);
        // Cleared for each case, so the count below covers this load alone.
        trace::clearCaptured();
        LabelBMFont* empty = LabelBMFont::create("A", path);
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(empty->glyphs().empty());
        EXPECT_EQ(empty->getContentSize(), Size(0, 0));
        empty->setString("AB");  // still nothing to show, and nothing goes wrong
        EXPECT_TRUE(empty->glyphs().empty());
        // Still a single line after the second setString(), so the failure is not reported again
        // when the text changes.
        EXPECT_EQ(logs.lines.size(), 1u);
        // One missing asset in the trace: the font file, or the page picture it names.
        size_t missing = 0;
        // Adds 1 for each matching event; one without an "ev" entry falls back to an empty string
        // and adds 0.
        for (const auto& ev : trace::captured()) missing += ev.value("ev", "") == "missing";
        trace::setCapture(false);
        EXPECT_EQ(missing, 1u);
        // For the undecodable picture the log line is not required to name the font file.
        if (!logs.lines.empty() && std::string(c.name) != "broken-page.fnt") {
            EXPECT_NE(logs.lines[0].find(c.name), std::string::npos) << logs.lines[0];
        }
    }
    uitest::LogCapture logs;
    LabelBMFont* absent = LabelBMFont::create("A", (dir / "absent.fnt").string());
    ASSERT_NE(absent, nullptr);
    // The label keeps its text even though it has no font to show it with, so getConfig() must be
    // checked for null.
    EXPECT_EQ(absent->getString(), "A");
    EXPECT_EQ(absent->getConfig(), nullptr);
    EXPECT_EQ(logs.count("absent.fnt"), 1u);
}

}  // namespace

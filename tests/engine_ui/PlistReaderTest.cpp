// The XML plist reader: value types, nesting, the string table's shape, and hostile input.

#include "UiTestSupport.h"
#include "engine/particles/PlistReader.h"

using namespace engine;

namespace {

// The text goes in as pointer and length, so the length bounds what the parser reads. The tests
// that expect success leave error null, which means the reader has to accept a null error pointer.
std::optional<PlistValue> parse(const std::string& text, std::string* error = nullptr) {
    return PlistReader::parse(text.data(), text.size(), error);
}

TEST(PlistReaderTest, EveryValueTypeIsRead) {
    auto v = parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>name</key><string>Tom &amp; Jerry</string>
  <key>count</key><integer>-42</integer>
  <key>ratio</key><real>0.25</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>blob</key><data>
    SGVs
    bG8=
  </data>
  <key>when</key><date>2024-01-02T03:04:05Z</date>
  <key>empty</key><string/>
  <key>list</key><array><integer>1</integer><dict><key>deep</key><real>2.5</real></dict><array/></array>
</dict></plist>)");
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isDict());
    // The nine keys run from name to list. The nested deep key belongs to the inner dictionary and
    // does not count here.
    EXPECT_EQ(v->size(), 9u);
    EXPECT_EQ((*v)["name"].asString(), "Tom & Jerry");
    EXPECT_EQ((*v)["count"].asInt(), -42);
    EXPECT_DOUBLE_EQ((*v)["ratio"].asDouble(), 0.25);
    EXPECT_TRUE((*v)["on"].asBool());
    // The fallback is true here, so false can only come from the element itself and not from a
    // failed lookup.
    EXPECT_FALSE((*v)["off"].asBool(true));
    const auto& blob = (*v)["blob"].data();
    // The base64 text is split over two indented lines. SGVs gives "Hel" and bG8= gives "lo", so
    // the whitespace between them must be skipped for the result to be "Hello".
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "Hello");
    EXPECT_EQ((*v)["when"].type(), PlistValue::Type::Date);
    // An empty string element is a present value, so the fallback "x" must not replace it.
    EXPECT_EQ((*v)["empty"].asString("x"), "");
    const PlistValue& list = (*v)["list"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_DOUBLE_EQ(list[1]["deep"].asDouble(), 2.5);
    EXPECT_TRUE(list[2].isArray());
    // Index 7 is past the end of a three-element array. It reads as null, like the absent key
    // below, so callers can chain lookups without checking sizes first.
    EXPECT_TRUE(list[7].isNull());
    EXPECT_TRUE((*v)["absent"].isNull());
    EXPECT_EQ((*v)["absent"].asInt(9), 9);
    // Keys keep their file order.
    EXPECT_EQ(v->dict().front().first, "name");
    EXPECT_EQ(v->dict().back().first, "list");
}

TEST(PlistReaderTest, NumbersConvertBetweenForms) {
    auto v = parse("<plist><dict><key>a</key><string> 12.5 </string><key>b</key><real>3.9</real>"
                   "<key>c</key><string>abc</string><key>d</key><integer>99999999999999999999</integer></dict></plist>");
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ((*v)["a"].asFloat(), 12.5f);
    // The conversion to int drops the fraction, so 3.9 becomes 3 and not 4.
    EXPECT_EQ((*v)["b"].asInt(), 3);
    EXPECT_EQ((*v)["c"].asFloat(-1), -1);
    EXPECT_EQ((*v)["d"].asInt(5), 5);  // out of range for an int
    // The twenty-digit integer is about 1e20, too large even for 64 bits. The value must still be
    // available as a double although asInt falls back.
    EXPECT_GT((*v)["d"].asDouble(), 9e19);
}

TEST(PlistReaderTest, TheStringTableShapeReads) {
    std::string text = "<plist version=\"1.0\"><dict><key>Score</key><array>";
    const char* entries[] = {"得分", "Score", "Punktzahl", "Puntuación", "Счёт", "점수",
                             "スコア", "Score", "النتيجة", "स्कोर", "Score"};
    for (const char* e : entries) text += std::string("<string>") + e + "</string>";
    text += "</array></dict></plist>";
    auto v = parse(text);
    ASSERT_TRUE(v);
    const PlistValue& row = (*v)["Score"];
    ASSERT_EQ(row.size(), 11u);
    // Rows are matched by position. "Score" stands at indices 1, 7 and 10, so repeated strings
    // must be kept, and the UTF-8 bytes must come through unchanged.
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(row[i].asString(), entries[i]);
}

TEST(PlistReaderTest, MalformedDocumentsAreRejectedWithAReason) {
    // All 5000 arrays are properly closed, so nothing but the nesting depth can make this document
    // fail.
    std::string deep = "<plist>";
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    for (int i = 0; i < 5000; ++i) deep += "</array>";
    deep += "</plist>";
    std::string justDeepEnough = "<plist>";
    // The loop includes kMaxDepth itself, so this builds kMaxDepth + 1 nested arrays. That is
    // accepted when the outermost array counts as depth zero, and it guards against a limit that
    // is one too strict.
    for (int i = 0; i <= PlistReader::kMaxDepth; ++i) justDeepEnough += "<array>";
    for (int i = 0; i <= PlistReader::kMaxDepth; ++i) justDeepEnough += "</array>";
    justDeepEnough += "</plist>";
    EXPECT_TRUE(parse(justDeepEnough));
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated", "<plist><dict><key>a</key><real>1"},
        {"unknown element", "<plist><dict><key>a</key><float>1</float></dict></plist>"},
        {"value without key", "<plist><dict><real>1</real></dict></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"bad real", "<plist><real>1.2.3</real></plist>"},
        {"bad integer", "<plist><integer>twelve</integer></plist>"},
        {"bad base64", "<plist><data>@@@@</data></plist>"},
        {"no value", "<plist></plist>"},
        {"too deep", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh string for each case keeps the reason from an earlier failure from satisfying
        // the check below.
        std::string error;
        EXPECT_FALSE(parse(c.text, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PlistReaderTest, AFileThatCannotBeReadLogsOneLine) {
    auto dir = uitest::scratchDir();
    uitest::writeFile(dir / "bad.plist", "<plist><dict><key>x</key>");
    uitest::LogCapture logs;
    EXPECT_FALSE(PlistReader::readFile((dir / "bad.plist").string()));
    EXPECT_FALSE(PlistReader::readFile((dir / "absent.plist").string()));
    // Two failed reads must give exactly two lines, one for the malformed file and one for the
    // absent one. The assertion is fatal because the next lines index into the list.
    ASSERT_EQ(logs.lines.size(), 2u);
    EXPECT_NE(logs.lines[0].find("bad.plist"), std::string::npos);
    EXPECT_NE(logs.lines[1].find("absent.plist"), std::string::npos);
    uitest::writeFile(dir / "good.plist", "<plist><dict><key>x</key><integer>3</integer></dict></plist>");
    auto good = PlistReader::readFile((dir / "good.plist").string());
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["x"].asInt(), 3);
    std::filesystem::remove_all(dir);
}

TEST(PlistReaderTest, Base64AcceptsWhitespaceAndRejectsStrayCharacters) {
    // The length of 10 counts the newline and the tab. Without them the text is QUJDRA==, where
    // QUJD gives "ABC" and RA== gives "D".
    auto ok = decodeBase64("QU\nJD\tRA==", 10);
    ASSERT_TRUE(ok);
    EXPECT_EQ(std::string(ok->begin(), ok->end()), "ABCD");
    EXPECT_FALSE(decodeBase64("QU*J", 4));
    // QQ== alone is a complete encoding of "A". Characters after the padding make the whole input
    // invalid; they are not ignored or decoded as a second block.
    EXPECT_FALSE(decodeBase64("QQ==QQ", 6));
}

}  // namespace

// The language tables and the keyed text lookup.

#include "ShellFixture.h"

#include <fstream>

#include "engine/services/FileUtils.h"
#include "shell/Globals.h"
#include "shell/KivMultiLanguageString.h"
#include "shell/Languages.h"

using namespace shelltest;

// Matching is exact. The lookup neither folds case nor cuts a code to two letters, so "FR" misses
// "fr" and "kok" misses "ko". Whatever is missing reads as 13, the position of "en", which means
// 13 alone cannot tell an English device from an unknown one.
TEST(Languages, DeviceNumberIsThePositionInTheCodeTable) {
    EXPECT_EQ(languages::kDeviceCodes.size(), 55u);
    const std::pair<const char*, int> cases[] = {{"ad", 0}, {"en", 13}, {"fr", 19}, {"pt", 38},
                                                 {"zh", 54}, {"xx", 13}, {"", 13}, {"FR", 13},
                                                 {"kok", 13}, {"arn", 13}};
    for (const auto& [code, number] : cases) EXPECT_EQ(languages::deviceLanguageNumber(code), number) << code;
    // Three entries carry a leading blank: those devices never match them.
    for (const char* code : {"hr", "lv", "th"}) EXPECT_EQ(languages::deviceLanguageNumber(code), 13) << code;
    EXPECT_EQ(languages::deviceLanguageNumber(" hr"), 22);
}

// The order of the array is the expectation: each code must give its own position, so "ja" at
// place 6 must map to 6. This game index is a different numbering from the device table, where
// "ja" is 26. Codes outside these ten give 10, the English index.
TEST(Languages, DeviceCodeMapsToTheGameIndex) {
    const char* codes[] = {"zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(languages::indexForDeviceCode(codes[i]), i) << codes[i];
    for (const char* other : {"en", "pt", "it", "", "zz", "kok", "arn"}) EXPECT_EQ(languages::indexForDeviceCode(other), 10);
}

TEST(Languages, OutOfRangeIndicesReadAsEnglish) {
    EXPECT_STREQ(languages::titlePicture(1), "title_French.png");
    EXPECT_STREQ(languages::titlePicture(5), "title_Korian.png");
    // 10 is English itself, 11 and 13 lie just past it, and the last two are far outside on either
    // side. The host text is checked as well, because the host must hear "10" and not the raw
    // number.
    for (int id : {10, 11, 13, -1, 1000}) {
        EXPECT_STREQ(languages::titlePicture(id), "heading.png") << id;
        EXPECT_EQ(languages::hostText(id), "10") << id;
    }
    EXPECT_EQ(languages::hostText(9), "9");
    EXPECT_EQ(languages::pickerButtonImage(10), "Language_10.png");
}

class MultiLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        globals::resetAll();
        previousRoot_ = engine::FileUtils::instance().assetsRoot();
        dir_ = freshFolder("strings");
        std::ofstream out(dir_ / "MultiLanguage.plist");
        out << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>Score</key><array>
<string>zh</string><string>fr</string><string>de</string><string>es</string><string>ru</string>
<string>ko</string><string>ja</string><string>nl</string><string>ar</string><string>hi</string>
<string>Score</string></array>
<key>Short</key><array><string>zh</string><string>same</string><string>same</string></array>
</dict></plist>)";
        // Closing writes out the buffered text, so the table is complete on disk before a lookup
        // can read it.
        out.close();
        engine::FileUtils::instance().setAssetsRoot(dir_.string());
        engine::trace::setCapture(true);
        // Cleared last, so a test that counts log lines starts from none.
        engine::trace::clearCaptured();
    }
    void TearDown() override {
        // The file service is shared by the whole process, so the old root goes back before the
        // folder is deleted.
        engine::FileUtils::instance().setAssetsRoot(previousRoot_);
        engine::trace::setCapture(false);
        std::filesystem::remove_all(dir_);
        globals::resetAll();
    }
    std::filesystem::path dir_;
    std::string previousRoot_;
};

TEST_F(MultiLanguageTest, ReturnsTheEntryOfTheCurrentLanguage) {
    LanguageID = 1;
    EXPECT_EQ(KivMultiLanguageString("Score"), "fr");
    EXPECT_TRUE(logged("String fr"));
    EXPECT_TRUE(logged("LanguageID 1"));
    // "Score" has eleven entries, so index 10 is the last one, the English text.
    LanguageID = 10;
    EXPECT_EQ(KivMultiLanguageString("Score"), "Score");
}

TEST_F(MultiLanguageTest, IndicesBeyondTheTableReadEnglish) {
    // 11 is the first index past the eleven entries, and a negative index gets the same English
    // fallback.
    for (int id : {11, 13, -4}) {
        LanguageID = id;
        EXPECT_EQ(KivMultiLanguageString("Score"), "Score") << id;
    }
}

TEST_F(MultiLanguageTest, LogsTheFirstPositionHoldingTheSameText) {
    // Index 2 picks the second "same", but the logged number comes from searching for the text,
    // and the search stops at position 1.
    LanguageID = 2;
    EXPECT_EQ(KivMultiLanguageString("Short"), "same");
    EXPECT_TRUE(logged("LanguageID 1"));
    // An array shorter than the table gives its last entry.
    LanguageID = 8;
    EXPECT_EQ(KivMultiLanguageString("Short"), "same");
}

TEST_F(MultiLanguageTest, MissingKeyGivesTheKeyWithOneLine) {
    LanguageID = 3;
    EXPECT_EQ(KivMultiLanguageString("Choose Your Stickers"), "Choose Your Stickers");
    const auto lines = logLines();
    // Exactly one line: a miss must not also write the "String" and "LanguageID" lines of a hit.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Choose Your Stickers"), std::string::npos);
}

TEST_F(MultiLanguageTest, MissingTableGivesTheKey) {
    std::filesystem::remove(dir_ / "MultiLanguage.plist");
    EXPECT_EQ(KivMultiLanguageString("Score"), "Score");
}

TEST_F(MultiLanguageTest, AChangedTableIsReadAgain) {
    LanguageID = 1;
    EXPECT_EQ(KivMultiLanguageString("Score"), "fr");
    {
        // The stream lives in its own block, so it is closed and written out before the next
        // lookup.
        std::ofstream out(dir_ / "MultiLanguage.plist", std::ios::trunc);
        out << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>Score</key><array><string>zh</string><string>Points</string></array>
<key>Quit</key><array><string>zh</string><string>Quitter</string></array>
</dict></plist>)";
    }
    EXPECT_EQ(KivMultiLanguageString("Score"), "Points");
    EXPECT_EQ(KivMultiLanguageString("Quit"), "Quitter");
    std::filesystem::remove(dir_ / "MultiLanguage.plist");
    // With LanguageID 1 the table gave "Points", so "Score" here is the key itself: the removed
    // file's entries are no longer used.
    EXPECT_EQ(KivMultiLanguageString("Score"), "Score");
}

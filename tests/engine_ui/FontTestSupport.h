/*
 * Gives each font test a scratch assets folder with its own font table and points the global file
 * and font singletons at it. SetUp writes the files before reloading the table, and TearDown
 * restores the old root before reloading again, so later tests don't depend on the deleted folder.
 * The system's Noto fonts must be installed.
 */
#pragma once
// A font table over the system's Noto fonts, in a scratch assets folder.

#include "UiTestSupport.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontTable.h"

namespace uitest {

inline const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline const char* kNotoArabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
inline const char* kNotoDevanagari = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";
inline const char* kNotoCJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratchDir();
        oldRoot = engine::FileUtils::instance().assetsRoot();
        engine::FileUtils::instance().setAssetsRoot(dir.string());
        engine::Director::instance().setFrameSize(640, 960);
        writeFile(dir / "fonttable.json",
                  std::string(R"({"faces": {"Body": ["NotoSans-Regular.ttf"], "Broken": ["absent.ttf"]},
                                  "fallbacks": [")") + kNotoSans + "\", \"" + kNotoArabic + "\", \"" +
                      kNotoDevanagari + "\", \"" + kNotoCJK + "\"]}");
        // Without the system font this call throws and the test fails in SetUp.
        std::filesystem::copy_file(kNotoSans, dir / "NotoSans-Regular.ttf");
        engine::FontTable::instance().reload();
    }
    void TearDown() override {
        // Frees the test's pooled objects while its folder still exists.
        engine::AutoreleasePool::instance().drain();
        engine::FileUtils::instance().setAssetsRoot(oldRoot);
        engine::FontTable::instance().reload();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string oldRoot;
};

}  // namespace uitest

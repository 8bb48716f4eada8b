/*
 * Exercises the process-wide FileUtils against a scratch folder: resolving names, reading whole
 * files, file versions, replaceable asset sources and the writable folder. The fixture points the
 * assets root at a new folder for each test and puts the old root back afterwards. Tests that also
 * change the writable path, the environment or the working directory save and restore those
 * themselves, because later tests in the same process would see them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/FileUtils.h"
#include "engine_services/ServiceTestSupport.h"

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old root must be read before the next line replaces it.
        saved_ = engine::FileUtils::instance().assetsRoot();
        engine::FileUtils::instance().setAssetsRoot(assets_.path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(assets_.file("hello.txt")) << "hello\nworld";
        std::filesystem::create_directories(assets_.file("folder"));
    }
    void TearDown() override { engine::FileUtils::instance().setAssetsRoot(saved_); }
    std::string saved_;
    // Destroyed with the fixture, after TearDown, so the assets root no longer points here when
    // the folder is deleted.
    servicetest::ScratchDir assets_;
};

TEST_F(FileUtilsTest, PlainNamesResolveAgainstTheAssetsRootAbsolutePathsStay) {
    auto& files = engine::FileUtils::instance();
    // The scratch path has no trailing slash; setAssetsRoot adds it, so names can be appended
    // directly.
    EXPECT_EQ(files.assetsRoot(), assets_.path() + "/");
    EXPECT_EQ(files.fullPathForFilename("hello.txt"), assets_.path() + "/hello.txt");
    EXPECT_EQ(files.fullPathForFilename("/etc/hostname"), "/etc/hostname");
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, ExistenceAndWholeFileReads) {
    auto& files = engine::FileUtils::instance();
    EXPECT_TRUE(files.isFileExist("hello.txt"));
    EXPECT_TRUE(files.isFileExist(assets_.file("hello.txt")));
    EXPECT_FALSE(files.isFileExist("nothing.txt"));
    EXPECT_FALSE(files.isFileExist("folder"));  // a folder is not a file
    EXPECT_FALSE(files.isFileExist(""));

    auto text = files.getStringFromFile("hello.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "hello\nworld");
    auto bytes = files.getFileData("hello.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 11u);
    EXPECT_FALSE(files.getFileData("nothing.txt"));
    EXPECT_FALSE(files.getStringFromFile("folder"));
}

TEST_F(FileUtilsTest, LargeBinaryFilesReadWhole) {
    std::vector<char> data(300000);
    // 31 is odd, so the values run through all 256 bytes, zero and newline among them, and a read
    // that treats the file as text or stops at a zero would show.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31);
    std::ofstream(assets_.file("big.bin"), std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    auto read = engine::FileUtils::instance().getFileData("big.bin");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), data.size());
    // char may be signed, so both sides are compared as uint8_t: at i = 5 the byte is 155, which a
    // signed char holds as -101.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), read->begin(), [](char a, uint8_t b) {
        return static_cast<uint8_t>(a) == b;
    }));
}

TEST_F(FileUtilsTest, AnotherAssetSourceServesNamesAndPathsUnderItsRoot) {
    auto& files = engine::FileUtils::instance();
    auto source = std::make_unique<servicetest::MemoryAssets>(std::map<std::string, std::string>{
        {"title.png", "picture"}, {"font.fnt", "page=font.png"}, {"font.png", "glyphs"}});
    // Ownership moves to FileUtils below; this plain pointer is kept to ask for the read count and
    // must not be used once the source is replaced.
    auto* assets = source.get();
    files.setAssetSource(std::move(source));
    std::ofstream(assets_.file("settings.json")) << "{}";  // the writable folder stays on disk

    // A copy, since it is still compared after the source that returned it has been replaced.
    const std::string root = assets->root();
    EXPECT_EQ(files.assetsRoot(), root);
    EXPECT_EQ(files.fullPathForFilename("title.png"), root + "title.png");
    // The short name and the full path under the root must reach the same entry.
    for (const std::string& name : {std::string("title.png"), root + "title.png"}) {
        EXPECT_TRUE(files.isFileExist(name)) << name;
        EXPECT_EQ(files.getStringFromFile(name), "picture") << name;
        EXPECT_EQ(files.fileVersion(name), "packaged title.png") << name;
    }
    EXPECT_FALSE(files.isFileExist("hello.txt"));  // the folder is no longer the assets
    EXPECT_FALSE(files.getFileData(root + "nothing.png"));
    EXPECT_FALSE(files.fileVersion("nothing.png"));
    EXPECT_FALSE(files.isFileExist(root));
    const std::string dir = engine::FileUtils::directoryOf(files.fullPathForFilename("font.fnt"));
    EXPECT_EQ(files.findBeside(dir, "font.png"), root + "font.png");
    EXPECT_EQ(files.getStringFromFile(assets_.file("settings.json")), "{}");
    // Only read() counts, once for each of the two spellings in the loop; the checks for existence
    // and version add nothing.
    EXPECT_EQ(assets->reads("title.png"), 2);

    files.setAssetSource(nullptr);  // back to the folder of the environment or the build
    EXPECT_NE(files.assetsRoot(), root);
    EXPECT_FALSE(files.isFileExist(root + "title.png"));
}

TEST_F(FileUtilsTest, AFileOnDiskHasANewVersionWhenItChanges) {
    auto& files = engine::FileUtils::instance();
    auto first = files.fileVersion("hello.txt");
    ASSERT_TRUE(first);
    EXPECT_EQ(files.fileVersion("hello.txt"), first);
    // The new text has 13 bytes against 11, so the file differs in length even if both writes get
    // the same timestamp.
    std::ofstream(assets_.file("hello.txt")) << "hello, world!";
    EXPECT_NE(files.fileVersion("hello.txt"), first);
    EXPECT_FALSE(files.fileVersion("folder"));
    EXPECT_FALSE(files.fileVersion("nothing.txt"));
}

TEST_F(FileUtilsTest, WritableFolderEndsWithSeparatorAndIsCreated) {
    auto& files = engine::FileUtils::instance();
    // Neither "data" nor "nested" exists yet, so the parent has to be created too.
    std::string target = assets_.file("data/nested");
    files.setWritablePath(target);
    EXPECT_EQ(files.getWritablePath(), target + "/");
    EXPECT_TRUE(std::filesystem::is_directory(target));
    std::filesystem::remove_all(target);
    EXPECT_EQ(files.getWritablePath(), target + "/");
    EXPECT_TRUE(std::filesystem::is_directory(target));  // made again when missing
}

TEST_F(FileUtilsTest, DefaultWritableFolderFollowsXdgDataHomeElseHome) {
    auto& files = engine::FileUtils::instance();
    std::string saved = files.getWritablePath();
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer; afterwards xdg itself serves only to tell
    // whether the variable was set.
    std::string savedXdg = xdg ? xdg : "";

    setenv("HOME", assets_.file("home").c_str(), 1);
    setenv("XDG_DATA_HOME", assets_.file("xdg").c_str(), 1);
    // The default is worked out from the environment, so the path is reset after each change of
    // the variables and before the next check.
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), assets_.file("xdg/pavolune/"));
    EXPECT_TRUE(std::filesystem::is_directory(assets_.file("xdg/pavolune")));

    // A relative XDG_DATA_HOME does not count, and the folder falls back to the one under HOME,
    // just as when the variable is unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), assets_.file("home/.local/share/pavolune/"));
    unsetenv("XDG_DATA_HOME");
    files.setWritablePath("");
    EXPECT_EQ(files.getWritablePath(), assets_.file("home/.local/share/pavolune/"));

    setenv("HOME", savedHome.c_str(), 1);
    // If the variable was not set at the start, the unsetenv above has already left it that way.
    if (xdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    files.setWritablePath(saved);
}

TEST_F(FileUtilsTest, RelativeFoldersBecomeAbsolute) {
    auto& files = engine::FileUtils::instance();
    std::string saved = files.getWritablePath();
    std::string cwd = std::filesystem::current_path().string();
    // Gives the relative paths below a known base. The old directory is restored before the
    // fixture deletes this one.
    std::filesystem::current_path(assets_.path());
    files.setWritablePath("data");
    EXPECT_EQ(files.getWritablePath(), assets_.file("data/"));
    // The leading "./" is dropped and the slash at the end is not doubled, so the result is
    // folder/x.png under the scratch path.
    files.setAssetsRoot("./folder/");
    EXPECT_EQ(files.fullPathForFilename("x.png"), assets_.file("folder/x.png"));
    std::filesystem::current_path(cwd);
    files.setWritablePath(saved);
}

}  // namespace

// The texture cache: keyed by file name, null for missing or broken files, and forgetting for real.

#include "RenderTestSupport.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"

using namespace engine;

namespace {

// A directory per test keeps files with the same name apart, and the shared cache is emptied after
// each test so that count() and memoryBytes() start from nothing in the next one.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = rendertest::scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(TextureCacheTest, LoadsOnceByName) {
    auto path = rendertest::writePng(dir / "a.png", rendertest::solidImage(6, 4, {1, 2, 3, 255}));
    TextureCache& cache = TextureCache::instance();
    Texture2D* t = cache.addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(6, 4));
    EXPECT_EQ(t->getSourceFile(), path);
    // The same pointer proves that the second call found the first texture instead of making
    // another.
    EXPECT_EQ(cache.addImage(path), t);
    EXPECT_EQ(cache.textureForKey(path), t);
    EXPECT_EQ(cache.count(), 1u);
    // 6 by 4 pixels at four bytes each: 96 bytes.
    EXPECT_EQ(cache.memoryBytes(), 6u * 4 * 4);
}

TEST_F(TextureCacheTest, PlainNamesResolveAgainstTheAssetsRoot) {
    FileUtils& files = FileUtils::instance();
    // The assets root is shared by the whole process, so the old value is kept to be put back.
    const std::string oldRoot = files.assetsRoot();
    files.setAssetsRoot(dir.string());
    rendertest::writePng(dir / "icon.png", rendertest::solidImage(3, 5, {9, 9, 9, 255}));
    Texture2D* t = TextureCache::instance().addImage("icon.png");
    // The root goes back before the first ASSERT, because a failed ASSERT leaves the test at once
    // and would skip the line.
    files.setAssetsRoot(oldRoot);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(3, 5));
}

TEST_F(TextureCacheTest, MissingAndBrokenFilesGiveNullOneLogLineAndAMissingEvent) {
    // The PNG signature is intact but no image follows, so looking at the first bytes is not
    // enough to reject the file.
    std::ofstream(dir / "broken.png") << "\x89PNG\r\n\x1a\n-truncated";
    struct Case {
        std::string file;
    } cases[] = {{(dir / "absent.png").string()}, {(dir / "broken.png").string()}, {""}};
    // Capture and log start afresh for each file, so the counts below belong to one load.
    for (const auto& c : cases) {
        trace::setCapture(true);
        trace::clearCaptured();
        rendertest::LogCapture logs;
        EXPECT_EQ(TextureCache::instance().addImage(c.file), nullptr) << c.file;
        EXPECT_EQ(logs.lines.size(), 1u) << c.file;
        size_t missing = 0;
        // The fallback "?" matters for the empty name: an event without a file field must not pass
        // for one that names an empty file.
        for (const auto& ev : trace::captured())
            if (ev.value("ev", "") == "missing" && ev.value("file", "?") == c.file) ++missing;
        trace::setCapture(false);
        EXPECT_EQ(missing, 1u) << c.file;
        // A failed load must not leave an entry under its name.
        EXPECT_EQ(TextureCache::instance().textureForKey(c.file), nullptr);
    }
}

TEST_F(TextureCacheTest, RemoveAllReallyForgetsSoTheNextLoadReadsTheFile) {
    auto path = rendertest::writePng(dir / "picture.png", rendertest::solidImage(4, 4, {255, 0, 0, 255}));
    TextureCache& cache = TextureCache::instance();
    ASSERT_EQ(cache.addImage(path)->getContentSize(), Size(4, 4));
    // The file is replaced under the same path by a picture of another shape, so the size tells
    // whether an answer came from the cache or from the disk.
    rendertest::writePng(dir / "picture.png", rendertest::solidImage(8, 2, {0, 0, 255, 255}));
    EXPECT_EQ(cache.addImage(path)->getContentSize(), Size(4, 4));  // cached
    cache.removeAllTextures();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.addImage(path)->getContentSize(), Size(8, 2));
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesInUse) {
    auto a = rendertest::writePng(dir / "a.png", rendertest::solidImage(2, 2, {0, 0, 0, 255}));
    auto b = rendertest::writePng(dir / "b.png", rendertest::solidImage(2, 2, {0, 0, 0, 255}));
    TextureCache& cache = TextureCache::instance();
    // The RefPtr holds a reference besides the cache's own, while nobody keeps the texture of b.
    // That difference decides which of the two removeUnusedTextures() drops.
    RefPtr<Texture2D> held = cache.addImage(a);
    cache.addImage(b);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey(a), held.get());
    EXPECT_EQ(cache.textureForKey(b), nullptr);
    // Removing by key works even on a texture in use: the cache gives up its reference and the
    // holder's one remains.
    cache.removeTextureForKey(a);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1);  // still alive for its holder
}

}  // namespace

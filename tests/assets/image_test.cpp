// Every generated picture decodes, has its manifest size and shows something.

#include "AssetsSupport.h"

#include "engine/render/Image.h"

#include <set>

namespace {

using namespace assetstest;

// Reads the generated PNG files listed in the manifest and checks that they decode, have the right
// size and are not blank. stats() scans the RGBA bytes and returns its two findings in a
// PixelStats, which the tests turn into expectations. The last test feeds stats() pictures built
// in memory, so the checker is itself checked.
struct PixelStats {
    bool anyVisible = false;
    bool moreThanOneColour = false;
};

PixelStats stats(const engine::Image& image) {
    PixelStats s;
    const auto& p = image.pixels;
    // The bound keeps a pixel's four bytes in range. An empty image runs no pass, so p[0] is not
    // read.
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
        // Alpha of 8 or less out of 255 counts as invisible.
        if (p[i + 3] > 8) s.anyVisible = true;
        if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2] || p[i + 3] != p[3]) {
            s.moreThanOneColour = true;
        }
        if (s.anyVisible && s.moreThanOneColour) break;
    }
    return s;
}

}  // namespace

TEST(GeneratedImages, DecodeAtTheirSizeAndAreNotBlank) {
    requireGenerated();
    std::size_t checked = 0;
    for (const auto& e : manifest()) {
        if (!endsWith(e.name, ".png") || e.width == 0) continue;
        SCOPED_TRACE(e.name);
        engine::Image image;
        ASSERT_TRUE(image.loadFile((assetsDir() / e.name).string())) << "does not decode";
        EXPECT_EQ(image.width, e.width);
        EXPECT_EQ(image.height, e.height);
        if (!e.plain) {
            const PixelStats s = stats(image);
            EXPECT_TRUE(s.anyVisible) << "fully transparent";
            EXPECT_TRUE(s.moreThanOneColour) << "a single colour";
        }
        ++checked;
    }
    // Without this, a manifest with no sized PNG would pass with nothing checked.
    EXPECT_GT(checked, 0u);
}

TEST(GeneratedImages, BitmapFontPagesDecode) {
    requireGenerated();
    for (const auto& e : manifest()) {
        if (e.recipe != "bitmap_font") continue;
        SCOPED_TRACE(e.name);
        engine::Image image;
        ASSERT_TRUE(image.loadFile((assetsDir() / e.params.at("page").get<std::string>()).string()));
        EXPECT_TRUE(stats(image).anyVisible);
    }
}

TEST(GeneratedImages, TheStatsSeeBlankAndPlainPictures) {
    // The checker itself: a transparent and a one-colour image are caught, a two-colour one not.
    engine::Image image;
    image.width = 4;
    image.height = 4;
    image.pixels.assign(64, 0);
    EXPECT_FALSE(stats(image).anyVisible);
    for (std::size_t i = 0; i < 64; i += 4) image.pixels[i + 3] = 255;
    EXPECT_TRUE(stats(image).anyVisible);
    EXPECT_FALSE(stats(image).moreThanOneColour);
    // Byte 20 is the red of pixel 5 (20 / 4), which now differs from pixel 0.
    image.pixels[20] = 200;
    EXPECT_TRUE(stats(image).moreThanOneColour);
}

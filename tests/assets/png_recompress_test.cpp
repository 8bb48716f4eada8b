// Generated pictures are written again for the game's fastest decode: the same pixels, whatever
// their colours and transparency.

#include "AssetsSupport.h"

#include <cstring>

#include <png.h>

#include "PngRecompress.h"
#include "engine/render/Image.h"

namespace {

// A PNG of `channels` (3 or 4) holding a gradient, stripes and soft transparency.
std::string pattern(int w, int h, int channels) {
    // Rows are packed without padding, which is what the row stride of 0 tells libpng below.
    std::vector<unsigned char> pixels(size_t(w) * size_t(h) * size_t(channels));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &pixels[(size_t(y) * size_t(w) + size_t(x)) * size_t(channels)];
            // Runs from 0 in the first column to 255 in the last. The divisor needs w of at least
            // 2, and the alpha line needs the same of h.
            p[0] = (unsigned char)(x * 255 / (w - 1));
            p[1] = (unsigned char)((y / 4) % 2 ? 200 : 30);
            p[2] = (unsigned char)((x * y) % 256);
            // At 37 by 23, columns 0 to 17 are opaque. In the others alpha grows with the row, for
            // example 11 * 255 / 22 = 127 in row 11.
            if (channels == 4) p[3] = (unsigned char)(x < w / 2 ? 255 : (y * 255) / (h - 1));
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer, libpng only reports the size needed; the second call then writes into a
    // string of that size.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

engine::Image decode(const std::string& bytes) {
    engine::Image image;
    EXPECT_TRUE(image.loadMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "test"));
    return image;
}

TEST(PngRecompress, ThePixelsStayTheSame) {
    for (int channels : {3, 4}) {
        const std::string original = pattern(37, 23, channels);
        const std::string again = assetgen::recompressPng(original);
        const engine::Image a = decode(original), b = decode(again);
        EXPECT_EQ(b.width, a.width) << channels;
        EXPECT_EQ(b.height, a.height) << channels;
        // The files may differ byte for byte, so the comparison is made on decoded pixels.
        EXPECT_TRUE(a.pixels == b.pixels) << channels << " channels";
        EXPECT_NE(again, original) << "written anew";
    }
    EXPECT_THROW(assetgen::recompressPng("not a picture"), std::runtime_error);
}

}  // namespace

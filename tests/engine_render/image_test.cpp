// Decoding and writing images: PNG and JPEG by content, broken files, straight-alpha saves.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include <jpeglib.h>

#include "RenderTestSupport.h"
#include "engine/base/Trace.h"

using namespace engine;
using rendertest::near;
using rendertest::pixel;

namespace {

// Builds small pictures in memory, passes them through the engine's PNG and JPEG reading and
// writing, and compares pixels, file bytes and log lines with what went in. Tests on the fixture
// work in a scratch folder that is removed afterwards, and the byte helpers let them cut, damage
// or misname a file between encoding and loading. The last two tests need no files: they fill an
// Image's fields directly and check the opaque box it reports, first against drawn examples and
// then against an exhaustive search.
std::vector<uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream closes when the function returns, so the bytes are in the file before the caller
// loads it. Binary mode keeps line-feed bytes from being translated on platforms that do so.
void writeAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A baseline JPEG of a vertical gradient, encoded with libjpeg.
std::vector<uint8_t> encodeJpeg(int w, int h, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it. The standard handler ends the process on a fatal error, so no return value needs
    // checking here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the memory itself and replaces it as the
    // output grows. The caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. Quality and progression change
    // what the defaults wrote and must follow them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < w; ++x) {
            row[x * 3] = 200;
            // Green goes from 0 in the first row to 255 in the last: with h = 32, row 31 gives 31
            // * 255 / 31 = 255. The divisor means h must be at least 2.
            row[x * 3 + 1] = uint8_t(info.next_scanline * 255 / (h - 1));
            row[x * 3 + 2] = 40;
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    // The pointer and size are final only once jpeg_finish_compress has flushed the output.
    // Destroying the compressor does not free this buffer, hence the copy first and the free by
    // hand afterwards.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { dir = rendertest::scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ImageTest, PngRoundTripKeepsStraightPixelsAndRowOrder) {
    // Width and height differ, and the two odd pixels sit in opposite corners, so a flipped or
    // transposed picture cannot compare equal.
    Image image = rendertest::solidImage(5, 3, {10, 20, 30, 255});
    rendertest::setPixel(image, 0, 0, {255, 0, 0, 128});  // top-left, half transparent
    rendertest::setPixel(image, 4, 2, {0, 0, 255, 0});    // bottom-right, fully transparent
    auto path = rendertest::writePng(dir / "round.png", image);

    Image back;
    ASSERT_TRUE(back.loadFile(path));
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_FALSE(back.premultiplied);
    // PNG is lossless, so the match is exact. That includes the blue under alpha 0, which has to
    // survive although it cannot be seen.
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST_F(ImageTest, SavingPremultipliedPixelsWritesStraightAlpha) {
    Image image = rendertest::solidImage(2, 2, {100, 50, 0, 128});
    image.premultiplied = true;  // (100,50,0) at alpha 128 is straight (199,100,0)
    auto path = rendertest::writePng(dir / "straight.png", image);
    Image back;
    ASSERT_TRUE(back.loadFile(path));
    // 100 * 255 / 128 is 199.2 and 50 * 255 / 128 is 99.6, so the margin of 1 accepts rounding in
    // either direction.
    EXPECT_TRUE(near(pixel(back, 1, 1), {199, 100, 0, 128}, 1));
    // The image saved is left as it was.
    EXPECT_TRUE(image.premultiplied);
    // A first byte of 199 here would mean that the save had converted the caller's pixels in
    // place.
    EXPECT_EQ(image.pixels[0], 100);
}

// A picture may drop its alpha channel only when every pixel is opaque; either way the file
// reads back as the same pixels.
TEST_F(ImageTest, OnlyOpaquePicturesDropTheirAlphaChannel) {
    Image opaque = rendertest::solidImage(7, 5, {10, 20, 30, 255});
    // Changes one pixel in each column, with the row wrapping after 5, so the picture is not flat.
    // The largest red is 6 * 40 = 240, which fits a byte, and alpha stays 255 throughout.
    for (int x = 0; x < 7; ++x) rendertest::setPixel(opaque, x, x % 5, {uint8_t(x * 40), 200, uint8_t(255 - x), 255});
    Image translucent = opaque;
    // One step below opaque, in the very last pixel: a scan that stops early or tolerates nearly
    // opaque alpha would wrongly drop the channel.
    rendertest::setPixel(translucent, 6, 4, {1, 2, 3, 254});
    const auto keep = Image::OpaqueAlpha::Keep, drop = Image::OpaqueAlpha::Drop;
    constexpr int kRgb = 2, kRgba = 6;  // PNG colour types
    struct Case {
        const char* name;
        const Image& image;
        Image::OpaqueAlpha alpha;
        int colorType;
    } cases[] = {
        {"opaque-kept", opaque, keep, kRgba},
        {"opaque-dropped", opaque, drop, kRgb},
        {"translucent", translucent, drop, kRgba},
    };
    for (const Case& c : cases) {
        const auto path = dir / (std::string(c.name) + ".png");
        std::string error;
        ASSERT_TRUE(c.image.writePng(path.string(), error, c.alpha)) << c.name << ": " << error;
        const auto bytes = readAll(path);
        // The colour type follows the signature (8 bytes), the chunk length and type (4 + 4),
        // width and height (4 + 4) and the bit depth (1), which puts it at offset 25.
        ASSERT_GT(bytes.size(), 25u);
        EXPECT_EQ(bytes[25], c.colorType) << c.name;  // the header's colour type
        Image back;
        ASSERT_TRUE(back.loadFile(path.string())) << c.name;
        EXPECT_EQ(back.pixels, c.image.pixels) << c.name;
    }
}

TEST_F(ImageTest, PremultiplyAndBack) {
    Image image = rendertest::solidImage(1, 1, {255, 128, 0, 64});
    image.premultiply();
    // 255 * 64 / 255 is 64 and 128 * 64 / 255 is about 32.
    EXPECT_TRUE(near(pixel(image, 0, 0), {64, 32, 0, 64}, 1));
    image.unpremultiply();
    // At alpha 64 one step of a premultiplied byte is worth about 4 straight steps, so the way
    // back is only approximate: 32 * 255 / 64 is 127.5.
    EXPECT_TRUE(near(pixel(image, 0, 0), {255, 128, 0, 64}, 3));
    // Alpha 0 leaves nothing to divide by; the expected result is a pixel of zeros, not the old
    // colour.
    Image clear = rendertest::solidImage(1, 1, {9, 9, 9, 0});
    clear.premultiplied = true;
    clear.unpremultiply();
    EXPECT_EQ(pixel(clear, 0, 0), (Color4B{0, 0, 0, 0}));
}

TEST_F(ImageTest, JpegDecodesByContentWhateverTheName) {
    for (bool progressive : {false, true}) {
        auto path = dir / (progressive ? "progressive.png" : "baseline.png");  // misleading names
        writeAll(path, encodeJpeg(16, 32, progressive));
        Image image;
        ASSERT_TRUE(image.loadFile(path.string())) << path;
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.height, 32);
        // Rows run top to bottom: the gradient starts dark at the top.
        EXPECT_TRUE(near(pixel(image, 8, 0), {200, 0, 40, 255}, 6));
        // JPEG is lossy, hence the margin of 6. It has no alpha channel, so the pixels are
        // expected to come out opaque.
        EXPECT_TRUE(near(pixel(image, 8, 31), {200, 255, 40, 255}, 6));
    }
}

TEST_F(ImageTest, BrokenFilesFailWithOneLogLineNamingTheFile) {
    Image good = rendertest::solidImage(64, 64, {1, 2, 3, 255});
    // Red steps by 7 and wraps at 256. A flat picture would compress so far that the cuts below
    // would not land where they are meant to.
    for (int i = 0; i < 64 * 64; ++i) good.pixels[i * 4] = uint8_t(i * 7);  // keeps the PNG large
    auto png = readAll(rendertest::writePng(dir / "good.png", good));
    auto jpeg = encodeJpeg(64, 64, false);
    auto progressive = encodeJpeg(64, 64, true);
    ASSERT_GT(png.size(), 200u);

    // Takes the bytes by value, so one good file serves several cases. A keep beyond the size
    // would pad with zeros instead of cutting.
    auto cut = [](std::vector<uint8_t> bytes, size_t keep) {
        bytes.resize(keep);
        return bytes;
    };
    auto corrupt = png;
    corrupt[png.size() / 2] ^= 0x5a;  // a CRC and zlib mismatch in the image data
    // Twenty bytes of PNG end inside the header chunk, after the width and before the height.
    // Dropping the last 30 removes the 12-byte end chunk and 18 bytes before it.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"png-header-only.png", cut(png, 20)},
        {"png-half.png", cut(png, png.size() / 2)},
        {"png-short-data.png", cut(png, png.size() - 30)},
        {"png-corrupt.png", corrupt},
        {"jpeg-header-only.jpg", cut(jpeg, 40)},
        {"jpeg-half.jpg", cut(jpeg, jpeg.size() / 2)},
        {"jpeg-progressive-half.jpg", cut(progressive, progressive.size() / 2)},
        {"not-an-image.png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}},
        {"empty.png", {}},
    };
    for (const auto& c : cases) {
        auto path = dir / c.name;
        writeAll(path, c.bytes);
        // A fresh capture for each case, so the count below covers this one load only.
        rendertest::LogCapture logs;
        Image image;
        EXPECT_FALSE(image.loadFile(path.string())) << c.name;
        // Stops the test unless there is exactly one line, since the next check indexes it.
        ASSERT_EQ(logs.lines.size(), 1u) << c.name;
        EXPECT_NE(logs.lines[0].find(c.name), std::string::npos) << logs.lines[0];
        EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
}

TEST_F(ImageTest, FailedSaveLeavesTheOldFileAndNoTemporary) {
    // The folder cannot exist: its parent is a regular file (this holds even for root).
    std::ofstream(dir / "plain-file") << "x";
    Image image = rendertest::solidImage(4, 4, {0, 255, 0, 255});
    rendertest::LogCapture logs;
    EXPECT_FALSE(image.savePng((dir / "plain-file" / "out.png").string()));
    EXPECT_EQ(logs.lines.size(), 1u);

    // A save that fails midway (the file size limit) keeps the old file as it was.
    auto target = dir / "keep.png";
    Image old = rendertest::solidImage(2, 2, {255, 0, 0, 255});
    rendertest::writePng(target, old);
    auto before = readAll(target);
    Image big = rendertest::solidImage(256, 256, {0, 0, 0, 255});
    // Scatters the byte values so that the picture compresses poorly and its file far outgrows the
    // limit set below.
    for (size_t i = 0; i < big.pixels.size(); ++i) big.pixels[i] = uint8_t((i * 2654435761u) >> 13);
    {
        // The limit leaves 64 bytes more than the old file, far too few for the big picture, and
        // lasts only for this block.
        rendertest::FileSizeLimit limit(before.size() + 64);
        EXPECT_FALSE(big.savePng(target.string()));
    }
    EXPECT_EQ(readAll(target), before);
    size_t entries = 0;
    // The comparison adds 0 or 1, so this counts everything but the plain file; only keep.png
    // should remain.
    for (auto& e : std::filesystem::directory_iterator(dir)) entries += e.path().filename() != "plain-file";
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
}

// The largest fully opaque rectangle, from pictures drawn as rows of '#' (opaque), '+'
// (translucent) and '.' (transparent).
TEST(ImageOpaqueBox, IsTheLargestRectangleOfFullyOpaquePixels) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        PixelBox box;
    };
    // Boxes are half open: {1, 1, 2, 2} is the single pixel at (1, 1). The sizes decide each case:
    // the wide bar has 5 pixels against 4 in the column, and under the skyline 5 x 3 = 15 beats
    // the full-width 6 x 2 = 12.
    const Case cases[] = {
        {"nothing opaque", {"...", "+++"}, {}},
        {"all opaque", {"###", "###"}, {0, 0, 3, 2}},
        {"one pixel", {"...", ".#.", "..."}, {1, 1, 2, 2}},
        {"the wide bar wins over the tall one", {"#....", "#....", "#####", "#...."}, {0, 2, 5, 3}},
        {"a translucent hole splits the middle", {"######", "###+##", "######"}, {0, 0, 3, 3}},
        {"a stepped edge", {"..####", ".#####", "######", "######"}, {2, 0, 6, 4}},
        {"under a skyline", {".#..#.", "######", "######", ".#####"}, {1, 1, 6, 4}},
    };
    for (const Case& c : cases) {
        Image image;
        image.height = int(c.rows.size());
        // The first row sets the width for all, so the rows of a case must be equally long; a
        // shorter one would be read past its end.
        image.width = int(std::strlen(c.rows[0]));
        image.pixels.assign(size_t(image.width * image.height) * 4, 200);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const char k = c.rows[size_t(y)][x];
                // '+' becomes 254, the closest value to opaque, so only an exact test for 255
                // passes.
                image.pixels[size_t(y * image.width + x) * 4 + 3] = k == '#' ? 255 : k == '+' ? 254 : 0;
            }
        EXPECT_EQ(image.largestOpaqueBox(), c.box) << c.name;
    }
}

// Pictures of scattered opaque stretches, checked against every rectangle they hold: the box
// found is wholly opaque and no opaque rectangle is larger.
TEST(ImageOpaqueBox, NoOpaqueRectangleIsLargerThanTheOneFound) {
    // The standard fixes the sequence mt19937 gives for a seed, so a failing round can be
    // repeated. Plain remainders are used because library distributions may differ between
    // implementations.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Image image;
        // The sizes stay small to keep the search below affordable: 14 x 10 pixels hold 105 * 55 =
        // 5775 rectangles.
        image.width = 1 + int(random() % 14);
        image.height = 1 + int(random() % 10);
        image.pixels.assign(size_t(image.width * image.height) * 4, 90);
        // From 40 to 99 percent, so rounds range from scattered pixels to nearly solid pictures.
        const unsigned opaqueShare = 40 + random() % 60;  // in percent
        auto opaque = [&](int x, int y) { return image.pixels[size_t(y * image.width + x) * 4 + 3] == 255; };
        // The remainder by 255 gives 0 to 254, so a pixel meant to be not opaque never turns out
        // as 255 by chance.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.pixels[size_t(y * image.width + x) * 4 + 3] =
                    random() % 100 < opaqueShare ? 255 : uint8_t(random() % 255);
        long largest = 0;
        // Tries every top-left corner with every exclusive bottom-right corner, so single pixels
        // and the whole picture are both included.
        for (int y0 = 0; y0 < image.height; ++y0)
            for (int x0 = 0; x0 < image.width; ++x0)
                for (int y1 = y0 + 1; y1 <= image.height; ++y1)
                    for (int x1 = x0 + 1; x1 <= image.width; ++x1) {
                        bool all = true;
                        for (int y = y0; y < y1 && all; ++y)
                            for (int x = x0; x < x1 && all; ++x) all = opaque(x, y);
                        if (all) largest = std::max(largest, long(x1 - x0) * long(y1 - y0));
                    }
        const PixelBox box = image.largestOpaqueBox();
        // Compares areas, not boxes, because several rectangles may share the largest size. With
        // no opaque pixel, largest stays 0 and the box must be empty.
        ASSERT_EQ(box.area(), largest) << "round " << round;
        // Has to come before the loop below, which would index outside the pixels if the box left
        // the picture.
        ASSERT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= image.width && box.y1 <= image.height);
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) ASSERT_TRUE(opaque(x, y)) << "round " << round;
    }
}

}  // namespace

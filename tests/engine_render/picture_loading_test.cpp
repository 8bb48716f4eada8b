// Pictures are decoded off the game thread: a texture knows its size at once, a frame shows every
// picture it draws, a window's frame may be held back while pictures load, a damaged picture is
// found out when its pixels are decoded, and a scene switch lets go of the pictures no node holds.

#include <chrono>
#include <fstream>
#include <thread>

#include <zlib.h>

#include "RenderTestSupport.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/BlockedWorkers.h"

using namespace engine;
using namespace rendertest;

namespace {

// Follows small pictures from file to screen: the header gives a texture its size, the pixels are
// decoded in the background or when a frame needs them, then uploaded and drawn. Tests that block
// the workers prove that the frame itself can finish a picture, while others step the Director to
// see whether a frame is held back or shown. The texture cache, Director and trace capture are
// shared by the whole process, so tests put back the settings they change and reset the Director
// around its use.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// The temporary stream closes at the end of the statement, so the file is complete before anything
// loads it.
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A PNG whose every chunk is whole (lengths and CRCs right) but whose pixel data is no zlib
// stream: only decoding its pixels can tell.
std::vector<uint8_t> pngWithBadPixelData(const std::vector<uint8_t>& good) {
    // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13 and CRC 4. The
    // good file must therefore have at least 33 bytes, and its size carries over unchanged.
    std::vector<uint8_t> out(good.begin(), good.begin() + 33);  // signature and IHDR
    // Appends one chunk as length, type, data and CRC. The length counts the data alone, so the
    // empty IEND chunk gets 0.
    auto chunk = [&out](const char* type, const std::vector<uint8_t>& data) {
        const uint32_t n = uint32_t(data.size());
        // PNG numbers are stored high byte first: a length of 64 is written as 0, 0, 0, 64.
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(n >> s));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        // The CRC covers the type and the data but not the length, which is why these two are
        // joined in a buffer of their own.
        const uint32_t crc = uint32_t(crc32(0, body.data(), uInt(body.size())));
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(crc >> s));
    };
    // The lambda works out a fitting length and CRC for these bytes, so chunk checks pass and the
    // fault stays hidden until the data is inflated.
    chunk("IDAT", std::vector<uint8_t>(64, 0x5a));
    chunk("IEND", {});
    return out;
}

class PictureLoading : public FrameTest {
protected:
    // Writes a picture of one colour and returns its path, which the tests also use as the key in
    // the texture cache.
    std::string png(const std::string& name, int w, int h, Color4B c) {
        return rendertest::writePng(dir / name, rendertest::solidImage(w, h, c));
    }
};

TEST_F(PictureLoading, HeadersAloneTellWhetherAndHowBigAPictureIs) {
    const auto goodPng = readBytes(png("a.png", 7, 3, kRed));
    std::vector<uint8_t> badCrc = goodPng;
    // Width is at bytes 16 to 19 and height at 20 to 23, high byte first. The flip turns a height
    // of 3 into 16777219, and the chunk's CRC no longer matches.
    badCrc[20] ^= 1;  // the height, inside the IHDR chunk
    // The file cut short keeps its header whole: the 20 missing bytes are the 12-byte end chunk
    // and 8 before it. A size must still be refused, so reading the header alone is not enough.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
        int w, h;
    } cases[] = {
        {"a whole PNG", goodPng, true, 7, 3},
        {"a PNG cut short", std::vector<uint8_t>(goodPng.begin(), goodPng.end() - 20), false, 0, 0},
        {"a PNG with a damaged header", badCrc, false, 0, 0},
        {"a PNG whose pixel data only is bad", pngWithBadPixelData(goodPng), true, 7, 3},
        {"not a picture", std::vector<uint8_t>(200, 0x33), false, 0, 0},
        {"nothing", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(Image::readSize(c.bytes.data(), c.bytes.size(), w, h), c.ok) << c.what;
        // After a refusal nothing is checked about w and h.
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.what;
            EXPECT_EQ(h, c.h) << c.what;
        }
    }
}

TEST_F(PictureLoading, AJpegHeaderGivesItsSizeUnlessTheFileIsCutShort) {
    // The start of image, an APP0 segment, a frame header (17 x 42) and the end of image.
    const std::vector<uint8_t> frame = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0x00, 0x00,  // SOI, APP0
                                        0xff, 0xc0, 0x00, 0x0b, 0x08, 0x00, 0x2a, 0x00, 0x11, 0x01, 0x01, 0x11, 0x00,
                                        0xff, 0xd9};
    int w = 0, h = 0;
    // The frame header stores height before width, high byte first: 0x00 0x2a is 42 and 0x00 0x11
    // is 17. There is no scan data, so the size has to come from the segments alone.
    ASSERT_TRUE(Image::readSize(frame.data(), frame.size(), w, h));
    EXPECT_EQ(w, 17);
    EXPECT_EQ(h, 42);
    // Drops only the two bytes of the end marker. The frame header is still whole, yet the size
    // must be refused.
    const std::vector<uint8_t> cut(frame.begin(), frame.end() - 2);
    EXPECT_FALSE(Image::readSize(cut.data(), cut.size(), w, h));
}

TEST_F(PictureLoading, ANodeHasItsSizeAtOnceAndTheFirstFrameShowsThePicture) {
    BlockedWorkers blocked;  // nothing gets decoded in the background
    Texture2D* red = TextureCache::instance().addImage(png("red.png", 20, 10, kRed));
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->isLoading());
    RefPtr<Sprite> s(Sprite::createWithTexture(red));
    s->setPosition(100, 200);
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    // The sprite is placed by its centre: 100 - 20 / 2 = 90 and 200 - 10 / 2 = 195. This already
    // holds while the picture is loading.
    EXPECT_EQ(s->boundingBox(), Rect(90, 195, 20, 10));
    // With the workers blocked, drawing this frame is what has to get the picture decoded and
    // uploaded.
    const Image frame = drawFrame(s.get());
    EXPECT_FALSE(red->isLoading());
    EXPECT_TRUE(near(at(frame, 100, 200), kRed));
    EXPECT_EQ(red->getContentSize(), Size(20, 10));
}

TEST_F(PictureLoading, AWindowsFrameIsHeldBackWhilePicturesLoadThenShowsThemWhole) {
    BlockedWorkers blocked;
    Director& director = Director::instance();
    // Drops whatever an earlier test left in the shared Director before the setting and the scene
    // go in.
    director.reset();
    director.setHoldingFrames(true);
    Scene* scene = Scene::create();
    Sprite* s = Sprite::createWithTexture(TextureCache::instance().addImage(png("red.png", 20, 20, kRed)));
    s->setPosition(160, 240);
    scene->addChild(s);
    director.runWithScene(scene);
    // The blocked workers never deliver the picture, so each frame up to the limit is held back.
    for (int i = 0; i < Director::kMaxHeldFrames; ++i) {
        director.mainLoop(1.0f / 60);
        EXPECT_TRUE(director.isFrameHeld()) << "frame " << i;
    }
    director.mainLoop(1.0f / 60);
    EXPECT_FALSE(director.isFrameHeld()) << "after the held frames the frame waits for its pictures";
    EXPECT_TRUE(near(at(gl.readFrame(), 160, 240), kRed));
    // Holding is a setting of the shared Director; left on, it would break the test that expects
    // it to be off.
    director.setHoldingFrames(false);
    director.reset();
}

// A frame whose logic took its time (here its input) uploads nothing on top of it: the frame is
// held back, and the next frame, with time to spare, uploads the picture and shows it.
TEST_F(PictureLoading, AFrameWithNoTimeLeftLeavesItsUploadsToTheNextFrame) {
    Director& director = Director::instance();
    director.reset();
    director.setHoldingFrames(true);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    // Runs the empty scene once, so that starting it does not fall into the frame being tested.
    director.mainLoop(1.0f / 60);
    Texture2D* red = TextureCache::instance().addImage(png("red.png", 20, 20, kRed));
    ASSERT_NE(red, nullptr);
    // The workers are free here because the picture must be decoded before the slow frame begins.
    // The wait gives up after 5000 sleeps of at least a millisecond, and the check below then
    // stops the test.
    for (int i = 0; i < 5000 && !red->isDecoded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(red->isDecoded());
    Sprite* s = Sprite::createWithTexture(red);
    s->setPosition(160, 240);
    scene->addChild(s);

    // A sleep of 30 ms is longer than a whole frame of 1/60 s, about 16.7 ms, so no time is left
    // for uploads.
    director.setInputPump([] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
    director.mainLoop(1.0f / 60);
    // Without the slow pump the next frame has time again.
    director.setInputPump(nullptr);
    EXPECT_TRUE(red->isLoading()) << "decoded, but not uploaded in a frame that had spent its time";
    EXPECT_TRUE(director.isFrameHeld());

    director.mainLoop(1.0f / 60);
    EXPECT_FALSE(red->isLoading());
    EXPECT_FALSE(director.isFrameHeld());
    EXPECT_TRUE(near(at(gl.readFrame(), 160, 240), kRed));
    director.setHoldingFrames(false);
    director.reset();
}

TEST_F(PictureLoading, WithoutHoldingEveryFrameOfTheDirectorIsWhole) {
    BlockedWorkers blocked;
    Director& director = Director::instance();
    director.reset();
    ASSERT_FALSE(director.isHoldingFrames());
    Scene* scene = Scene::create();
    Sprite* s = Sprite::createWithTexture(TextureCache::instance().addImage(png("red.png", 20, 20, kRed)));
    s->setPosition(160, 240);
    scene->addChild(s);
    director.runWithScene(scene);
    // One step has to be enough: with holding off and the workers blocked, the frame must finish
    // the picture itself.
    director.mainLoop(1.0f / 60);
    EXPECT_FALSE(director.isFrameHeld());
    EXPECT_TRUE(near(at(gl.readFrame(), 160, 240), kRed));
    director.reset();
}

TEST_F(PictureLoading, APictureDamagedInsideIsReportedOnceWhenItsPixelsAreDecoded) {
    const auto good = readBytes(png("good.png", 8, 8, kRed));
    writeBytes(dir / "damaged.png", pngWithBadPixelData(good));
    const std::string path = (dir / "damaged.png").string();
    trace::setCapture(true);
    // Events from earlier tests would otherwise be counted below.
    trace::clearCaptured();
    // Starts before the picture is added, so a report made too early counts as well.
    rendertest::LogCapture logs;
    Texture2D* t = TextureCache::instance().addImage(path);
    ASSERT_NE(t, nullptr) << "its header is sound: the size is known";
    EXPECT_EQ(t->getContentSize(), Size(8, 8));
    RefPtr<Sprite> s(Sprite::createWithTexture(t));
    s->setPosition(100, 100);
    const Image first = drawFrame(s.get());
    // Drawn a second time because a report made on each draw would then show up as two.
    drawFrame(s.get());
    EXPECT_TRUE(near(at(first, 100, 100), kBlack)) << "nothing is drawn of it";
    size_t missing = 0;
    // Each matching event adds 1. The defaults stand in for missing fields, so events without a
    // file do not match.
    for (const auto& ev : trace::captured()) missing += ev.value("ev", "") == "missing" && ev.value("file", "") == path;
    trace::setCapture(false);
    EXPECT_EQ(missing, 1u);
    EXPECT_EQ(logs.lines.size(), 1u);
}

TEST_F(PictureLoading, PicturesPutOffUntilDrawnAreDecodedWhenAFrameWantsThem) {
    TextureCache& cache = TextureCache::instance();
    cache.setDecodingAhead(false);
    Texture2D* red = cache.addImage(png("red.png", 20, 20, kRed));
    // Switched back on at once: only this picture is put off, and the shared cache keeps decoding
    // ahead for later tests.
    cache.setDecodingAhead(true);
    // Frames go by; nobody draws it, so it is never decoded.
    for (int i = 0; i < 5; ++i) Texture2D::uploadDecoded(1.0);
    // Five upload passes leave the picture untouched, since being drawn is what asks for its
    // pixels.
    EXPECT_TRUE(red->isLoading());
    RefPtr<Sprite> s(Sprite::createWithTexture(red));
    s->setPosition(50, 60);
    EXPECT_TRUE(near(at(drawFrame(s.get()), 50, 60), kRed));
}

TEST_F(PictureLoading, ASwitchLetsGoOfThePicturesNoNodeHoldsAndKeepsTheSharedOnes) {
    TextureCache& cache = TextureCache::instance();
    const std::string a = png("a.png", 4, 4, kRed), shared = png("shared.png", 4, 4, kRed),
                      b = png("b.png", 4, 4, kRed), held = png("held.png", 4, 4, kRed);
    Director& director = Director::instance();
    director.reset();
    // Builds a scene with one sprite for each file; creating the sprite is what brings the picture
    // into the cache.
    auto sceneOf = [&](std::initializer_list<std::string> files) {
        Scene* scene = Scene::create();
        for (const std::string& f : files) scene->addChild(Sprite::create(f));
        return scene;
    };
    director.runWithScene(sceneOf({a, shared, held}));
    director.mainLoop(1.0f / 60);
    RefPtr<Texture2D> keep(cache.textureForKey(held));  // held outside any scene
    // Kept only to compare addresses: the same pointer afterwards means the texture stayed in the
    // cache.
    Texture2D* sharedBefore = cache.textureForKey(shared);
    // The new scene is built before replaceScene is entered, so its sprite already holds the
    // shared picture when the old scene leaves.
    director.replaceScene(sceneOf({shared, b}));
    // Several frames, so that the switch is carried out and the old scene is let go before the
    // cache is examined.
    for (int i = 0; i < 4; ++i) director.mainLoop(1.0f / 60);
    EXPECT_EQ(cache.textureForKey(a), nullptr) << "the scene that left took it";
    EXPECT_EQ(cache.textureForKey(shared), sharedBefore) << "the next scene shares it";
    EXPECT_NE(cache.textureForKey(b), nullptr);
    EXPECT_EQ(cache.textureForKey(held), keep.get()) << "a holder keeps it";
    director.reset();
}

}  // namespace

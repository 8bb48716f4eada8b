// A frame that begins as the frame before it did (the same clear, then the same batches) is
// started from a copy of that beginning: the frames are the same to the bit as frames drawn
// afresh, whatever changes between them, and the draw counts are those of the batches submitted.

#include <functional>

#include "RenderTestSupport.h"
#include "engine/render/FrameStart.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace rendertest;

namespace {

// A smooth picture (any resampling shows in its pixels) in a transparent frame two texels wide,
// so that its opaque middle is drawn apart from the blended rest, as big pictures are.
Image gradient(int w, int h, int seed) {
    Image image = solidImage(w, h, Color4B{0, 0, 0, 0});
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x)
            setPixel(image, x, y,
                     Color4B{uint8_t((x * 255 / w + seed) % 256), uint8_t((y * 255 / h) % 256),
                             uint8_t((x * y + seed * 7) % 256), 255});
    return image;
}

// A disc with a soft edge and transparent corners.
Image disc(int side, Color4B c) {
    Image image = solidImage(side, side, Color4B{0, 0, 0, 0});
    const float r = float(side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            setPixel(image, x, y, Color4B{c.r, c.g, c.b, uint8_t(a * 255)});
        }
    return image;
}

class FrameStartTest : public FrameTest {
protected:
    // A full-window background (decoded in the background, so its opaque middle is drawn apart),
    // a sprite that stays, one that moves every frame, and a render texture that may be shown.
    struct World {
        RefPtr<Node> root;
        Sprite* background = nullptr;
        Sprite* lower = nullptr;  // shown, the lower half of a background in two parts
        Sprite* still = nullptr;
        Sprite* mover = nullptr;
        RefPtr<RenderTexture> canvas;
        Color4F clear{0, 0, 0, 1};
        std::string backgroundFile;
    };
    using Change = std::function<void(int frame, World&)>;

    World build() {
        TextureCache& cache = TextureCache::instance();
        cache.removeAllTextures();
        AutoreleasePool::instance().drain();
        World w;
        w.root = Node::create();
        w.backgroundFile = writePng(dir / "bg.png", gradient(240, 360, 0));
        w.background = Sprite::createWithTexture(cache.addImage(w.backgroundFile));
        w.background->setPosition(160, 240);
        w.background->setScale(320.0f / 240);
        w.root->addChild(w.background);
        w.lower = Sprite::createWithTexture(w.background->getTexture());
        w.lower->setVisible(false);
        w.root->addChild(w.lower);
        Texture2D* round = cache.addImage(writePng(dir / "disc.png", disc(40, Color4B{240, 120, 30, 255})));
        w.still = Sprite::createWithTexture(round);
        w.still->setPosition(100, 300);
        w.root->addChild(w.still);
        w.mover = Sprite::createWithTexture(round);
        w.mover->setOpacity(200);
        w.root->addChild(w.mover);
        return w;
    }

    // The frames of a run, the scene changed before each as `change` says; counts the frames
    // started from the copy.
    std::vector<Image> run(bool keep, const Change& change, int frames, unsigned& copies,
                           std::vector<unsigned>& drawCalls) {
        gl.renderer().setKeepsFrameStart(keep);
        World w = build();
        std::vector<Image> out;
        for (int k = 0; k < frames; ++k) {
            change(k, w);
            w.mover->setPosition(40 + 7.3f * float(k), 60 + 3.1f * float(k));
            out.push_back(drawFrame(w.root.get(), w.clear));
            copies += gl.renderer().lastFrameStats().startCopied;
            drawCalls.push_back(gl.renderer().lastFrameStats().drawCalls);
        }
        gl.renderer().setKeepsFrameStart(true);
        return out;
    }
};

// The copy is taken once the start has stood still for FrameStart::kStillFrames frames, and
// frames started from it come before the change.
constexpr int kChangeAt = FrameStart::kStillFrames + 4;
constexpr int kFrames = kChangeAt + 5;

TEST_F(FrameStartTest, FramesStartedFromTheCopyAreTheFramesDrawnAfresh) {
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"nothing changes but the sprite that moves", [](int, World&) {}},
        {"the background's pixels are replaced",
         [](int k, World& w) {
             if (k == kChangeAt) w.background->getTexture()->update(gradient(240, 360, 90));
         }},
        {"the background moves by a fraction of a pixel",
         [](int k, World& w) {
             if (k == kChangeAt) w.background->setPosition(160.2f, 240);
         }},
        {"the sprite drawn after the background starts to move",
         [](int k, World& w) {
             if (k >= kChangeAt) w.still->setPosition(100 + 5.5f * float(k), 300);
         }},
        {"the lower half of a background in two parts starts to move",
         [](int k, World& w) {
             if (k == 0) {
                 w.background->setScaleY(240.0f / 360);
                 w.background->setPositionY(360);
                 w.lower->setVisible(true);
                 w.lower->setScaleX(320.0f / 240);
                 w.lower->setScaleY(240.0f / 360);
                 w.lower->setPosition(160, 120);
             }
             if (k >= kChangeAt) w.lower->setPositionX(160 + 0.3f * float(k));
         }},
        {"the background turns to nearest sampling",
         [](int k, World& w) {
             if (k == kChangeAt) w.background->getTexture()->setAntiAlias(false);
         }},
        {"the clear colour changes",
         [](int k, World& w) {
             if (k == kChangeAt) w.clear = Color4F{0.2f, 0.4f, 0.6f, 1};
         }},
        {"the background's texture goes and a new one is made (perhaps under the same name)",
         [](int k, World& w) {
             if (k != kChangeAt) return;
             TextureCache::instance().removeTextureForKey(w.backgroundFile);
             RefPtr<Texture2D> made(new Texture2D());
             made->release();
             w.background->setTexture(nullptr);  // the old texture is deleted now
             ASSERT_TRUE(made->initWithImage(gradient(240, 360, 170)));
             w.background->setTexture(made.get());
             w.background->setTextureRect(Rect(0, 0, 240, 360));
         }},
        {"a render texture shown under everything is drawn into between frames",
         [](int k, World& w) {
             if (k == 0) {
                 w.canvas = RenderTexture::create(320, 480);
                 w.canvas->setPosition(160, 240);
                 w.root->addChild(w.canvas.get(), -1);
                 w.background->setOpacity(128);
             }
             const float shade = k >= kChangeAt ? 0.1f * float(k) : 0.0f;
             if (k == 0 || k >= kChangeAt) w.canvas->clear(shade, 0.5f, 1 - shade, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned copies = 0, freshCopies = 0;
        std::vector<unsigned> calls, freshCalls;
        const std::vector<Image> fresh = run(false, c.change, kFrames, freshCopies, freshCalls);
        const std::vector<Image> kept = run(true, c.change, kFrames, copies, calls);
        EXPECT_EQ(freshCopies, 0u);
        EXPECT_GE(copies, 2u) << "the copy is drawn before the change";
        EXPECT_EQ(calls, freshCalls);
        for (int k = 0; k < kFrames; ++k) EXPECT_TRUE(kept[k].pixels == fresh[k].pixels) << "frame " << k;
    }
}

// A frame that does not begin afresh on the whole frame is never started from a copy: a
// viewport on part of the frame (what lies around it is the frame before's), or a start covering
// too little of the frame to pay for copying all of it.
TEST_F(FrameStartTest, OnlyAStartThatCoversTheWholeFrameIsCopied) {
    World w = build();
    unsigned copies = 0;
    for (int k = 0; k < kFrames; ++k) {
        w.mover->setPosition(40 + 7.3f * float(k), 60);
        drawFrame(w.root.get(), w.clear, Rect(0, 40, 640, 880));
        copies += gl.renderer().lastFrameStats().startCopied;
    }
    EXPECT_EQ(copies, 0u) << "a letterboxed viewport";
    w.background->setScale(0.5f);
    for (int k = 0; k < kFrames; ++k) {
        w.mover->setPosition(40 + 7.3f * float(k), 60);
        drawFrame(w.root.get(), w.clear);
        copies += gl.renderer().lastFrameStats().startCopied;
    }
    EXPECT_EQ(copies, 0u) << "a background on a quarter of the frame";
}

// A background that stands still only for moments between its moves (a road moved on in steps)
// never has the copy taken; one that then stays still has it taken once it has stood long enough.
TEST_F(FrameStartTest, AStartStillOnlyForMomentsIsNotCopied) {
    World w = build();
    unsigned copies = 0;
    const int moments = FrameStart::kStillFrames - 1;
    for (int k = 0; k < 4 * moments; ++k) {
        if (k % moments == 0) w.background->setPositionX(160 + float(k / moments));
        w.mover->setPosition(40 + 7.3f * float(k), 60);
        drawFrame(w.root.get(), w.clear);
        copies += gl.renderer().lastFrameStats().startCopied;
    }
    EXPECT_EQ(copies, 0u);
    for (int k = 0; k < FrameStart::kStillFrames + 2; ++k) drawFrame(w.root.get(), w.clear);
    EXPECT_EQ(gl.renderer().lastFrameStats().startCopied, 1u) << "still long enough";
}

// Screenshots read mid-run and a lost context see the same frames as a run drawn afresh.
TEST_F(FrameStartTest, ACopyDoesNotOutliveItsContext) {
    World w = build();
    for (int k = 0; k < FrameStart::kStillFrames + 3; ++k) drawFrame(w.root.get());
    ASSERT_EQ(gl.renderer().lastFrameStats().startCopied, 1u);
    const Image before = drawFrame(w.root.get());
    ASSERT_TRUE(gl.recreateContext());
    const Image after = drawFrame(w.root.get());
    EXPECT_EQ(gl.renderer().lastFrameStats().startCopied, 0u);
    EXPECT_TRUE(after.pixels == before.pixels);
    for (int k = 0; k < FrameStart::kStillFrames + 1; ++k) drawFrame(w.root.get());
    EXPECT_TRUE(drawFrame(w.root.get()).pixels == before.pixels);
    EXPECT_EQ(gl.renderer().lastFrameStats().startCopied, 1u);
}

}  // namespace

#pragma once
// The portrait designer driven through the harness: panels, brushes, strokes, canvas pixels and
// the saved picture.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "support/GameFixture.h"
#include "support/PictureCompare.h"
#include "engine_render/RenderTestSupport.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/services/FileUtils.h"
#include "portrait/Design_Portrait.h"
#include "portrait/PictureCapture.h"

class PortraitFixture : public GameFixture {
protected:
    // A panel moves for 1 s; a little more sees it settled.
    static constexpr double kPanelMoves = 1.05;

    void openDesigner(const std::string& lang = "en") {
        launch("Design_Portrait", lang);
        d = layer<Design_Portrait>();
        ASSERT_NE(d, nullptr);
    }

    // --- the panels and brushes, as a child taps them ---
    void openPaintPanel() {
        tapNode(d->toolItems[0]);
        harness.wait(kPanelMoves);
    }
    void openStickerPanel() {
        tapNode(d->toolItems[1]);
        harness.wait(kPanelMoves);
    }
    void takeEraser() { tapNode(d->toolItems[2]); }
    engine::MenuItemImage* brushButton(paint::Brush b) const { return d->brushButtons[static_cast<size_t>(b)]; }
    engine::MenuItemImage* swatch(paint::Brush b, int n) const {
        return d->swatches[static_cast<size_t>(b)][static_cast<size_t>(n - 1)];
    }
    // Opens the paint panel, picks the brush and its colour n (the panel closes).
    void paintWith(paint::Brush b, int n) {
        openPaintPanel();
        tapNode(brushButton(b));
        if (b == paint::Brush::Rainbow) {
            tapNode(d->rainbowItem);
        } else {
            tapNode(swatch(b, n));
        }
        harness.wait(kPanelMoves);
    }
    void chooseSticker(int n) {
        openStickerPanel();
        tapNode(d->stickerThumbs[static_cast<size_t>(n - 1)]);
        harness.wait(kPanelMoves);
    }

    // One touch: down at a, a single move to b, up at b.
    void stroke(engine::Vec2 a, engine::Vec2 b) {
        harness.down(a.x, a.y);
        harness.move(b.x, b.y);
        harness.up(b.x, b.y);
    }

    // What the renderer was given while `work` ran, with no frame in between.
    static engine::RenderStats submitted(const std::function<void()>& work) {
        engine::Renderer* r = engine::Renderer::current();
        const engine::RenderStats before = r ? r->frameStats() : engine::RenderStats{};
        work();
        if (r) r->flush();
        const engine::RenderStats after = r ? r->frameStats() : engine::RenderStats{};
        return {after.drawCalls - before.drawCalls, after.quads - before.quads, after.vertices - before.vertices};
    }
    // A touch event handed to the scene at once, without running a frame.
    static void deliver(engine::TouchPhase phase, engine::Vec2 at) {
        engine::InputDispatcher::instance().postTouchPoints(phase, at);
        engine::InputDispatcher::instance().deliver();
    }

    // --- pixels ---
    // The pixel of an upright image under a window point (the image covers the window).
    static engine::Color4B pixelAt(const engine::Image& image, engine::Vec2 point) {
        const float scale = float(image.width) / metrics::win().width;
        int x = int(point.x * scale), y = int((metrics::win().height - point.y) * scale);
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
        return engine::Color4B{p[0], p[1], p[2], p[3]};
    }
    static engine::Color4B canvasPixel(const paint::Canvas* canvas, engine::Vec2 point) {
        return pixelAt(canvas->readPixels(), point);
    }
    // How many pixels of the image are not fully transparent.
    static size_t coveredPixels(const engine::Image& image) {
        size_t n = 0;
        for (size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] != 0;
        return n;
    }
    static bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    // --- the picture file ---
    std::string picturePath() const { return (data_ / PictureCapture::kFileName).string(); }
    // Writes a picture of one colour and the given size into the data folder.
    void writePicture(int w, int h, engine::Color4B colour) const {
        ASSERT_TRUE(rendertest::solidImage(w, h, colour).savePng(picturePath()));
    }
    void writeBytes(const std::string& bytes) const {
        std::ofstream out(picturePath(), std::ios::binary);
        out << bytes;
    }
    static engine::Image readPng(const std::string& path) {
        engine::Image image;
        image.loadFile(path);
        return image;
    }

    Design_Portrait* d = nullptr;
};

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

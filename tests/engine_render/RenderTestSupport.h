#pragma once
// Shared helpers for the renderer tests: a scratch folder, generated images, a headless frame
// and pixel reads.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace rendertest {

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};

inline std::filesystem::path scratchDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("pavolune-render-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline engine::Image solidImage(int w, int h, engine::Color4B c) {
    engine::Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = c.r;
        image.pixels[i + 1] = c.g;
        image.pixels[i + 2] = c.b;
        image.pixels[i + 3] = c.a;
    }
    return image;
}

inline engine::Color4B pixel(const engine::Image& image, int x, int yFromTop) {
    const uint8_t* p = &image.pixels[(size_t(yFromTop) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

inline void setPixel(engine::Image& image, int x, int yFromTop, engine::Color4B c) {
    uint8_t* p = &image.pixels[(size_t(yFromTop) * image.width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

inline std::string writePng(const std::filesystem::path& path, const engine::Image& image) {
    EXPECT_TRUE(image.savePng(path.string())) << path;
    return path.string();
}

// Colour channels within a tolerance (filtering and rounding differ by a step or two).
inline ::testing::AssertionResult near(engine::Color4B got, engine::Color4B want, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
               << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
               << int(want.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

// Makes writes past `bytes` fail (EFBIG) while alive; this binds root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(size_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    std::vector<std::string> lines;
};

// A 640 x 960 headless frame (2 pixels per point, the window fills it exactly).
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.init(640, 960)) << "no headless GL context";
        dir = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        engine::TextureCache::instance().removeAllTextures();
        engine::AutoreleasePool::instance().drain();
        std::filesystem::remove_all(dir);
    }

    // Draws the tree into the frame (cleared to the colour) and reads the frame back.
    engine::Image drawFrame(engine::Node* root, engine::Color4F clear = {0, 0, 0, 1},
                            engine::Rect viewport = engine::Rect(0, 0, 640, 960)) {
        engine::Renderer& r = gl.renderer();
        r.beginFrame(gl.frameWidth(), gl.frameHeight(), viewport, engine::Size(320, 480), gl.framebuffer());
        r.clear(clear);
        root->visit(r, engine::AffineTransform::identity(), true);
        r.endFrame();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return gl.readFrame();
    }

    // A point of the window to the frame pixel (top-left origin) it covers, at 2 pixels per point.
    static engine::Color4B at(const engine::Image& frame, float xPoints, float yPoints) {
        return pixel(frame, int(xPoints * 2), frame.height - 1 - int(yPoints * 2));
    }

    engine::HeadlessGL gl;
    std::filesystem::path dir;
};

}  // namespace rendertest

/*
 * Gives the engine tests temporary files, generated images, captured log lines and a running scene
 * to work with. SceneTest resets the shared director and input dispatcher around each test,
 * because both are singletons whose state would otherwise carry over. Tests then move time forward
 * by calling frame, either directly or through touch and tap, and RecordingLayer writes the input
 * it receives to a list owned by the test. The file helpers build on scratchDir, whose directory
 * the caller has to delete.
 */
#pragma once
// Shared support for the input, menu, label, progress and particle tests.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Trace.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"

namespace uitest {

// Call this only while a test is running, since the name comes from the current test and there is
// none outside one. The process id keeps parallel runs apart. A second call in the same test
// returns the same path and deletes what the first call's user put there.
inline std::filesystem::path scratchDir() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               ("pavolune-ui-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode writes the text byte for byte. The stream closes when the function returns, so
    // the file is complete for a reader that opens it next.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A w x h image of one colour with straight alpha.
inline engine::Image solidImage(int w, int h, engine::Color4B c) {
    engine::Image image;
    image.width = w;
    image.height = h;
    // Both sides are widened before multiplying, so the product is not computed in int. A 200 x
    // 100 image takes 80000 bytes, four for each pixel.
    image.pixels.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = c.r;
        image.pixels[i + 1] = c.g;
        image.pixels[i + 2] = c.b;
        image.pixels[i + 3] = c.a;
    }
    return image;
}

inline std::string writePng(const std::filesystem::path& path, const engine::Image& image) {
    // A failed save marks the test as failed but does not stop it, and the path is returned either
    // way.
    EXPECT_TRUE(image.savePng(path.string())) << path;
    return path.string();
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so the capture must stay where it was built and
        // not be copied.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // This clears the sink and does not put back an earlier one, so captures should not be nested.
    ~LogCapture() { engine::setLogSink(nullptr); }
    // Lines that mention the text.
    size_t count(const std::string& text) const {
        // A line counts once however often the text occurs in it.
        size_t n = 0;
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;
};

// A fresh director running `scene` after one frame; the input dispatcher installed.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::Director::instance().setFrameSize(640, 960);
        engine::InputDispatcher::instance().reset();
        engine::InputDispatcher::instance().install();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        frame();
    }
    void TearDown() override {
        engine::InputDispatcher::instance().reset();
        engine::Director::instance().reset();
        // The pool is drained last, so objects that the two resets leave in it are freed before
        // the next test.
        engine::AutoreleasePool::instance().drain();
    }
    // The step is fixed, so tests can count time in frames: 30 calls are half a second,
    // independent of the real clock.
    static void frame() { engine::Director::instance().mainLoop(1.0f / 60.0f); }
    // One touch event in window points, then one frame.
    static void touch(engine::TouchPhase phase, float x, float y, int finger = 0) {
        engine::InputDispatcher::instance().postTouchPoints(phase, engine::Vec2(x, y), finger);
        frame();
    }
    // A tap takes two frames, one for each phase, so running actions advance by 1/30 s.
    static void tap(float x, float y) {
        touch(engine::TouchPhase::Began, x, y);
        touch(engine::TouchPhase::Ended, x, y);
    }
    engine::Scene* scene = nullptr;
};

// A layer that writes what it receives into a shared list ("name:began" ...).
class RecordingLayer : public engine::Layer {
public:
    // The list is borrowed and must outlive the layer. The creation reference goes to the
    // autorelease pool, so the caller has to add the layer to a parent or retain it before the
    // pool drains.
    static RecordingLayer* create(const std::string& name, std::vector<std::string>* log) {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->name_ = name;
        layer->log_ = log;
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    std::function<void(RecordingLayer*)> onBegan, onBack;
    void touchBegan(engine::Touch* t) override {
        // The entry is written before the callback runs, so anything the callback logs comes after
        // it.
        record("began", t);
        if (onBegan) onBegan(this);
    }
    void touchMoved(engine::Touch* t) override { record("moved", t); }
    void touchEnded(engine::Touch* t) override { record("ended", t); }
    void touchCancelled(engine::Touch* t) override { record("cancelled", t); }
    void keyBackClicked() override {
        log_->push_back(name_ + ":back");
        if (onBack) onBack(this);
    }
    void didAccelerate(const engine::Acceleration& a) override {
        // The conversion drops digits towards zero, so 0.57 is logged as 5 and -0.57 as -5. Tests
        // can compare the text without float noise.
        log_->push_back(name_ + ":accel " + std::to_string(int(a.x * 10)) + "," + std::to_string(int(a.y * 10)));
    }
    engine::Vec2 lastLocation;

private:
    void record(const char* what, engine::Touch* t) {
        log_->push_back(name_ + ":" + what);
        lastLocation = t->getLocation();
    }
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

}  // namespace uitest

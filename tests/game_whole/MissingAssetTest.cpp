// A scene whose first asset is missing is still built and shows the rest of itself, as a child
// would want rather than a black screen; the trace names the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

struct FirstAsset {
    const char* scene;
    const char* file;  // the first asset the scene loads
};

void PrintTo(const FirstAsset& c, std::ostream* out) { *out << c.scene << " without " << c.file; }

// The complete screen is left out: on a first start it shows only the saved picture, which is
// not there yet, and its replay button.

const FirstAsset kFirstAssets[] = {
    {"SplashActivity", "splash_zelvaro_portarit.png"},
    {"HelloWorld", "main_background.png"},
    {"LevelScreen", "main_background.png"},
    {"Phase1", "phase1_bg.jpg"},
    {"Phase2", "phase2_i-pad.png"},
    {"Phase4", "phase4_background.png"},
    {"Phase5", "main_background.png"},
    {"Design_Portrait", "Default.png"},
    {"FallDown", "sparklesBackgroundAlways.plist"},
    {"SumOn_Playarea", "sumon_minigame_bg.png"},
};

// Share of the frame's pixels that are not black.
double litShare(const engine::Image& image) {
    size_t lit = 0;
    const size_t pixels = size_t(image.width) * size_t(image.height);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &image.pixels[i * 4];
        lit += (p[0] | p[1] | p[2]) > 16;
    }
    return pixels ? double(lit) / double(pixels) : 0;
}

class MissingFirstAsset : public GameFixture, public ::testing::WithParamInterface<FirstAsset> {
protected:
    // The game's assets, every file but one, as links in a folder of the test's own.
    void SetUp() override {
        GameFixture::SetUp();
        const char* env = std::getenv("PAVOLUNE_ASSETS");
        ASSERT_TRUE(env && *env) << "PAVOLUNE_ASSETS names the game's assets";
        assets_ = data_.parent_path() / (data_.filename().string() + "-assets");
        fs::remove_all(assets_);
        fs::create_directories(assets_);
        for (const auto& entry : fs::directory_iterator(env)) {
            if (entry.path().filename() == GetParam().file) continue;
            fs::create_symlink(fs::absolute(entry.path()), assets_ / entry.path().filename());
        }
    }
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(assets_);
    }
    void launchWithout(const std::string& scene) {
        engine::platform::Options options;
        options.headless = true;
        options.data = data_.string();
        options.assets = assets_.string();
        options.start = scene;
        options.lang = "en";
        options.seed = 1;
        ASSERT_TRUE(harness.start(options)) << harness.error();
    }
    fs::path assets_;
};

INSTANTIATE_TEST_SUITE_P(Scenes, MissingFirstAsset, ::testing::ValuesIn(kFirstAssets),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_P(MissingFirstAsset, TheSceneIsBuiltAndShowsTheRest) {
    const FirstAsset& c = GetParam();
    launchWithout(c.scene);
    harness.wait(1.5);
    EXPECT_FALSE(events("missing", "file", c.file).empty()) << c.file;
    // The scene's own layer was made: the trace names the scene by it.
    EXPECT_EQ(sceneName(), c.scene);
    const engine::Image frame = harness.shot();
    EXPECT_GT(litShare(frame), 0.01) << "a black screen";
    // A tap does no harm.
    harness.tap(160, 240);
    harness.wait(0.5);
    EXPECT_NE(harness.runningScene(), nullptr);
}

class MissingSplashPicture : public MissingFirstAsset {};

INSTANTIATE_TEST_SUITE_P(Splash, MissingSplashPicture,
                         ::testing::Values(FirstAsset{"SplashActivity", "splash_zelvaro_portarit.png"}));

TEST_P(MissingSplashPicture, ThePlayButtonStillOpensTheStartScreen) {
    launchWithout("");
    harness.wait(0.5);
    const engine::Vec2 play = engine::harness::designToPoints(398, 236);
    harness.tap(play.x, play.y);
    harness.wait(0.5);
    EXPECT_EQ(sceneName(), "HelloWorld");
}

}  // namespace

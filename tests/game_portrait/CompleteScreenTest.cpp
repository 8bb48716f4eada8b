// The game complete screen: the picture or its fallback, replay, Back, touches, host calls.
#include "PortraitFixture.h"

#include "portrait/GameCompliteScreen.h"

namespace {

using engine::Color4B;

// Opens the game complete screen and checks what it builds from the picture file on disk, which
// host calls and hits it sends, and where its replay button leads. A test that needs a picture
// writes it before openScreen, so that the file is in place when the scene is created. The layer
// openScreen returns may be null, which is why tests that use it assert it first. Where a test
// counts sounds or log lines, it clears the captured trace just before the action, so that nothing
// from the launch is counted.
class CompleteScreenTest : public PortraitFixture {
protected:
    GameCompliteScreen* openScreen() {
        launch("GameCompliteScreen");
        return layer<GameCompliteScreen>();
    }
};

TEST_F(CompleteScreenTest, ShowsTheSavedPictureUnscaledAtTheCentre) {
    writePicture(320, 480, Color4B{250, 160, 40, 255});
    GameCompliteScreen* s = openScreen();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->pictureShown);
    EXPECT_EQ(s->picture->getPosition(), engine::Vec2(160, 240));
    EXPECT_EQ(s->picture->getContentSize(), engine::Size(320, 480));
    EXPECT_FLOAT_EQ(s->picture->getScale(), 1.0f);
    // Window points count from the bottom and image rows from the top, so (40, 440) reads column
    // 40, row 40 if the shot is 320 by 480. The point lies far from the replay button near (264,
    // 84), so only the picture can give this colour.
    EXPECT_TRUE(near(pixelAt(harness.shot(), {40, 440}), Color4B{250, 160, 40, 255}, 3));
}

// A case sets either bytes or a size. With both set, the bytes would be written last and replace
// the picture.
struct FallbackCase {
    const char* name;
    std::string bytes;  // empty: no file
    int w, h;           // or a picture of this size
};

class CompleteScreenFallbackTest : public CompleteScreenTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(CompleteScreenFallbackTest, AnUnusablePictureLeavesAnEmptySpriteAtTheCentre) {
    const FallbackCase& c = GetParam();
    if (c.w > 0) writePicture(c.w, c.h, Color4B{250, 160, 40, 255});
    if (!c.bytes.empty()) writeBytes(c.bytes);
    GameCompliteScreen* s = openScreen();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->pictureShown);
    ASSERT_NE(s->picture, nullptr);
    // The sprite is still created and added without a texture, so code that uses the picture
    // member finds a valid node.
    EXPECT_EQ(s->picture->getParent(), s);
    EXPECT_EQ(s->picture->getTexture(), nullptr);
    EXPECT_EQ(s->picture->getPosition(), engine::Vec2(160, 240));
    EXPECT_NE(s->replayItem, nullptr);
    // The screen still plays: replay leads home.
    tapNode(s->replayItem);
    harness.frame();
    EXPECT_EQ(sceneName(), "HelloWorld");
}

// A zero-length string would skip writeBytes and repeat the Missing case, so Empty writes a file
// of one zero byte. WrongSize is a picture that decodes well and is refused for its 400 by 300
// size alone.
INSTANTIATE_TEST_SUITE_P(Files, CompleteScreenFallbackTest,
                         ::testing::Values(FallbackCase{"Missing", "", 0, 0},
                                           FallbackCase{"NotAPng", "\x89PNG\r\n\x1a\n but nothing after", 0, 0},
                                           FallbackCase{"Empty", std::string(1, '\0'), 0, 0},
                                           FallbackCase{"WrongSize", "", 400, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompleteScreenTest, CreationCallsTheHostAndSendsItsScreenName) {
    openScreen();
    std::vector<std::string> calls;
    for (const auto& e : events("host")) calls.push_back(e.value("method", ""));
    // hideMore, mainScreenFalse and the advert, after the launch's own calls.
    ASSERT_GE(calls.size(), 3u);
    // Only the last three calls are compared, in order. The size assertion above keeps end() - 3
    // inside the vector.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"hideMore", "mainScreenFalse", "showInterstitialAd"}));
    bool hit = false;
    for (const auto& e : events("http")) {
        // The closing ampersand makes the whole parameter value match, so a longer name with the
        // same beginning does not count.
        hit = hit || e.value("url", "").find("cd=Game_Complete_Screen&") != std::string::npos;
    }
    EXPECT_TRUE(hit);
}

TEST_F(CompleteScreenTest, TheReplayButtonSitsAtItsPlaceAndLeadsToTheStartScreen) {
    GameCompliteScreen* s = openScreen();
    ASSERT_NE(s, nullptr);
    // The place is given on a 768 by 1024 design and scaled per axis to the 320 by 480 window: 633
    // becomes 263.75 and 180 becomes 84.375.
    EXPECT_EQ(s->replayMenu->getPosition(), engine::Vec2(320.0f * 633 / 768, 480.0f * 180 / 1024));
    EXPECT_FLOAT_EQ(s->replayItem->getScale(), metrics::average());
    engine::trace::clearCaptured();
    tapNode(s->replayItem);
    EXPECT_EQ(events("effect", "file", "other button.mp3").size(), 1u);
    harness.frame();
    EXPECT_EQ(sceneName(), "HelloWorld");
}

TEST_F(CompleteScreenTest, TheEndOfATouchLogsItsPoint) {
    openScreen();
    engine::trace::clearCaptured();
    // Down and up are at different points, so the logged 123 and 321 can only come from the end of
    // the touch. The whole list is compared, so a line logged at touch down would fail the test as
    // well.
    harness.down(100, 300);
    harness.up(123, 321);
    std::vector<std::string> lines;
    for (const auto& e : events("log")) lines.push_back(e.value("text", ""));
    const std::string rule = "============================================";
    EXPECT_EQ(lines, (std::vector<std::string>{rule, " locationX=123", " locationY=321", rule}));
}

}  // namespace

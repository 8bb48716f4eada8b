// The story map: fly-in, highlight of the next phase and the timed switch.
#include "support/GameFixture.h"
#include "shell/HelloWorld.h"
#include "shell/LevelScreen.h"

namespace {

// One case sets the stored phase number, names the thumbnail that should stand out and gives the
// scene that should follow.
struct MapCase {
    int viewNo;
    int pulsing;            // thumbnail index that pulses
    const char* opens;      // the phase that opens at 2.2 s
};

class LevelScreenTest : public GameFixture, public ::testing::WithParamInterface<MapCase> {};

TEST_P(LevelScreenTest, HighlightsTheNextPhaseAndOpensIt) {
    const MapCase c = GetParam();
    launch("HelloWorld");
    // View_No is a global that outlives a single test, so each case sets it and does not rely on
    // what another test left behind.
    View_No = c.viewNo;
    engine::Director::instance().replaceScene(LevelScreen::scene());
    // The scene change takes effect during a frame, so the name can be checked only after one has
    // run.
    harness.frame();
    ASSERT_EQ(sceneName(), "LevelScreen");
    auto* map = layer<LevelScreen>();
    ASSERT_NE(map, nullptr);

    harness.wait(0.9);  // the highlight started at 0.7 s
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (i == c.pulsing) {
            EXPECT_EQ(map->thumbnail(i)->getOpacity(), 255);
            EXPECT_GT(map->thumbnail(i)->numberOfRunningActions(), 0u);
        } else {
            // The other four thumbnails stay at about half opacity, since 127 is half of 255
            // rounded down. A second highlighted thumbnail would fail here.
            EXPECT_EQ(map->thumbnail(i)->getOpacity(), 127);
        }
    }
    harness.wait(1.2);  // 2.1 s: still on the map
    EXPECT_EQ(sceneName(), "LevelScreen");
    // This brings the total to 2.3 s, so the switch is caught between 2.1 s and 2.3 s.
    harness.wait(0.2);
    EXPECT_EQ(sceneName(), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Phases, LevelScreenTest,
                         ::testing::Values(MapCase{0, 0, "Phase1"}, MapCase{1, 1, "Phase2"},
                                           MapCase{4, 4, "Phase5"}),
                         [](const auto& info) { return std::string(info.param.opens); });

class LevelScreenBackTest : public GameFixture {};

TEST_F(LevelScreenBackTest, BackAfterOneSecondReturnsToTheStartScreenAndDropsTheSwitch) {
    launch("LevelScreen");
    View_No = 0;
    harness.wait(0.5);
    harness.back();  // before 1 s: ignored
    EXPECT_EQ(sceneName(), "LevelScreen");
    harness.wait(1.0);  // 1.5 s
    harness.back();
    harness.frame();
    EXPECT_EQ(sceneName(), "HelloWorld");
    EXPECT_FALSE(events("log", "text", "in keybackclicked").empty());
    // By now about 3.5 s have passed since the map opened, well beyond the 2.2 s switch, so a
    // timer that survived the scene change would have fired.
    harness.wait(2.0);
    EXPECT_EQ(sceneName(), "HelloWorld");
    // The event list also catches a Phase1 scene that opened and closed again during the wait,
    // which the name check above would miss.
    EXPECT_TRUE(events("scene", "name", "Phase1").empty());
}

TEST_F(LevelScreenBackTest, PlayOnTheStartScreenLeadsThroughTheMapIntoPhaseOne) {
    launch("HelloWorld");
    harness.wait(3.0);  // the buttons have jumped into place
    auto* start = layer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    tapNode(start->button(1));
    harness.frame();
    ASSERT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(View_No, 0);
    // The clock is read once the map is already showing, so the time spent on the start screen
    // does not count.
    const double opened = harness.gameTime();
    harness.wait(2.1);
    EXPECT_EQ(sceneName(), "LevelScreen");
    harness.wait(0.2);
    EXPECT_EQ(sceneName(), "Phase1");
    // The two waits add up to 2.3 s. The tolerance of 0.05 s allows for waits that end on whole
    // frames.
    EXPECT_NEAR(harness.gameTime() - opened, 2.3, 0.05);
}

TEST_F(LevelScreenBackTest, ThumbnailsLandOnTheirTargetsAtNaturalScale) {
    launch("LevelScreen");
    harness.wait(0.8);
    auto* map = layer<LevelScreen>();
    ASSERT_NE(map, nullptr);
    const engine::Vec2 first = metrics::designPoint(235.360062f, 761.624329f);
    EXPECT_NEAR(map->thumbnail(0)->getPositionX(), first.x, 0.01);
    EXPECT_NEAR(map->thumbnail(0)->getPositionY(), first.y, 0.01);
    EXPECT_NEAR(map->thumbnail(3)->getScaleY(), metrics::naturalY(), 1e-4);
    // The thumbnail may land after several full turns, so the angle is reduced first: 720 degrees
    // counts as upright.
    EXPECT_NEAR(std::fmod(map->thumbnail(2)->getRotation(), 360.0f), 0.0f, 1e-3);
}

}  // namespace

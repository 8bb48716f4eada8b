// The start screen: its entry, its buttons, the sound switch, the language picker and Back.

#include "ShellFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "shell/Globals.h"
#include "shell/HelloWorld.h"
#include "shell/LanguageSelection.h"

using namespace shelltest;

namespace {

// Takes window points, such as buttonTarget() returns; design units go through tapDesign()
// instead.
void tapAt(engine::harness::Harness& h, engine::Vec2 p) { h.tap(p.x, p.y); }

}  // namespace

TEST_F(ShellTest, SplashTapStartsTheMusicThenTheStartScreenSetsItsVolumes) {
    ASSERT_TRUE(startGame("en"));
    tapDesign(100, 900);  // off the play button: only the position is logged
    EXPECT_EQ(runningLayer<HelloWorld>(), nullptr);
    EXPECT_TRUE(events("music").empty());
    EXPECT_FALSE(logged("method called"));

    tapDesign(398, 236);
    EXPECT_TRUE(logged("method called"));
    const auto music = events("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["file"], "BG.mp3");
    EXPECT_EQ(music[0]["loop"], true);

    // In order: 0.2 from the splash tap, then the start screen's own 0.5 / 1.0.
    std::vector<std::pair<std::string, double>> volumes;
    // One event may carry either value or both, so each is taken out separately into a single list
    // that keeps the order in which they were set.
    for (const auto& e : events("volume")) {
        if (e.contains("music")) volumes.emplace_back("music", e["music"].get<double>());
        if (e.contains("effects")) volumes.emplace_back("effects", e["effects"].get<double>());
    }
    ASSERT_GE(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].first, "music");
    EXPECT_NEAR(volumes[0].second, 0.2, 1e-6);
    EXPECT_NEAR(*lastVolume("music"), 0.5, 1e-6);
    EXPECT_NEAR(*lastVolume("effects"), 1.0, 1e-6);
    ASSERT_NE(runningLayer<HelloWorld>(), nullptr);
    // The start screen speaks the title once on entry; the title test below counts on this first
    // play.
    EXPECT_EQ(countEffectPlays("Pavolune.mp3"), 1);
}

TEST_F(ShellTest, ButtonsComeToRestOnTheirTargets) {
    ASSERT_TRUE(startGame("en"));
    tapPlay();
    HelloWorld* start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    // The slots are 62 points apart, starting at 76: slot 3 rests at 76 + 2 * 62 = 200.
    const float expectedX[] = {76, 138, 200, 262};
    for (int slot = 1; slot <= HelloWorld::kSlots; ++slot) {
        EXPECT_EQ(HelloWorld::buttonTarget(slot), engine::Vec2(expectedX[slot - 1], 76)) << slot;
        EXPECT_NEAR(start->button(slot)->getPositionX(), expectedX[slot - 1], 1e-3) << slot;
        EXPECT_NEAR(start->button(slot)->getPositionY(), 76, 1e-3) << slot;
    }
    // Design coordinates scaled to the window, axis by axis: x is about 163.8 and y about 384.6.
    // The picture shrinks by the same vertical factor, 480 / 1024 = 0.46875.
    EXPECT_NEAR(start->title()->getPositionX(), 320 * 393.023224f / 768, 1e-3);
    EXPECT_NEAR(start->title()->getPositionY(), 480 * 820.410278f / 1024, 1e-3);
    EXPECT_NEAR(start->title()->getScaleY(), 480.0f / 1024, 1e-5);
    EXPECT_EQ(start->familyLayer()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(start->star()->getParent(), start->button(1));
}

TEST_F(ShellTest, BackWithinTheFirstSecondDoesNothing) {
    ASSERT_TRUE(startGame("en", "HelloWorld"));
    // The start screen is opened directly, so its first second can be timed without the wait
    // inside tapPlay(). 0.5 s is inside the dead time, and the further 0.6 s brings it to 1.1 s,
    // just past it.
    harness_.wait(0.5);
    harness_.back();
    // The "getInstance" call to the host is the sign that Back was acted on.
    EXPECT_EQ(countHost("getInstance"), 0);
    EXPECT_FALSE(logged("Start else"));
    harness_.wait(0.6);
    harness_.back();
    EXPECT_EQ(countHost("getInstance"), 1);
    EXPECT_TRUE(logged("Start else"));
    EXPECT_TRUE(logged("Open Web View......"));
    EXPECT_TRUE(logged("Back Key Click"));
}

TEST_F(ShellTest, ClosedLanguagePickerKeepsItsFlagUntilBack) {
    ASSERT_TRUE(startGame("en"));
    tapPlay();
    HelloWorld* start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    tapAt(harness_, HelloWorld::buttonTarget(3));
    harness_.wait(0.2);
    ASSERT_EQ(isLangOpen, 1);
    ASSERT_NE(lang.get(), nullptr);
    EXPECT_EQ(lang->getParent(), start);
    EXPECT_EQ(countHost("hideMore"), 2);  // the splash, then the language button

    const int showMoreBefore = countHost("showMore");
    tapDesign(675, 850);  // the close button
    EXPECT_EQ(countHost("showMore"), showMoreBefore + 1);
    // Closing only parks the picker: the node stays a child of the start screen and the flag stays
    // 1. Code that reads isLangOpen must not take 1 to mean that the picker can be seen.
    EXPECT_EQ(isLangOpen, 1);
    EXPECT_EQ(lang->getPosition(), engine::Vec2(LanguageSelection::kParkedX, LanguageSelection::kParkedY));

    // The first Back is used up by removing the parked picker and clearing the flag, so the host
    // hears nothing of it. Only the second one reaches the start screen's own Back.
    harness_.back();
    EXPECT_EQ(isLangOpen, 0);
    EXPECT_EQ(lang.get(), nullptr);
    EXPECT_EQ(countHost("getInstance"), 0);
    harness_.back();
    EXPECT_EQ(countHost("getInstance"), 1);
}

TEST_F(ShellTest, PickerBackdropSwallowsTapsOnTheButtonsBelow) {
    ASSERT_TRUE(startGame("en"));
    tapPlay();
    tapAt(harness_, HelloWorld::buttonTarget(3));
    harness_.wait(0.2);
    ASSERT_EQ(isLangOpen, 1);
    // The Play button lies under the backdrop: nothing happens.
    tapAt(harness_, HelloWorld::buttonTarget(1));
    harness_.wait(0.2);
    EXPECT_NE(runningLayer<HelloWorld>(), nullptr);
    // The play button's sound would be the first trace of a tap that got through, even if the
    // scene had not changed yet.
    EXPECT_EQ(countEffectPlays("Play Button.mp3"), 0);
}

TEST_F(ShellTest, OverlappingButtonsActOnTheLowerSlotOnly) {
    ASSERT_TRUE(startGame("en"));
    tapPlay();
    HelloWorld* start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    // The minigame button laid exactly over the language button.
    start->button(4)->stopAllActions();
    // Running actions could move the buttons apart again, so both are stopped before one is laid
    // on the other.
    start->button(3)->stopAllActions();
    start->button(4)->setPosition(start->button(3)->getPosition());
    tapAt(harness_, HelloWorld::buttonTarget(3));
    EXPECT_EQ(isLangOpen, 1);
    // Only slot 3 acted: one tap must not reach both buttons, or two pickers would open at once.
    EXPECT_EQ(isOpenMore, 0);
    EXPECT_EQ(miniGame.get(), nullptr);
}

TEST_F(ShellTest, TitleIgnoresTapsWhileItAnimates) {
    ASSERT_TRUE(startGame("en", "HelloWorld"));
    HelloWorld* start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    const engine::Vec2 title = start->titleTarget();
    harness_.wait(1.5);  // the entry runs for 2 s
    // Guards the test itself: if the entry were shorter, the tap below would prove nothing.
    ASSERT_GT(start->title()->numberOfRunningActions(), 0u);
    tapAt(harness_, title);
    EXPECT_EQ(countEffectPlays("Pavolune.mp3"), 1);  // the voice of the entry only

    harness_.wait(1.0);
    // 2.5 s after the start the entry is over, so this tap is accepted and plays the voice a
    // second time.
    ASSERT_EQ(start->title()->numberOfRunningActions(), 0u);
    tapAt(harness_, title);
    EXPECT_EQ(countEffectPlays("Pavolune.mp3"), 2);
    harness_.wait(0.6);
    // A negative vertical scale means the title is flipped in the middle of its animation. The
    // next tap falls into that time and must not add a third play.
    EXPECT_LT(start->title()->getScaleY(), 0);  // it turns upside down first
    tapAt(harness_, title);
    EXPECT_EQ(countEffectPlays("Pavolune.mp3"), 2);
    harness_.wait(3.0);
    // The animation has to end on the resting scale, or each tap would leave the title a little
    // different.
    EXPECT_NEAR(start->title()->getScaleY(), 480.0f / 1024, 1e-5);
}

TEST_F(ShellTest, SoundOffCarriesIntoANewStartScreen) {
    ASSERT_TRUE(startGame("en"));
    tapPlay();
    HelloWorld* start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    tapAt(harness_, HelloWorld::buttonTarget(2));
    EXPECT_EQ(sound_flag, 0);
    EXPECT_EQ(*lastVolume("music"), 0);
    EXPECT_EQ(*lastVolume("effects"), 0);
    engine::Texture2D* mute = engine::TextureCache::instance().textureForKey("Button_3 mute.png");
    ASSERT_NE(mute, nullptr);
    // Pointer comparison with the cached texture, so the button must really show the mute picture.
    EXPECT_EQ(start->button(2)->getTexture(), mute);

    // Choosing a language builds a new start screen.
    harness_.wait(1.0);
    tapAt(harness_, HelloWorld::buttonTarget(3));
    harness_.wait(0.2);
    // Cleared before the choice, so the zero volumes checked below were set by the new start
    // screen and not left over from the tap on the sound button.
    engine::trace::clearCaptured();
    tapDesign(380, 740);  // French
    harness_.wait(0.5);
    HelloWorld* fresh = runningLayer<HelloWorld>();
    ASSERT_NE(fresh, nullptr);
    // A new button on a new screen: it can only know about the mute from sound_flag, which
    // outlives the scene.
    EXPECT_EQ(fresh->button(2)->getTexture(), mute);
    EXPECT_EQ(*lastVolume("music"), 0);
    EXPECT_EQ(*lastVolume("effects"), 0);

    // And back on: the start screen's 0.5 / 1.0.
    harness_.wait(1.0);
    tapAt(harness_, HelloWorld::buttonTarget(2));
    EXPECT_EQ(sound_flag, 1);
    EXPECT_NEAR(*lastVolume("music"), 0.5, 1e-6);
    EXPECT_NEAR(*lastVolume("effects"), 1.0, 1e-6);
}

TEST_F(ShellTest, LanguagePickerOpensAfterTheStartScreenHit) {
    ASSERT_TRUE(startGame("en"));
    tapPlay();
    tapAt(harness_, HelloWorld::buttonTarget(3));
    std::vector<std::string> screens;
    for (const auto& e : events("http")) {
        const std::string url = e.value("url", "");
        // Cuts out the text between "&cd=" and "&qt=". The 4 is the length of "&cd=", added to the
        // start and taken off the length, so "&cd=start_screen&qt=" gives "start_screen". It
        // relies on both marks being present in this order.
        screens.push_back(url.substr(url.find("&cd=") + 4, url.find("&qt=") - url.find("&cd=") - 4));
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"start_screen", "Language_Selection"}));
}

TEST_F(ShellTest, TapsQueuedInOneFrameOpenOneStartScreen) {
    ASSERT_TRUE(startGame("en"));
    const engine::Vec2 play = design(398, 236);
    engine::InputDispatcher& input = engine::InputDispatcher::instance();
    // Posted straight to the dispatcher with no frame run in between, so both complete taps are
    // waiting when the next frame handles its input. Two harness taps would not test this.
    for (int i = 0; i < 2; ++i) {
        input.postTouchPoints(engine::TouchPhase::Began, play);
        input.postTouchPoints(engine::TouchPhase::Ended, play);
    }
    harness_.frames(3);
    // One music start, one host call and one request: the second tap must not run the play action
    // again while the scene switch is pending.
    EXPECT_EQ(events("music").size(), 1u);
    EXPECT_EQ(countHost("mainScreenTrue"), 1);
    EXPECT_EQ(events("http").size(), 1u);
    EXPECT_NE(runningLayer<HelloWorld>(), nullptr);
}

TEST_F(ShellTest, MinigamePickerOpensOverTheStartScreenAndBackRemovesIt) {
    ASSERT_TRUE(startGame("en"));
    tapPlay();
    HelloWorld* start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    tapAt(harness_, HelloWorld::buttonTarget(4));
    EXPECT_EQ(isOpenMore, 1);
    EXPECT_EQ(isLangOpen, 0);
    ASSERT_NE(miniGame.get(), nullptr);
    EXPECT_EQ(miniGame->getParent(), start);
    EXPECT_EQ(miniGame->getZOrder(), HelloWorld::kPickerZ);

    harness_.wait(1.5);
    // From here on only Back's own effects are captured, so the host calls can be compared as a
    // complete list.
    engine::trace::clearCaptured();
    harness_.back();
    EXPECT_EQ(isOpenMore, 0);
    EXPECT_EQ(miniGame.get(), nullptr);
    // The picker's own Back comes first ("showMore" over the start screen), then the screen's.
    EXPECT_EQ(hostCalls(), (std::vector<HostEvent>{{"showMore", std::nullopt}, {"mainScreenTrue", std::nullopt}}));
    EXPECT_TRUE(logged("Start 1"));
    EXPECT_TRUE(logged("\n\n\nClose"));
}

namespace {

// Button slot 2 (k = 1) waits 0.8 s, skews for 0.4 s and spins for 0.5 s: frames 48 to 102.
constexpr int kWobbleStart = 48;
// At 60 frames a second: 0.8 * 60 = 48 for the start, and (0.8 + 0.4 + 0.5) * 60 = 102 for the
// end. A change to the wobble's timing has to be carried over to both constants.
constexpr int kWobbleEnd = 102;

// Folds a rotation into the range from 0 up to 360. The inner fmod keeps the sign, so 360 is added
// before the second one: -90 becomes 270, and 720 becomes 0.
float turn(const engine::Node* n) { return std::fmod(std::fmod(n->getRotation(), 360.0f) + 360.0f, 360.0f); }

// The rotation is compared after folding, so any number of whole turns counts as upright. The
// skews must be exactly 0.
void expectUpright(const engine::Node* n) {
    EXPECT_EQ(n->getSkewX(), 0.0f);
    EXPECT_EQ(n->getSkewY(), 0.0f);
    EXPECT_NEAR(turn(n), 0.0f, 1e-3);
}

// The start screen with its buttons at rest and no wobble of its own: the tests run the wobble
// and watch the sound button.
class WobbleTest : public ShellTest {
protected:
    void SetUp() override {
        // Must come first: it creates the data folder and clears the state that startGame() relies
        // on. If an assertion here fails, the test body is not run, so the tests can use both
        // pointers unchecked.
        ShellTest::SetUp();
        ASSERT_TRUE(startGame("en"));
        tapPlay();
        start = runningLayer<HelloWorld>();
        ASSERT_NE(start, nullptr);
        // The screen's own timer would start further wobbles during the tests and upset the frame
        // counts.
        start->unschedule(schedule_selector(HelloWorld::fun_buttonWobble));
        harness_.frame();
        sound = start->button(2);
    }
    HelloWorld* start = nullptr;
    engine::Sprite* sound = nullptr;
};

}  // namespace

TEST_F(WobbleTest, TheWobbleSkewsBothWaysThenTurnsUpright) {
    sound->setRotation(45);  // however it stands, the spin ends on the upright angle
    start->fun_buttonWobble(0);
    engine::Vec2 most, least;  // the skews' extremes (x, y)
    // Runs 104 frames, a little past the end at 102, so the final state is the settled one.
    for (int f = 0; f <= kWobbleEnd + 1; ++f) {
        harness_.frame();
        if (f < kWobbleStart) {
            // During the 0.8 s wait the button must not move at all, which also checks the start
            // constant.
            EXPECT_EQ(sound->getSkewX(), 0.0f) << f;
        }
        most = {std::max(most.x, sound->getSkewX()), std::max(most.y, sound->getSkewY())};
        least = {std::min(least.x, sound->getSkewX()), std::min(least.y, sound->getSkewY())};
    }
    EXPECT_NEAR(most.x, 5.0f, 1e-3);
    EXPECT_NEAR(most.y, 5.0f, 1e-3);
    EXPECT_NEAR(least.x, -5.0f, 1e-3);
    EXPECT_NEAR(least.y, -5.0f, 1e-3);
    expectUpright(sound);
    EXPECT_EQ(sound->numberOfRunningActions(), 0u);
}

TEST_F(WobbleTest, TheSpinToSevenHundredTwentyTurnsAWholeTurnFromUpright) {
    start->fun_buttonWobble(0);
    float widest = 0;  // the furthest the button turns from upright during the spin
    for (int f = 0; f <= kWobbleEnd + 1; ++f) {
        harness_.frame();
        // The absolute value makes the check independent of the direction of the spin.
        widest = std::max(widest, std::fabs(sound->getRotation()));
    }
    // Ending upright would also hold if the button never turned. Passing 300 degrees shows that it
    // really went nearly all the way round.
    EXPECT_GT(widest, 300.0f);
    expectUpright(sound);
}

TEST_F(WobbleTest, ATapAtAnyMomentOfTheWobbleLeavesTheButtonUpright) {
    // 55 runs on the same button, one for each frame from 48 to 102, so each wobble starts from
    // what the last tap left behind. An error that builds up would show in a later run.
    for (int at = kWobbleStart; at <= kWobbleEnd; ++at) {
        SCOPED_TRACE(at);
        start->fun_buttonWobble(0);
        harness_.frames(at);
        tapAt(harness_, HelloWorld::buttonTarget(2));  // the sound switch: it jumps in place
        // Together with the frames before the tap this makes 104, so every run gets past the end
        // of the wobble wherever the tap fell.
        harness_.frames(kWobbleEnd + 2 - at);
        expectUpright(sound);
    }
    harness_.wait(0.5);
    EXPECT_EQ(sound->getPosition(), HelloWorld::buttonTarget(2));  // and it lands where it rests
}

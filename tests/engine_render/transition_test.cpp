// Transitions between scenes, played frame by frame: what each kind shows at its start, midway and
// at its end, and the order in which the two scenes are told they enter and leave.

#include <cstring>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "engine/scene/Transition.h"
#include "engine/scene/TransitionFlip.h"
#include "engine/scene/TransitionGrid.h"
#include "engine/scene/TransitionMotion.h"
#include "engine/scene/TransitionProgress.h"

using namespace engine;
using playtest::differsFrom;
using playtest::looksLike;

namespace {

using playtest::incomingScene;
using playtest::kDuration;
using playtest::kHalfway;
using playtest::outgoingScene;

// Pairs a test name with a function that makes the transition from a duration and the incoming
// scene. This hides the differing create() arguments, so every kind can run through the same
// tests.
struct Kind {
    const char* name;
    std::function<Scene*(float, Scene*)> make;
};

// T is named by the caller and Style is deduced from the argument. The lambda keeps its own copy
// of the style, since it is called long after this function has returned.
template <class T, class Style>
Kind styled(const char* name, Style style) {
    return {name, [style](float d, Scene* s) { return T::create(d, s, style); }};
}
Kind flip(const char* name, TransitionFlip::Axis axis, bool zoom) {
    // Captured by value for the same reason: axis and zoom are parameters that are gone when the
    // factory runs.
    return {name, [=](float d, Scene* s) { return TransitionFlip::create(d, s, axis, zoom); }};
}

using Motion = TransitionMotion::Style;
using GridStyle = TransitionGrid::Style;
using Wipe = TransitionProgress::Style;
using Axis = TransitionFlip::Axis;

// Named in test messages by its name.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

// Each entry runs through all the TEST_P tests below, so a new transition needs just a line here.
// The names become part of the test names: googletest wants them unique and made of letters,
// digits and underscores.
const Kind kKinds[] = {
    {"FadeBlack", [](float d, Scene* s) { return TransitionFade::create(d, s); }},
    {"FadeWhite", [](float d, Scene* s) { return TransitionFade::create(d, s, colors::White); }},
    {"CrossFade", [](float d, Scene* s) { return TransitionCrossFade::create(d, s); }},
    flip("FlipX", Axis::X, false),
    flip("FlipY", Axis::Y, false),
    flip("FlipAngular", Axis::Angular, false),
    flip("ZoomFlipX", Axis::X, true),
    flip("ZoomFlipY", Axis::Y, true),
    flip("ZoomFlipAngular", Axis::Angular, true),
    styled<TransitionMotion>("ShrinkGrow", Motion::ShrinkGrow),
    styled<TransitionMotion>("RotoZoom", Motion::RotoZoom),
    styled<TransitionMotion>("JumpZoom", Motion::JumpZoom),
    styled<TransitionMotion>("MoveInL", Motion::MoveInL),
    styled<TransitionMotion>("MoveInR", Motion::MoveInR),
    styled<TransitionMotion>("MoveInT", Motion::MoveInT),
    styled<TransitionMotion>("MoveInB", Motion::MoveInB),
    styled<TransitionMotion>("SlideInL", Motion::SlideInL),
    styled<TransitionMotion>("SlideInR", Motion::SlideInR),
    styled<TransitionMotion>("SlideInT", Motion::SlideInT),
    styled<TransitionMotion>("SlideInB", Motion::SlideInB),
    styled<TransitionGrid>("SplitRows", GridStyle::SplitRows),
    styled<TransitionGrid>("SplitCols", GridStyle::SplitCols),
    styled<TransitionGrid>("TurnOffTiles", GridStyle::TurnOffTiles),
    styled<TransitionGrid>("FadeTR", GridStyle::FadeTR),
    styled<TransitionGrid>("FadeBL", GridStyle::FadeBL),
    styled<TransitionGrid>("FadeUp", GridStyle::FadeUp),
    styled<TransitionGrid>("FadeDown", GridStyle::FadeDown),
    styled<TransitionGrid>("PageTurn", GridStyle::PageTurn),
    styled<TransitionProgress>("RadialCW", Wipe::RadialCW),
    styled<TransitionProgress>("RadialCCW", Wipe::RadialCCW),
    styled<TransitionProgress>("Horizontal", Wipe::Horizontal),
    styled<TransitionProgress>("Vertical", Wipe::Vertical),
    styled<TransitionProgress>("InOut", Wipe::InOut),
    styled<TransitionProgress>("OutIn", Wipe::OutIn),
};

// A scene that notes when it is told it enters and leaves.
class NotingScene : public Scene {
public:
    // The list is borrowed and must outlive the scene. Name and list are set before init(), so
    // that the scene can note from the start.
    static NotingScene* create(const std::string& name, std::vector<std::string>* notes) {
        auto* s = new NotingScene();
        s->name_ = name;
        s->notes_ = notes;
        return autoreleasedIfInitialised(s, s->init());
    }
    // Each callback notes first and calls the base class after, so the notes keep the order in
    // which the scenes were told, whatever the base class goes on to do.
    void onEnter() override { note("enter"), Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { note("entered"), Scene::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("leaving"), Scene::onExitTransitionDidStart(); }
    void onExit() override { note("exit"), Scene::onExit(); }

private:
    // Gives entries such as "out leaving", which the tests compare as a whole list.
    void note(const char* what) { notes_->push_back(name_ + " " + what); }
    std::string name_;
    std::vector<std::string>* notes_ = nullptr;
};

class TransitionKinds : public playtest::PlayTest, public ::testing::WithParamInterface<Kind> {
protected:
    // Plays frames until the incoming scene runs; how many it took (0 when it never did).
    int framesUntilRunning(Scene* in, int limit) {
        // The check follows each single frame, so the result is the exact frame of the handover
        // and not just the fact that it came.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (Director::instance().getRunningScene() == in) return n;
        }
        return 0;
    }
    std::vector<std::string> notes;  // outlives the scenes, which leave in TearDown
};

TEST_P(TransitionKinds, StartsOnTheOutgoingSceneEndsOnTheIncomingOneAndDiffersFromBothMidway) {
    const Image incoming = shows(incomingScene());
    // The outgoing scene is shown last because it must be the running one when the transition
    // replaces it.
    const Image outgoing = shows(outgoingScene());
    // If the two pictures were alike, the comparisons below would prove nothing.
    ASSERT_TRUE(differsFrom(incoming, outgoing, 0.5));

    Scene* in = incomingScene();
    Director::instance().replaceScene(GetParam().make(kDuration, in));
    // The first frame shows the transition at its very start: the transition is running, not yet
    // the incoming scene, and the picture is still the old one.
    frames(1);
    ASSERT_NE(Director::instance().getRunningScene(), in);
    EXPECT_TRUE(looksLike(frame(), outgoing)) << "at the start";

    frames(kHalfway);
    const Image midway = frame();
    EXPECT_TRUE(differsFrom(midway, outgoing)) << "midway, against the outgoing scene";
    EXPECT_TRUE(differsFrom(midway, incoming)) << "midway, against the incoming scene";

    // Half of the frames are already played, so exactly the other half must remain. The limit is
    // twice that, so a late handover reports its real frame count instead of 0.
    EXPECT_EQ(framesUntilRunning(in, 2 * kHalfway), kHalfway) << "hands over when its time is up";
    EXPECT_TRUE(looksLike(frame(), incoming)) << "at the end";
}

TEST_P(TransitionKinds, TellsTheScenesTheyLeaveAndEnterInOrder) {
    Director::instance().runWithScene(NotingScene::create("out", &notes));
    frames(1);
    // Drops what the outgoing scene noted while it entered, leaving just the notes of the
    // transition.
    notes.clear();
    Scene* in = NotingScene::create("in", &notes);
    Director::instance().replaceScene(GetParam().make(kDuration, in));
    frames(1);
    // While the transition plays, the incoming scene has entered but has not been told that the
    // transition is over, and the outgoing one has not yet exited.
    EXPECT_EQ(notes, (std::vector<std::string>{"out leaving", "in enter"}));
    EXPECT_GT(framesUntilRunning(in, 3 * kHalfway), 0);
    // The outgoing scene exits before the incoming one hears that the transition has finished.
    EXPECT_EQ(notes, (std::vector<std::string>{"out leaving", "in enter", "out exit", "in entered"}));
}

TEST_P(TransitionKinds, APushedSceneComesBackPlacedAsBeforeWhenPopped) {
    const Image outgoing = shows(outgoingScene());
    Scene* in = incomingScene();
    // Pushing keeps the outgoing scene for later. A transition that moved, scaled or hid it must
    // leave it as it was, or the picture after the pop differs from the one taken at the start.
    Director::instance().pushScene(GetParam().make(kDuration, in));
    frames(1);
    ASSERT_GT(framesUntilRunning(in, 3 * kHalfway), 0);
    Director::instance().popScene();
    frames(1);
    EXPECT_TRUE(looksLike(frame(), outgoing));
}

// The last argument names each instance after its kind instead of a number, so a failure reads as,
// for example, PageTurn.
INSTANTIATE_TEST_SUITE_P(Every, TransitionKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

using TransitionTest = playtest::PlayTest;

TEST_F(TransitionTest, AFadeGoesThroughItsColour) {
    // The third colour has three different channels, so it also catches swapped channels, which
    // black and white cannot.
    const Color4B colours[] = {{0, 0, 0, 255}, {255, 255, 255, 255}, {0, 90, 200, 255}};
    for (const Color4B c : colours) {
        shows(outgoingScene());
        Director::instance().replaceScene(TransitionFade::create(kDuration, incomingScene(), Color3B{c.r, c.g, c.b}));
        // One frame for the start and then half the duration lands on the moment when neither
        // scene shows, just the colour.
        frames(1 + kHalfway);
        const Image midway = frame();
        // Row 240, column 160 of an image 320 pixels wide with four bytes per pixel: byte offset
        // (240 * 320 + 160) * 4 = 307840.
        const uint8_t* p = &midway.pixels[(size_t(240) * 320 + 160) * 4];
        EXPECT_NEAR(p[0], c.r, 2);
        EXPECT_NEAR(p[1], c.g, 2);
        EXPECT_NEAR(p[2], c.b, 2);
        // Plays the second half and one frame more, so this transition is over before the next
        // colour starts.
        frames(kHalfway + 1);
    }
}

TEST_F(TransitionTest, MovingInFromASideCoversTheOutgoingSceneFromThatSide) {
    struct Side {
        Motion style;
        int x, y;  // a pixel (from the top left) the incoming scene has reached midway
        int farX, farY;  // and one it has not
    };
    // The two points of each entry lie near opposite edges along the direction of movement. For
    // MoveInL that is x = 20, covered early, and x = 300, covered late.
    const Side sides[] = {
        {Motion::MoveInL, 20, 240, 300, 240},
        {Motion::MoveInR, 300, 240, 20, 240},
        {Motion::MoveInT, 160, 20, 160, 460},
        {Motion::MoveInB, 160, 460, 160, 20},
    };
    const Image outgoing = shows(outgoingScene());
    for (const Side& s : sides) {
        shows(outgoingScene());
        Director::instance().replaceScene(TransitionMotion::create(kDuration, incomingScene(), s.style));
        // Only a quarter of the duration has passed, so the near side is covered while the far
        // side still shows the outgoing scene.
        frames(1 + kHalfway / 2);
        const Image early = frame();
        auto at = [](const Image& im, int x, int y) { return &im.pixels[(size_t(y) * 320 + size_t(x)) * 4]; };
        // Three bytes are compared, so colour counts and alpha does not. Both checks are against
        // the outgoing picture: the near pixel must have changed, the far one must not.
        EXPECT_NE(std::memcmp(at(early, s.x, s.y), at(outgoing, s.x, s.y), 3), 0) << int(s.style);
        EXPECT_EQ(std::memcmp(at(early, s.farX, s.farY), at(outgoing, s.farX, s.farY), 3), 0) << int(s.style);
        // More frames than the three quarters that remain, so the next round starts with no
        // transition under way.
        frames(2 * kHalfway);
    }
}

}  // namespace

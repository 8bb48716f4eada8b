// Phase 3's basic bag: the tool order, tools let go early, and each tool's own rule.
#include <functional>
#include <optional>
#include <ostream>

#include "engine/input/InputDispatcher.h"
#include "Phase3Fixture.h"

namespace {

class Phase3BasicBag : public Phase3Fixture {};

TEST_F(Phase3BasicBag, TheBagOpensWithTouchOffUntilTheButtonsAreOut) {
    open(false);
    EXPECT_FALSE(p->isTouchEnabled());
    tapOn(T::Cotton);  // the button is still at scale 0
    EXPECT_EQ(tool(T::Cotton).state, PhaseTool::kIdle);
    harness.wait(kBagOpens);
    EXPECT_TRUE(p->isTouchEnabled());
    EXPECT_EQ(plays("take the cotton swab.mp3"), 1u);
    EXPECT_GT(p->indicationHand->numberOfRunningActions(), 0u) << "the hand shows the cotton's way";
}

// A touch on the button of a tool whose turn has not come does nothing, and neither does a touch
// on the hidden expert bag's button in the same slot (at scale 0, not even at its very centre).
TEST_F(Phase3BasicBag, AButtonOutOfTurnDoesNothing) {
    open();
    for (T::Tool t : {T::Dropper, T::Clip, T::Scissors, T::Bandage, T::Stethoscope}) {
        SCOPED_TRACE(t);
        const size_t clicks = plays("other button.mp3");
        tapOn(t);
        EXPECT_EQ(tool(t).state, PhaseTool::kIdle);
        EXPECT_TRUE(parked(tool(t).sprite));
        EXPECT_EQ(plays("other button.mp3"), clicks);
        EXPECT_TRUE(p->settingMenu->isVisible()) << "the menu bar stays";
    }
    clean();
    tapOn(T::SecondCotton);  // the cotton's slot: the cotton is done, the second cotton hidden
    EXPECT_EQ(tool(T::SecondCotton).state, PhaseTool::kIdle);
    EXPECT_EQ(tool(T::Cotton).state, PhaseTool::kIdle);
}

// Each tool of the basic bag, let go before it is done, flies home with its progress and can be
// taken again to go on from there.
struct EarlyRelease {
    const char* name;
    Phase3::Tool tool;
    std::function<void(Phase3Fixture&)> before;   // the tools before it
    std::function<void(Phase3Fixture&)> partWay;  // some of its work, the finger still down
    std::function<int(const Phase3&)> progress;
    std::function<void(Phase3Fixture&)> finish;   // the rest of its work after a new take
};

class Phase3EarlyRelease : public Phase3Fixture, public ::testing::WithParamInterface<EarlyRelease> {};

void awayFromTheBaby(Phase3Fixture& f) { f.move(700, 120); }

const EarlyRelease kEarlyReleases[] = {
    {"cotton", Phase3::Cotton, [](Phase3Fixture&) {}, [](Phase3Fixture& f) { f.wiggle(300, 460, 40); },
     [](const Phase3& p) { return 255 - p.dirtOverlay->getOpacity(); },
     [](Phase3Fixture& f) { f.wiggle(300, 460, 64); }},
    {"dropper", Phase3::Dropper, [](Phase3Fixture& f) { f.playBasicBefore(Phase3::Dropper); },
     [](Phase3Fixture& f) {
         f.move(418, 478);
         f.wait(Phase3Fixture::kDropFalls);
     },
     [](const Phase3& p) { return int(p.dropGiven[0]) + int(p.dropGiven[1]); },
     [](Phase3Fixture& f) {
         f.move(420, 478);
         f.wait(Phase3Fixture::kDropFalls);
     }},
    {"clip", Phase3::Clip,
     [](Phase3Fixture& f) {
         f.playBasicBefore(Phase3::Clip);
         f.clipOnce();
     },
     awayFromTheBaby, [](const Phase3& p) { return int(p.clipPlaced[0]) + int(p.clipPlaced[1]); },
     [](Phase3Fixture& f) {
         f.move(424, 370);
         f.wait(Phase3Fixture::kClipGoesOn);
     }},
    {"scissors", Phase3::Scissors, [](Phase3Fixture& f) { f.playBasicBefore(Phase3::Scissors); }, awayFromTheBaby,
     [](const Phase3& p) { return int(p.clipInjury2->isVisible()); },
     [](Phase3Fixture& f) {
         f.move(434, 350);
         f.wait(Phase3Fixture::kCut);
     }},
    {"bandage", Phase3::Bandage, [](Phase3Fixture& f) { f.playBasicBefore(Phase3::Bandage); }, awayFromTheBaby,
     [](const Phase3& p) { return int(p.bandageWound->isVisible()); },
     [](Phase3Fixture& f) {
         f.move(412, 369);
         f.wait(Phase3Fixture::kBandageGoesOn);
     }},
    {"stethoscope", Phase3::Stethoscope, [](Phase3Fixture& f) { f.playBasicBefore(Phase3::Stethoscope); },
     awayFromTheBaby,
     [](const Phase3& p) { return int(p.tools[Phase3::Stethoscope].done); },
     [](Phase3Fixture& f) {
         f.move(416, 337);
         f.wait(Phase3Fixture::kHeartbeat);
     }},
};

TEST_P(Phase3EarlyRelease, GoesHomeKeepsItsProgressAndCanBeTakenAgain) {
    const EarlyRelease& row = GetParam();
    open();
    row.before(*this);
    PhaseTool& it = tool(row.tool);
    downOn(row.tool);
    ASSERT_EQ(it.state, PhaseTool::kInHand);
    row.partWay(*this);
    const int progress = row.progress(*p);
    up(700, 120);
    harness.wait(kBackInBag);
    EXPECT_EQ(it.state, PhaseTool::kIdle);
    EXPECT_FALSE(it.done);
    EXPECT_TRUE(parked(it.sprite));
    EXPECT_TRUE(p->settingMenu->isVisible());
    EXPECT_EQ(row.progress(*p), progress) << "the progress stays";
    if (it.marker) {
        EXPECT_FALSE(it.marker->isVisible());
    }

    downOn(row.tool);
    ASSERT_EQ(it.state, PhaseTool::kInHand) << "taken again";
    EXPECT_EQ(row.progress(*p), progress);
    row.finish(*this);
    up(700, 120);
    harness.wait(kBackInBag);
    EXPECT_TRUE(it.done);
}

INSTANTIATE_TEST_SUITE_P(EachTool, Phase3EarlyRelease, ::testing::ValuesIn(kEarlyReleases),
                         [](const auto& info) { return std::string(info.param.name); });

// The next tool taken while the tool just finished is still on its way into the bag: that
// tool's back-in-bag step makes the next one current but leaves the menu bar hidden, the hint
// hand away and the next tool's marker on while the next tool is in the finger. They come when
// the next tool goes home: unfinished, the hint for it starts then; finished, its own hint.
struct Handover {
    const char* name;
    Phase3::Tool finished, next;
    std::function<void(Phase3Fixture&)> finish;  // ends with the finished tool on its way in
    double backInBag;                            // until the finished tool's back-in-bag step
    const char* voice;                           // the next tool's voice line
    std::function<void(Phase3Fixture&)> useNext; // the next tool's work, begun from a take
    double nextDone;                             // until the hint after it starts
    Phase3::Tool after;                          // whose button that hint starts from
};

void PrintTo(const Handover& row, std::ostream* os) { *os << row.name; }

class Phase3Handover : public Phase3Fixture, public ::testing::WithParamInterface<Handover> {
public:
    // Frames until the hint hand starts a pattern; where it stands then, in design units.
    std::optional<engine::Vec2> handStarts(double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            harness.frame();
            if (!parked(p->indicationHand) && p->indicationHand->numberOfRunningActions() > 0) {
                return designOf(p->indicationHand);
            }
        }
        return std::nullopt;
    }
    // A hint from a button starts at the button's place + (80, 50).
    static void expectHintFrom(const std::optional<engine::Vec2>& hand, T::Tool button) {
        ASSERT_TRUE(hand.has_value()) << "no hint started";
        EXPECT_LT(hand->distance(slot(button) + engine::Vec2(80, 50)), 8.0f);
    }
};

const Handover kHandovers[] = {
    {"cottonToDropper", Phase3::Cotton, Phase3::Dropper,
     [](Phase3Fixture& f) {
         f.downOn(Phase3::Cotton);
         f.wiggle(300, 460, 104);
         f.up(300, 460);
     },
     Phase3Fixture::kBackInBag, "clean the nose.mp3",
     [](Phase3Fixture& f) {
         f.move(418, 478);
         f.wait(Phase3Fixture::kDropFalls);
         f.move(420, 478);  // the second drop; then the dropper goes home by itself
     },
     Phase3Fixture::kDropFalls + Phase3Fixture::kBackInBag, Phase3::Clip},
    {"scissorsToBandage", Phase3::Scissors, Phase3::Bandage,
     [](Phase3Fixture& f) {
         f.playBasicBefore(Phase3::Scissors);
         f.downOn(Phase3::Scissors);
         f.move(434, 350);
         f.wait(0.45);  // the cut (0.4 s) is over, the scissors fly home
         f.up(434, 350);
     },
     Phase3Fixture::kBackInBag, "need to cut Umbilical_cord.mp3",
     [](Phase3Fixture& f) { f.move(412, 369); }, Phase3Fixture::kBandageGoesOn, Phase3::Stethoscope},
    {"bandageToStethoscope", Phase3::Bandage, Phase3::Stethoscope,
     [](Phase3Fixture& f) {
         f.playBasicBefore(Phase3::Bandage);
         f.downOn(Phase3::Bandage);
         f.move(412, 369);  // it goes on the wound and is put away 0.7 s later
         f.up(412, 369);
     },
     Phase3Fixture::kBandageGoesOn, "check the babies heartbeat.mp3",
     [](Phase3Fixture& f) { f.move(416, 337); }, Phase3Fixture::kHeartbeat + Phase3Fixture::kBagsSwap,
     Phase3::SecondCotton},
};

TEST_P(Phase3Handover, WaitsForTheNextToolToGoHome) {
    const Handover& row = GetParam();
    open();
    row.finish(*this);
    PhaseTool& finished = tool(row.finished);
    PhaseTool& next = tool(row.next);
    ASSERT_TRUE(finished.done);
    ASSERT_NE(finished.state, PhaseTool::kIdle) << "still on its way in";
    downOn(row.next);
    ASSERT_EQ(next.state, PhaseTool::kInHand);
    harness.wait(row.backInBag);
    EXPECT_EQ(finished.state, PhaseTool::kIdle) << "its back-in-bag step has run";
    EXPECT_EQ(p->toolButton[row.next]->getOpacity(), 255) << "the next tool is current";
    EXPECT_EQ(plays(row.voice), 1u);
    EXPECT_EQ(next.state, PhaseTool::kInHand);
    EXPECT_FALSE(p->settingMenu->isVisible()) << "the menu bar stays hidden while a tool is in the finger";
    EXPECT_FALSE(p->nextMenu->isVisible());
    EXPECT_TRUE(parked(p->indicationHand)) << "no hint while a tool is in the finger";
    EXPECT_EQ(p->indicationHand->numberOfRunningActions(), 0u);
    ASSERT_NE(next.marker, nullptr);
    EXPECT_TRUE(next.marker->isVisible()) << "the next tool's marker stays";

    // Let go unfinished: the menu bar and the hint for the next tool come now.
    move(700, 120);
    up(700, 120);
    expectHintFrom(handStarts(kBackInBag), row.next);
    EXPECT_EQ(next.state, PhaseTool::kIdle);
    EXPECT_FALSE(next.done);
    EXPECT_TRUE(p->settingMenu->isVisible());

    // Taken again and finished: the hint is for the tool after it, not the one held back.
    downOn(row.next);
    row.useNext(*this);
    up(700, 120);
    expectHintFrom(handStarts(row.nextDone), row.after);
    EXPECT_TRUE(next.done);
    EXPECT_TRUE(p->settingMenu->isVisible());
}

INSTANTIATE_TEST_SUITE_P(TakenWhileTheLastGoesIn, Phase3Handover, ::testing::ValuesIn(kHandovers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Phase3BasicBag, TheCottonCleansOnlyOverTheArmsAndTheBrow) {
    open();
    downOn(T::Cotton);
    wiggle(400, 250, 30);  // over the body, below the arms: the tissue sound only
    EXPECT_EQ(p->dirtOverlay->getOpacity(), 255);
    EXPECT_TRUE(p->tissueSound.playing);
    EXPECT_EQ(plays("tissue.mp3"), 1u) << "the loop starts once";
    move(700, 120);  // off the baby: the sound stops
    EXPECT_FALSE(p->tissueSound.playing);
    wiggle(300, 460, 103);
    EXPECT_EQ(p->dirtOverlay->getOpacity(), 255 - 2 * 103);
    EXPECT_FALSE(tool(T::Cotton).done);
    move(300, 460);  // the 104th move over the arms
    EXPECT_TRUE(tool(T::Cotton).done);
    EXPECT_EQ(p->dirtOverlay->getOpacity(), 0);
}

TEST_F(Phase3BasicBag, TheDropperGivesTwoDropsAtTwoPointsThenGoesHomeByItself) {
    open();
    playBasicBefore(T::Dropper);
    downOn(T::Dropper);
    move(418, 478);
    EXPECT_FALSE(p->isTouchEnabled()) << "touch is off while the drop falls";
    const engine::Vec2 first = designOf(p->dropper);
    move(418, 478);  // not heard: touch is off
    EXPECT_EQ(plays("Air Spray.mp3"), 1u);
    harness.wait(kDropFalls);
    EXPECT_TRUE(p->isTouchEnabled());
    EXPECT_EQ(tool(T::Dropper).state, PhaseTool::kInHand) << "still in the finger between the drops";
    EXPECT_TRUE(p->dropperMarker->isVisible());
    move(420, 478);
    const engine::Vec2 second = designOf(p->dropper);
    EXPECT_NE(first.x, second.x);
    EXPECT_NEAR(first.x, 413, 0.5);
    EXPECT_NEAR(second.x, 425, 0.5);
    harness.wait(kDropFalls);
    EXPECT_TRUE(tool(T::Dropper).done);
    harness.wait(kBackInBag);
    EXPECT_TRUE(parked(p->dropper)) << "home without the finger lifting";
    move(418, 478);
    EXPECT_EQ(plays("Air Spray.mp3"), 2u) << "exactly two drops";
    up(418, 478);
}

TEST_F(Phase3BasicBag, AFingerLiftedDuringADropSendsTheDropperHomeWhenTheDropHasFallen) {
    open();
    playBasicBefore(T::Dropper);
    downOn(T::Dropper);
    move(418, 478);
    up(418, 478);  // touch is off: the scene does not hear the lift
    EXPECT_FALSE(engine::InputDispatcher::instance().isTouchActive());
    harness.wait(kDropFalls + kBackInBag);
    EXPECT_EQ(tool(T::Dropper).state, PhaseTool::kIdle);
    EXPECT_TRUE(parked(p->dropper));
    EXPECT_TRUE(p->dropGiven[0]);
    EXPECT_TRUE(p->settingMenu->isVisible());
}

TEST_F(Phase3BasicBag, EachClipNeedsItsOwnTake) {
    open();
    playBasicBefore(T::Clip);
    downOn(T::Clip);
    move(424, 370);
    EXPECT_TRUE(p->clipPlaced[0]);
    wiggle(424, 370, 10);  // the finger stays on the cord
    harness.wait(kClipGoesOn);
    EXPECT_FALSE(p->clipPlaced[1]);
    EXPECT_EQ(tool(T::Clip).state, PhaseTool::kIdle) << "back in the bag after one clip";
    wiggle(424, 370, 3);
    EXPECT_FALSE(p->clipPlaced[1]);
    up(424, 370);
    clipOnce();
    EXPECT_TRUE(p->clipPlaced[1]);
    EXPECT_TRUE(tool(T::Clip).done);
    EXPECT_EQ(plays("Umbilical_cord Clip.mp3"), 2u);
}

TEST_F(Phase3BasicBag, TheScissorsCutOnce) {
    open();
    playBasicBefore(T::Scissors);
    downOn(T::Scissors);
    move(434, 350);
    EXPECT_FALSE(p->isTouchEnabled()) << "touch is off during the cut";
    harness.wait(kCut);
    EXPECT_TRUE(p->isTouchEnabled());
    wiggle(434, 350, 5);
    up(434, 350);
    harness.wait(kBackInBag);
    tapOn(T::Scissors);
    EXPECT_EQ(tool(T::Scissors).state, PhaseTool::kIdle) << "done scissors are not taken again";
    EXPECT_EQ(plays("Scissor.mp3"), 1u);
}

TEST_F(Phase3BasicBag, TheChestPieceStaysBelowTheTopBand) {
    open();
    playBasicBefore(T::Stethoscope);
    downOn(T::Stethoscope);
    move(300, 700);
    EXPECT_NEAR(designOf(p->chestPiece).y, 700, 0.5);
    move(320, 950);  // into the top band: only x follows
    EXPECT_NEAR(designOf(p->chestPiece).x, 320, 0.5);
    EXPECT_NEAR(designOf(p->chestPiece).y, 700, 0.5);
    move(340, 790);
    EXPECT_NEAR(designOf(p->chestPiece).y, 790, 0.5);
    up(340, 790);
}

TEST_F(Phase3BasicBag, TheHeartbeatPlaysThenTheBagBecomesTheExpertBag) {
    open();
    playBasicBefore(T::Stethoscope);
    downOn(T::Stethoscope);
    move(416, 337);
    EXPECT_FALSE(p->isTouchEnabled());
    EXPECT_EQ(plays("Stetoscope.mp3"), 1u);
    harness.wait(kHeartbeat);
    EXPECT_FALSE(events("effect", "op", "stopAll").empty()) << "the heartbeat loop stops";
    up(416, 337);
    EXPECT_EQ(p->currentBag, T::kBasicBag);
    harness.wait(kBagsSwap);
    EXPECT_EQ(p->currentBag, T::kExpertBag);
    EXPECT_GT(p->indicationHand->numberOfRunningActions(), 0u) << "the hand points at the second cotton";
}

}  // namespace

// Phase 1: packing the bag and calling for help.
#include "support/GameFixture.h"
#include "phases/Phase1.h"

namespace {

// Starts straight in Phase1, without the picker. Clouds, room items and bag items count from 1:
// items 1 to 6 go into the bag, and 7 is the phone picture, which is tapped.
class Phase1Test : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        launch("Phase1");
        p = layer<Phase1>();
        ASSERT_NE(p, nullptr);
    }
    // A point of the phase layer's space as a window point.
    engine::Vec2 window(engine::Vec2 layerPoint) const { return p->convertToWorldSpace(layerPoint); }
    // Reads the node's position in the layer's space, so it suits only direct children of the
    // phase layer. Keys sit deeper and go through tapKey.
    engine::Vec2 at(engine::Node* n) const { return window(n->getPosition()); }
    void dragTo(engine::Node* from, engine::Vec2 toWindow, double seconds = 0.5) {
        const engine::Vec2 a = at(from);
        harness.drag(a.x, a.y, toWindow.x, toWindow.y, seconds);
    }
    // Works only when cloud k is fully grown, so items have to be packed in order from 1. The wait
    // at the end makes the next cloud ready for the next call.
    void pack(int k) {
        dragTo(p->roomItem[k], at(p->bagTarget));
        harness.wait(0.6);  // the next cloud grows
    }
    void tapAt(engine::Vec2 w) { harness.tap(w.x, w.y); }
    // Keys answer where they are drawn, inside the phone layer.
    void tapKey(engine::Node* key) { tapAt(key->getParent()->convertToWorldSpace(key->getPosition())); }
    // Packs everything and opens the phone.
    void openPhone() {
        // The sign's story lasts about 7 s and the first cloud then needs about half a second to
        // grow; before that nothing can be packed.
        harness.wait(7.6);
        for (int k = 1; k <= 6; ++k) pack(k);
        // With all six items packed, the tap on the phone picture opens the keypad, and the wait
        // lets it arrive before any key is tapped.
        tapAt(at(p->roomItem[7]));
        harness.wait(0.9);
    }
    Phase1* p = nullptr;
};

TEST_F(Phase1Test, TheSignTellsTheStoryThenTheFirstCloudGrows) {
    EXPECT_EQ(p->signText->getString(), "There is gonna be new born \n child in the family. For that \n we need to go to the Hospital");
    EXPECT_FALSE(p->isTouchEnabled());
    EXPECT_EQ(events("effect", "file", "There is gonna full.mp3").size(), 1u);
    // The waits add up: the second message is there at 5.1 s, the sign is gone and touches are on
    // at 7.1 s, and the first cloud has its full size at 7.7 s.
    harness.wait(5.1);
    EXPECT_EQ(p->signText->getString(), "First let pack the things");
    EXPECT_EQ(events("effect", "file", "First let pack the things.mp3").size(), 1u);
    harness.wait(2.0);
    EXPECT_TRUE(p->isTouchEnabled());
    EXPECT_FALSE(p->signBoard->isVisible());
    harness.wait(0.6);
    EXPECT_FLOAT_EQ(p->thoughtCloud[1]->getScaleX(), metrics::average());
    EXPECT_EQ(events("effect", "file", "A cap.mp3").size(), 1u);
}

TEST_F(Phase1Test, TheSignTextFitsItsBoardInEveryLanguage) {
    for (int language = 0; language <= 10; ++language) {
        SCOPED_TRACE(language);
        // Set before create, because the sign already carries its first text when the phase is
        // built. That is why each language gets a phase of its own.
        LanguageID = language;
        Phase1* phase = Phase1::create();
        ASSERT_NE(phase, nullptr);
        harness.runningScene()->addChild(phase);
        const engine::Size board = phase->signBoard->getContentSize();
        for (int message = 0; message < 2; ++message) {
            // Calls the text change directly to reach the second message without waiting through
            // the first one.
            if (message == 1) phase->Change_Label_Text(0);
            const engine::Rect text = phase->signText->boundingBox();
            // A margin of 5% on each side: on a board 400 wide the text has to stay between 20 and
            // 380.
            EXPECT_GE(text.getMinX(), 0.05f * board.width);
            EXPECT_LE(text.getMaxX(), 0.95f * board.width);
            EXPECT_GE(text.getMinY(), 0.05f * board.height);
            EXPECT_LE(text.getMaxY(), 0.95f * board.height);
        }
        phase->removeFromParent();
    }
    // LanguageID is a global, so it outlives the phases made here and has to be set back.
    LanguageID = 10;
}

TEST_F(Phase1Test, OnlyTheItemInTheFullyGrownCloudCanBeTaken) {
    harness.wait(7.2);  // cloud 1 is still growing
    dragTo(p->roomItem[1], at(p->bagTarget));
    EXPECT_EQ(p->packedCount, 0);
    harness.wait(0.5);
    dragTo(p->roomItem[2], at(p->bagTarget));  // not the one in the cloud
    EXPECT_EQ(p->packedCount, 0);
    EXPECT_TRUE(p->roomItem[2]->isVisible());
    pack(1);
    EXPECT_EQ(p->packedCount, 1);
    EXPECT_TRUE(p->bagItem[1]->isVisible());
    // Packing an item shrinks its cloud to nothing and brings up the next one, so one cloud at a
    // time offers something.
    EXPECT_EQ(p->thoughtCloud[1]->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(p->thoughtCloud[2]->getScaleX(), metrics::average());
    EXPECT_EQ(events("effect", "file", "Kept correct Thing.mp3").size(), 1u);
}

TEST_F(Phase1Test, ADropOutsideTheBagReturnsTheItem) {
    harness.wait(7.6);
    // Remembered before the drag, because the item has to come back to exactly this place.
    const engine::Vec2 home = p->roomItem[1]->getPosition();
    dragTo(p->roomItem[1], window(engine::Vec2(p->winSize.width / 2, p->winSize.height / 2)));
    EXPECT_EQ(p->packedCount, 0);
    // 0 means that nothing is being dragged, which is free for that use because the items count
    // from 1.
    EXPECT_EQ(p->draggedItem, 0);
    harness.wait(0.3);
    EXPECT_TRUE(p->roomItem[1]->isVisible());
    EXPECT_FALSE(p->dragCopy[1]->isVisible());
    EXPECT_EQ(p->roomItem[1]->getPosition(), home);
    EXPECT_TRUE(p->nextMenu->isVisible());  // the menu bar is back
}

TEST_F(Phase1Test, TheThirdCloudPopsUpSilently) {
    harness.wait(7.6);
    pack(1);
    // Cleared once item 1 is packed and cloud 2 has grown, so the sounds of cloud 2 do not count
    // against cloud 3.
    engine::trace::clearCaptured();
    pack(2);
    harness.wait(0.5);
    EXPECT_FLOAT_EQ(p->thoughtCloud[3]->getScaleX(), metrics::average());
    for (const auto& e : events("effect")) {
        // An effect event without a file gives an empty string, which matches neither allowed name
        // and so fails the check.
        const std::string file = e.value("file", "");
        EXPECT_TRUE(file == "Kept correct Thing.mp3" || file == "other button.mp3") << file;
    }
    pack(3);
    // The loop above has shown that this line was not spoken while cloud 3 grew; it is first heard
    // once item 3 is packed.
    EXPECT_EQ(events("effect", "file", "dress for the baby.mp3").size(), 1u);
}

// keypadState walks from 1 (waiting for 9) to 2 (waiting for two 1s), 3 (waiting for the call key)
// and 4 (called). Keys pressed out of turn must leave it as it is.
TEST_F(Phase1Test, DiallingNineOneOneAndCallingEndsThePhase) {
    openPhone();
    EXPECT_EQ(p->keypadState, 1);
    EXPECT_FALSE(p->nextMenu->isVisible());
    tapKey(p->callKey);  // out of turn
    EXPECT_EQ(p->keypadState, 1);
    tapKey(p->key9);
    EXPECT_EQ(p->keypadState, 2);
    tapKey(p->callKey);  // before the second 1: nothing
    EXPECT_EQ(p->keypadState, 2);
    tapKey(p->key1);
    // The first 1 is only counted; the state moves on with the second.
    EXPECT_EQ(p->onesPressed, 1);
    EXPECT_EQ(p->keypadState, 2);
    tapKey(p->key1);
    EXPECT_EQ(p->keypadState, 3);
    tapKey(p->callKey);
    EXPECT_EQ(p->keypadState, 4);
    // callState becomes 1 when the call begins, 2 after its 7 s, and about a second later the
    // picker takes over with View_No 1.
    harness.wait(0.7);
    EXPECT_EQ(p->callState, 1);
    EXPECT_FALSE(p->isTouchEnabled());  // the call takes the layer's touches away for 7 s
    EXPECT_FALSE(p->nextMenu->isVisible());
    harness.wait(7.0);
    EXPECT_EQ(p->callState, 2);
    EXPECT_TRUE(p->isTouchEnabled());
    EXPECT_FALSE(events("effect", "file", "Particle_1.m4a").empty());
    harness.wait(1.1);
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(View_No, 1);
}

TEST_F(Phase1Test, NothingAnswersDuringTheIntroOrTheCall) {
    harness.wait(6.5);  // a neutral face at 6 s switched touches on; the sign still talks
    dragTo(p->roomItem[1], at(p->bagTarget));
    // Touches may be enabled on the layer at this point, so the intro has to hold the drag back by
    // itself.
    EXPECT_EQ(p->draggedItem, 0);
    EXPECT_EQ(p->packedCount, 0);
    harness.wait(1.1);
    for (int k = 1; k <= 6; ++k) pack(k);
    tapAt(at(p->roomItem[7]));
    harness.wait(0.9);
    tapKey(p->key9);
    tapKey(p->key1);
    tapKey(p->key1);
    tapKey(p->callKey);
    harness.wait(0.7);
    ASSERT_EQ(p->callState, 1);
    harness.wait(5.0);  // looks may have switched touches back on by now
    engine::trace::clearCaptured();
    // Outside the call this tap would restart the keypad, setting the state to 1 and playing the
    // call prompt. Neither may happen here.
    tapAt(at(p->roomItem[7]));
    EXPECT_EQ(p->keypadState, 4);
    EXPECT_TRUE(events("effect", "file", "call 911.mp3").empty());
}

TEST_F(Phase1Test, TappingThePhonePictureAgainRestartsTheKeypad) {
    openPhone();
    tapKey(p->key9);
    ASSERT_EQ(p->keypadState, 2);
    // Taken after the 9 was dialled; the restart must leave this digit where it is.
    const engine::Vec2 first = p->dialled[0]->getPosition();
    engine::trace::clearCaptured();
    tapAt(at(p->roomItem[7]));
    EXPECT_EQ(p->keypadState, 1);
    EXPECT_EQ(events("effect", "file", "call 911.mp3").size(), 1u);
    EXPECT_EQ(p->dialled[0]->getPosition(), first);
}

}  // namespace

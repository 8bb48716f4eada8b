// Phase 5: dressing the baby from the four category pop-ups.
#include <algorithm>
#include <cstdio>

#include "PickerFixture.h"
#include "engine/render/TextureCache.h"
#include "phases/Phase5.h"

namespace {

// Leaves 0.05 s to spare, so that scales read after this wait are the final ones.
constexpr double kFold = 0.25;          // the pop-up unfolds or folds in 0.2 s
constexpr double kDressedSound = 0.3;   // the category's sound and the sparkle follow a choice

// Indexed by category, so the order has to match the category constants: bottoms, tops, cap,
// socks. %d takes the choice's number counted from 1, so tops with 5 gives Phase_5_tops_5.png.
const char* const kWorn[Phase5::kCategories] = {"Phase_5_Pants_%d.png", "Phase_5_tops_%d.png", "Phase_5_cap_%d.png",
                                                "Phase_5_socks_%d.png"};
// What is spoken when a category opens, in the same category order as kWorn.
const char* const kVoices[Phase5::kCategories] = {"select good bottoms for the baby.mp3", "select one.mp3",
                                                  "the baby needs the cap.mp3",
                                                  "select a pair of socks for the baby.mp3"};

// snprintf cuts off whatever does not fit in 63 characters and a terminator; the file names used
// here are far shorter.
std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

class Phase5Test : public PickerFixture<Phase5> {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        // The picker takes 4 as the phase just finished and goes on to Phase5.
        openFromPicker(4, "Phase5");
    }
    // Returns only after the unfolding is over, so the choices can be tapped straight away. The
    // category buttons answer only while no pop-up is open, so close or choose has to come before
    // the next open.
    void open(int category) {
        tapNode(p->categoryItem[category]);
        harness.wait(kFold);
    }
    // Needs an open pop-up, since currentCategory says whose choices are tapped. Choices count
    // from 1 but the array from 0: choose(5) taps index 4. It does not wait, which lets a test
    // look at the moment right after the tap.
    void choose(int n) { tapNode(p->choiceItem[p->currentCategory][n - 1]); }
    void close() {
        tapNode(p->closeItem);
        harness.wait(kFold);
    }
    // Tells by texture identity what the sprite shows; n counts from 1, as in the file names.
    bool wears(int category, int n) const {
        return p->wornSprite[category]->getTexture() ==
               engine::TextureCache::instance().textureForKey(numbered(kWorn[category], n));
    }
    // The effects started since the trace was last cleared, in order.
    static std::vector<std::string> played() {
        std::vector<std::string> files;
        // Keeps only the file names, so a test can compare both the order and the number of sounds
        // with a plain list.
        for (const auto& e : events("effect", "op", "play")) files.push_back(e["file"]);
        return files;
    }
};

TEST_F(Phase5Test, TheBabyStartsDressedInTheFirstChoiceOfEveryKind) {
    for (int i = 0; i < Phase5::kCategories; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(wears(i, 1));
        EXPECT_TRUE(p->wornSprite[i]->isVisible());
        EXPECT_FLOAT_EQ(p->wornSprite[i]->getScaleX(), metrics::naturalX());
        EXPECT_EQ(p->categoryItem[i]->getTag(), 5000 + i);
    }
    // Cap lowest, then bottoms, tops and socks on top.
    const auto& children = p->getChildren();
    // A node's place in the child list stands for its drawing order among siblings of equal z: the
    // smaller index is drawn first and so lies lower.
    auto index = [&](engine::Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    EXPECT_LT(index(p->wornSprite[Phase5::kCap]), index(p->wornSprite[Phase5::kBottoms]));
    EXPECT_LT(index(p->wornSprite[Phase5::kBottoms]), index(p->wornSprite[Phase5::kTops]));
    EXPECT_LT(index(p->wornSprite[Phase5::kTops]), index(p->wornSprite[Phase5::kSocks]));
    // The pop-up is folded away and takes no touch.
    EXPECT_FLOAT_EQ(p->popupLayer->getScaleY(), 0.0f);
    // Folded means flat in height only; the width rests at 0.9 and grows to 1 on opening. The z
    // order is one above the Next menu, so the open pop-up lies over it.
    EXPECT_FLOAT_EQ(p->popupLayer->getScaleX(), 0.9f);
    EXPECT_EQ(p->popupLayer->getZOrder(), p->nextMenu->getZOrder() + 1);
}

TEST_F(Phase5Test, ThePopupUnfoldsFromTheBottomAndFoldsTowardTheUpperRight) {
    tapNode(p->categoryItem[Phase5::kTops]);
    EXPECT_EQ(p->currentCategory, Phase5::kTops);
    // Read straight after the tap: the anchor has to be in place before the scaling runs, because
    // it is the point the pop-up grows from. The menus are hidden at once too.
    EXPECT_EQ(p->popupLayer->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_FALSE(p->settingMenu->isVisible());
    EXPECT_FALSE(p->nextMenu->isVisible());
    harness.wait(kFold);
    EXPECT_FLOAT_EQ(p->popupLayer->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(p->popupLayer->getScaleY(), 1.0f);
    // All categories share one pop-up layer, so the choices of the other three must be hidden or
    // they would show through each other.
    for (int i = 0; i < Phase5::kCategories; ++i) {
        for (engine::MenuItemImage* choice : p->choiceItem[i]) EXPECT_EQ(choice->isVisible(), i == Phase5::kTops);
    }

    // While it is open its backdrop takes the taps that miss the choices: nothing under it
    // hears them, not even the baby's eyes.
    engine::trace::clearCaptured();
    const engine::Vec2 eyes = p->eyeballL->getPosition();
    // A spot on the open pop-up with no choice under it. The eyes would follow a touch that got
    // through to the scene, so their position shows whether the backdrop took it.
    const engine::Vec2 empty = metrics::designPointNoOffset(630, 280);
    harness.down(empty.x, empty.y);
    EXPECT_EQ(p->eyeballL->getPosition(), eyes);
    harness.up(empty.x, empty.y);
    EXPECT_TRUE(played().empty());
    EXPECT_FLOAT_EQ(p->popupLayer->getScaleY(), 1.0f);

    tapNode(p->closeItem);
    // The anchor moves to the upper right for the folding, so the pop-up shrinks toward that
    // corner rather than back to where it came from.
    EXPECT_EQ(p->popupLayer->getAnchorPoint(), engine::Vec2(0.9f, 1.0f));
    EXPECT_TRUE(p->settingMenu->isVisible());
    EXPECT_TRUE(p->nextMenu->isVisible());
    // The trace was cleared while the pop-up was open, so the opening's click and voice are not in
    // this list. Only the closing's click may be.
    EXPECT_EQ(played(), std::vector<std::string>{"other button.mp3"});
    harness.wait(kFold);
    EXPECT_FLOAT_EQ(p->popupLayer->getScaleY(), 0.0f);
    for (int i = 0; i < Phase5::kCategories; ++i) {
        for (engine::MenuItemImage* choice : p->choiceItem[i]) EXPECT_FALSE(choice->isVisible());
    }
    // Folded away again, it lets the buttons be pressed.
    open(Phase5::kSocks);
    EXPECT_EQ(p->currentCategory, Phase5::kSocks);
}

// Two rounds over four categories give 8 openings and 8 closings, hence 16 clicks, while each
// voice is still heard once.
TEST_F(Phase5Test, EachCategorySpeaksOnlyTheFirstTimeItOpens) {
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < Phase5::kCategories; ++i) {
            open(i);
            close();
        }
    }
    for (int i = 0; i < Phase5::kCategories; ++i) EXPECT_EQ(events("effect", "file", kVoices[i]).size(), 1u) << i;
    EXPECT_EQ(events("effect", "file", "other button.mp3").size(), 16u);  // each opening and each closing
}

// One row of the praise table: choosing item n of the category must start exactly this praise, or
// none.
struct PraiseCase {
    int category;
    int n;
    const char* praise;  // null: no praise
};

TEST_F(Phase5Test, PraiseFollowsTheCategoryAndTheChoicesNumber) {
    // The rules overlap, so the rows with two possible answers matter most: 6 is even and a
    // multiple of 3, and for caps and socks the even praise wins. For tops, 6 counts as a multiple
    // of 3.
    const PraiseCase cases[] = {
        // Choice 1 praises nothing.
        {Phase5::kBottoms, 1, nullptr}, {Phase5::kTops, 1, nullptr}, {Phase5::kCap, 1, nullptr},
        {Phase5::kSocks, 1, nullptr},
        // Choice 10 gets the even praise of its category (tops have none).
        {Phase5::kBottoms, 10, "good choice.mp3"}, {Phase5::kTops, 10, nullptr}, {Phase5::kCap, 10, "lovely.mp3"},
        {Phase5::kSocks, 10, "wow they are cute.mp3"},
        // Tops praise only 3, 6 and 9.
        {Phase5::kTops, 2, nullptr}, {Phase5::kTops, 3, "a nice t-shirt for the baby.mp3"},
        {Phase5::kTops, 4, nullptr}, {Phase5::kTops, 5, nullptr},
        {Phase5::kTops, 6, "a nice t-shirt for the baby.mp3"}, {Phase5::kTops, 7, nullptr},
        {Phase5::kTops, 8, nullptr}, {Phase5::kTops, 9, "a nice t-shirt for the baby.mp3"},
        // Bottoms: even only; caps: even, else multiples of 3; socks: even, then 3, then 5.
        {Phase5::kBottoms, 3, nullptr}, {Phase5::kBottoms, 4, "good choice.mp3"},
        {Phase5::kCap, 3, "good choice.mp3"}, {Phase5::kCap, 5, nullptr}, {Phase5::kCap, 6, "lovely.mp3"},
        {Phase5::kCap, 9, "good choice.mp3"},
        {Phase5::kSocks, 3, "good choice.mp3"}, {Phase5::kSocks, 5, "lovely.mp3"},
        {Phase5::kSocks, 6, "wow they are cute.mp3"}, {Phase5::kSocks, 7, nullptr},
        {Phase5::kSocks, 9, "good choice.mp3"},
    };
    const char* const dressed[Phase5::kCategories] = {"Pant.mp3", "T-Shirt.mp3", "Hat.mp3", "Socks.mp3"};
    // The cases run one after another in the same phase, so each choice has to leave the pop-up
    // closed and ready for the next open.
    for (const PraiseCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " choice " + std::to_string(c.n));
        open(c.category);
        // Cleared after opening, so the opening click and the category's first-time voice do not
        // get into the expected list.
        engine::trace::clearCaptured();
        choose(c.n);
        std::vector<std::string> expected;
        if (c.praise) expected.push_back(c.praise);
        // The order is part of the check: the praise starts before the closing click, and both
        // come at once, without any wait.
        expected.push_back("other button.mp3");  // the pop-up closes
        EXPECT_EQ(played(), expected);
        EXPECT_TRUE(wears(c.category, c.n));
        // 0.35 s in all: past the 0.3 s sound and also past the 0.2 s folding.
        harness.wait(kDressedSound + 0.05);
        // The trace was not cleared in between, so the list still holds the earlier sounds. For
        // caps choice 6 it is now lovely, the click, then Hat.
        expected.push_back(dressed[c.category]);
        EXPECT_EQ(played(), expected);
    }
}

TEST_F(Phase5Test, ChoosingWhatTheBabyWearsReplaysTheAnimationAndTheSounds) {
    const float natural = metrics::naturalX();
    // The second round chooses what is already worn. It must run in full again, not be skipped as
    // no change.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        open(Phase5::kBottoms);
        choose(2);
        engine::Sprite* worn = p->wornSprite[Phase5::kBottoms];
        EXPECT_TRUE(wears(Phase5::kBottoms, 2));
        // The new piece starts from nothing, so its scale is 0 right after the tap.
        EXPECT_FLOAT_EQ(worn->getScaleX(), 0.0f);
        harness.wait(kDressedSound);
        EXPECT_GT(worn->getScaleX(), 1.1f * natural);  // it grows past its size ...
        // The trace is not cleared between rounds, so the count grows with them: 1 after the
        // first, 2 after the second.
        EXPECT_EQ(events("effect", "file", "Pant.mp3").size(), size_t(round));
        EXPECT_TRUE(p->dressParticle->isActive());
        EXPECT_EQ(p->dressParticle->getPosition(), worn->getPosition());
        // 0.6 s after the choice the overshoot must be gone and both scales back at the natural
        // size.
        harness.wait(0.3);
        EXPECT_FLOAT_EQ(worn->getScaleX(), natural);  // ... and settles
        EXPECT_FLOAT_EQ(worn->getScaleY(), metrics::naturalY());
        EXPECT_EQ(events("effect", "file", "good choice.mp3").size(), size_t(round));
    }
}

TEST_F(Phase5Test, ATouchOnTheSceneOnlyMovesTheBabysEyes) {
    const engine::Vec2 rest = p->restOf(p->eyeballR);
    const engine::Vec2 at = metrics::designPointNoOffset(600, 300);
    harness.down(at.x, at.y);
    harness.move(at.x + 10, at.y);
    EXPECT_NE(p->eyeballR->getPosition(), rest);
    harness.up(at.x + 10, at.y);
    // No sound at all may come from such a touch, and every piece must still be the first choice.
    EXPECT_TRUE(events("effect", "op", "play").empty());
    for (int i = 0; i < Phase5::kCategories; ++i) EXPECT_TRUE(wears(i, 1));
    EXPECT_FALSE(events("log", "text", "->setPosition(ccp(POSX*260, POSY*141));").empty());
}

}  // namespace

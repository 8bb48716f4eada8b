// The tool menu and the two drop-down panels: opening, the closing rule, the sticker panel.
#include "PortraitFixture.h"

#include "engine/text/LabelTTF.h"
#include "shell/Globals.h"
#include "toolkit/KivNavigation.h"

namespace {

using paint::Brush;

// Opens the designer for every test in this class, then taps its tool buttons and checks how the
// paint and sticker panels drop, settle and go back up. A panel moves for about a second, and the
// tests wait kPanelMoves for it to settle before relying on its position. A request to close a
// moving panel, or to open one while the other moves, must have no effect. The menu bar is hidden
// when a panel is opened and returns as soon as it is told to close. The title tests use the plain
// fixture instead, since they must choose the language before the designer exists.
class PanelsTest : public PortraitFixture {
protected:
    // The base fixture goes first, because openDesigner launches through its harness. If the layer
    // is missing, the fatal assertion in openDesigner makes GoogleTest skip the test body, so no
    // test here runs with a null d.
    void SetUp() override {
        PortraitFixture::SetUp();
        openDesigner();
    }
    bool barShown() const { return d->settingMenu->isVisible() && d->nextMenu->isVisible() && d->miniGameMenu->isVisible(); }
    // Not the opposite of barShown: each asks for all three menus to agree, so a bar that is only
    // partly hidden fails both.
    bool barHidden() const { return !d->settingMenu->isVisible() && !d->nextMenu->isVisible() && !d->miniGameMenu->isVisible(); }
};

TEST_F(PanelsTest, PaintDropsThePaintPanelAndHidesTheMenuBar) {
    // Set by hand so that the check below proves that Paint clears it.
    d->isEraser = true;
    engine::trace::clearCaptured();
    tapNode(d->toolItems[0]);
    EXPECT_TRUE(d->paintPanel->isVisible());
    EXPECT_TRUE(d->paintPanel->isTouchEnabled());
    EXPECT_TRUE(barHidden());
    EXPECT_FALSE(d->isEraser);
    EXPECT_FALSE(d->isSticker);
    EXPECT_EQ(events("effect", "file", "other button.mp3").size(), 1u);
    harness.wait(0.5);
    EXPECT_NE(d->paintPanel->getPositionY(), 0.0f);  // still on its way down
    // Together with the 0.5 s above this makes 1.05 s, the same as kPanelMoves, so the panel has
    // landed exactly on (0, 0).
    harness.wait(0.55);
    EXPECT_EQ(d->paintPanel->getPosition(), engine::Vec2(0, 0));
    EXPECT_TRUE(d->isPanelOpen(d->paintPanel));
}

TEST_F(PanelsTest, StickerDropsTheStickerPanelAndTurnsTheStickerFlagOn) {
    d->isEraser = true;
    openStickerPanel();
    EXPECT_TRUE(d->isPanelOpen(d->stickerPanel));
    // The flag comes on with the panel, before a sticker is chosen, and it stays on after the
    // panel closes.
    EXPECT_TRUE(d->isSticker);
    EXPECT_FALSE(d->isEraser);
    EXPECT_TRUE(barHidden());
    EXPECT_FALSE(d->paintPanel->isVisible());
}

TEST_F(PanelsTest, EraserNeedsNoPanel) {
    d->isSticker = true;
    takeEraser();
    EXPECT_TRUE(d->isEraser);
    EXPECT_FALSE(d->isSticker);
    EXPECT_FALSE(d->paintPanel->isVisible());
    EXPECT_FALSE(d->stickerPanel->isVisible());
    EXPECT_TRUE(barShown());
}

TEST_F(PanelsTest, ABrushKeepsThePanelOpenAndASwatchClosesIt) {
    openPaintPanel();
    tapNode(brushButton(Brush::Chalk));
    harness.wait(kPanelMoves);
    EXPECT_TRUE(d->isPanelOpen(d->paintPanel));
    EXPECT_TRUE(barHidden());
    tapNode(swatch(Brush::Chalk, 5));
    // The bar returns at once, while the panel still needs its second to leave the window.
    EXPECT_TRUE(barShown());
    harness.wait(0.5);
    EXPECT_TRUE(d->paintPanel->isVisible());  // on its way up
    harness.wait(0.55);
    EXPECT_TRUE(d->isPanelClosed(d->paintPanel));
    EXPECT_FALSE(d->paintPanel->isVisible());
}

TEST_F(PanelsTest, TheRainbowItemAndTheCloseButtonCloseThePanelToo) {
    // The second round opens the panel again, so it also shows that the first way of closing left
    // everything ready for use.
    for (bool useRainbow : {true, false}) {
        SCOPED_TRACE(useRainbow ? "rainbow item" : "close button");
        openPaintPanel();
        if (useRainbow) {
            tapNode(brushButton(Brush::Rainbow));
            tapNode(d->rainbowItem);
        } else {
            tapNode(d->paintCloseItem);
        }
        harness.wait(kPanelMoves);
        EXPECT_TRUE(d->isPanelClosed(d->paintPanel));
        EXPECT_TRUE(barShown());
    }
}

TEST_F(PanelsTest, PaintWhileTheStickerPanelMovesDoesNothing) {
    tapNode(d->toolItems[1]);
    harness.wait(0.3);
    tapNode(d->toolItems[0]);  // the tool buttons lie under the panel and take no touch now
    EXPECT_FALSE(d->paintPanel->isVisible());
    // Even pressed, Paint only clicks while the other panel moves.
    engine::trace::clearCaptured();
    // activate() calls the item without a touch, so it gets past the covering panel and reaches
    // the rule in the button's own handler. The click sound still plays, but neither the panel nor
    // the sticker flag changes.
    d->toolItems[0]->activate();
    EXPECT_FALSE(d->paintPanel->isVisible());
    EXPECT_TRUE(d->isSticker);
    EXPECT_EQ(events("effect", "file", "other button.mp3").size(), 1u);
    harness.wait(1.0);
    EXPECT_TRUE(d->isPanelClosed(d->paintPanel));
    // Once the sticker panel has gone back up, Paint works again.
    tapNode(d->stickerCloseItem);
    harness.wait(kPanelMoves);
    tapNode(d->toolItems[0]);
    EXPECT_TRUE(d->paintPanel->isVisible());
}

TEST_F(PanelsTest, AMovingPanelCannotBeClosed) {
    tapNode(d->toolItems[0]);
    harness.wait(0.4);
    swatch(Brush::Pencil, 3)->activate();  // pressed while the panel still swings into place
    // 1.45 s after the tap, a close that had been accepted would show. The panel is open and the
    // bar hidden, so the early press was dropped and not kept for later.
    harness.wait(kPanelMoves);
    EXPECT_TRUE(d->isPanelOpen(d->paintPanel));
    EXPECT_TRUE(barHidden());
}

TEST_F(PanelsTest, ChoosingAStickerMakesItPulseAloneAndClosesThePanel) {
    openStickerPanel();
    EXPECT_GT(d->stickerThumbs[0]->numberOfRunningActions(), 0u);  // sticker 1 at start
    tapNode(d->stickerThumbs[16]);
    EXPECT_EQ(d->selectedSticker, 17);
    for (size_t i = 0; i < d->stickerThumbs.size(); ++i) {
        SCOPED_TRACE(i);
        // Both sides are true or false together: sticker 17, at index 16, must be running an
        // action and the rest must not, including sticker 1, which pulsed at the start.
        EXPECT_EQ(d->stickerThumbs[i]->numberOfRunningActions() > 0, i == 16);
        // The chosen thumbnail is left out because its scale changes as it pulses. The others must
        // be back at the plain scale, even one that was stopped in the middle of a pulse.
        if (i != 16) {
            EXPECT_FLOAT_EQ(d->stickerThumbs[i]->getScale(), metrics::average());
        }
    }
    harness.wait(kPanelMoves);
    EXPECT_TRUE(d->isPanelClosed(d->stickerPanel));
    EXPECT_TRUE(d->isSticker);
}

TEST_F(PanelsTest, TheStickerThumbnailsFillTheGridInReadingOrder) {
    openStickerPanel();
    const float xs[] = {160, 250, 340, 430, 520, 610};
    const float ys[] = {671, 561, 451, 341};
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        engine::MenuItemImage* thumb = d->stickerThumbs[size_t(n - 1)];
        EXPECT_EQ(thumb->getTag(), 6000 + n);
        // A thumbnail's position is relative to its parent, so it is converted to window
        // coordinates. These match the design places only while the panel is fully open.
        const engine::Vec2 at = thumb->getParent()->convertToWorldSpace(thumb->getPosition());
        // Six columns by four rows, with y growing upwards. Sticker 8 has index 7: column 7 % 6 =
        // 1 gives x 250 and row 7 / 6 = 1 gives y 561.
        const engine::Vec2 want = metrics::designPoint(xs[(n - 1) % 6], ys[(n - 1) / 6]);
        EXPECT_NEAR(at.x, want.x, 0.01);
        EXPECT_NEAR(at.y, want.y, 0.01);
    }
}

// A language number with the title and font size it must give. The size is part of the case
// because it is not the same for every language.
struct TitleCase {
    int language;
    const char* text;
    float size;
};

class StickerTitleTest : public PortraitFixture, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(StickerTitleTest, TheTitleIsInThePickedLanguageWithItsSize) {
    launch("GameCompliteScreen");
    // Must be set before Design_Portrait::scene() builds the layer, since the test expects the
    // title to be right from creation. Another scene is launched first to leave room for this.
    LanguageID = GetParam().language;
    KivNavigation::presentView(Design_Portrait::scene());
    harness.frame();
    d = layer<Design_Portrait>();
    ASSERT_NE(d, nullptr);
    auto* title = dynamic_cast<engine::LabelTTF*>(d->stickerTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), GetParam().text);
    EXPECT_FLOAT_EQ(title->getFontSize(), GetParam().size);
    EXPECT_EQ(title->getFontName(), "Carter One");
    EXPECT_EQ(title->getPosition(), metrics::designPoint(375, 840));
}

INSTANTIATE_TEST_SUITE_P(Languages, StickerTitleTest,
                         ::testing::Values(TitleCase{10, "Choose Your Stickers", 30},
                                           TitleCase{6, "ステッカーをえらんでね", 25},
                                           TitleCase{1, "Choisis tes autocollants", 30}),
                         [](const auto& info) { return "Language" + std::to_string(info.param.language); });

}  // namespace

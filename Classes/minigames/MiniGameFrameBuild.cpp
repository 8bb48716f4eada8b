// The minigame frame's creation: the creation duties, the heads-up display, the pause layer and
// the hint menu.
#include "bridges/GoogleAnalytics.h"
#include "bridges/demoClass.h"
#include "engine/services/UserDefault.h"
#include "minigames/MiniGameFrame.h"
#include "shell/Globals.h"
#include "shell/KivMultiLanguageString.h"
#include "shell/ScreenMetrics.h"

using namespace engine;

namespace {

constexpr char kNumberFont[] = "MyFont.fnt";
constexpr char kTextFont[] = "Cars";
constexpr float kNumberLineWidth = 20;
// The hint picture sits this many points above the centre of its backdrop item.
constexpr float kHintRaise = 44;

Vec2 design(Vec2 p) { return metrics::designPoint(p.x, p.y); }

}  // namespace

// Prepares what the build step relies on: the window size and the sx and sy factors must be set
// before createPauseLayer and createHintMenu read them, so this runs before
// Create_Gameover_PauseScreen. The keypad starts disabled, and set_key_pad_enable is scheduled to
// run once, a second later.
bool MiniGameFrame::initFrame() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(false);
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
    demoClass::KivPromotion_HideMoreButton();
    winSize = metrics::win();
    sx = metrics::naturalX();
    sy = metrics::naturalY();
    I5 = 0;
    // score() refers to the store the row picks. In a shared global the last game's points would
    // still be there, and a row with labelsShowStoredValues would print them in createHud, so the
    // reset has to come first. SumOn leaves the flag off to keep its total between boards.
    if (table_.scoreResetAtCreation) score() = 0;
    scheduleOnce(schedule_selector(MiniGameFrame::set_key_pad_enable), 1.0f);
    return true;
}

void MiniGameFrame::sendScreenHit() {
    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics(table_.analyticsHit);
}

// Builds the three parts in order and stops at the first that fails; nodes added before the
// failure stay on the layer. A true help key leaves the hint up in State::Hint. Otherwise
// Hint_Method runs at once, the same method a tap on the hint calls, so both ways into the game
// share one path.
bool MiniGameFrame::Create_Gameover_PauseScreen() {
    if (!createHud() || !createPauseLayer() || !createHintMenu()) return false;
    if (UserDefault::instance().getBoolForKey(table_.helpKey)) {
        state_ = State::Hint;  // the hint's full-screen item waits for the first tap
    } else {
        Hint_Method();
    }
    return true;
}

bool MiniGameFrame::createHud() {
    const MiniGameHudLayout& hud = table_.hud;
    // Both helpers fill the member through a reference and return false when the node can't be
    // created, so that createHud can give up before using a null pointer.
    auto sprite = [&](Sprite*& member, const char* image, Vec2 at) {
        member = Sprite::create(image);
        if (!member) return false;
        member->setPosition(design(at));
        metrics::applyNaturalScale(member);
        addChild(member, kFrameZ);
        return true;
    };
    auto number = [&](LabelBMFont*& member, const std::string& text, Vec2 at, float k) {
        member = LabelBMFont::create(text, kNumberFont, kNumberLineWidth);
        if (!member) return false;
        member->setPosition(design(at));
        metrics::applyNaturalScale(member, k);
        addChild(member, kFrameZ);
        return true;
    };
    // Rows with this flag print the stored numbers, since a SumOn board may open with a clock and
    // score carried over. The others start from fixed texts. The formats differ: a zero score
    // reads "0" here and "00" in the fixed text.
    const bool live = table_.labelsShowStoredValues;
    if (!sprite(topPanel, "Panel_penal.png", hud.topPanel)) return false;
    if (!sprite(pauseButton, "FallDown_Pause.png", hud.pauseButton)) return false;
    // Replaces the natural scale the helper has just applied with a single factor for both axes,
    // which keeps the button's proportions on any window shape.
    pauseButton->setScale(metrics::average());
    if (!sprite(clockPanel, "Panel_clock.png", hud.clockPanel)) return false;
    if (!number(ticksLabel, live ? std::to_string(ticks()) : "60", hud.ticksLabel, 0.7f)) return false;
    if (!sprite(scorePanel, "Panel_score.png", hud.scorePanel)) return false;
    scoreHeading = LabelTTF::create(KivMultiLanguageString("Score"), kTextFont, 40);
    if (!scoreHeading) return false;
    scoreHeading->setPosition(design(hud.scoreHeading));
    metrics::applyNaturalScale(scoreHeading);
    addChild(scoreHeading, kFrameZ);
    return number(scoreLabel, live ? std::to_string(score()) : "00", hud.scoreLabel, 0.5f);
}

// Needs pauseLayer to exist. Every button shares the PauseGameMethods callback, so the tag is what
// tells them apart. Each gets a menu of its own, and it is the menu that is moved to the design
// point. On failure the result is null and the menu pointer is left untouched.
MenuItemImage* MiniGameFrame::addPauseItem(const char* image, int tag, Vec2 designPos, Menu*& menu) {
    MenuItemImage* item = MenuItemImage::create(image, image, [this](Ref* sender) { PauseGameMethods(sender); });
    if (!item) return nullptr;
    item->setTag(tag);
    metrics::applyNaturalScale(item);
    menu = Menu::createWithItem(item);
    menu->setPosition(design(designPos));
    pauseLayer->addChild(menu);
    return item;
}

// The label is a child of the box, so it is hidden, shown and scaled with it, and its position is
// in the box's unscaled coordinates: in a box 100 high it sits at 100 / 2.5 = 40, a little below
// the middle. "5000" is only the initial text.
Sprite* MiniGameFrame::addScoreBox(Vec2 designPos, LabelBMFont*& label) {
    Sprite* box = Sprite::create("GameOver_Score.png");
    label = LabelBMFont::create("5000", kNumberFont);
    if (!box || !label) return nullptr;
    box->setVisible(false);
    box->setPosition(design(designPos));
    metrics::applyNaturalScale(box);
    const Size size = box->getContentSize();
    label->setPosition(size.width / 2, size.height / 2.5f);
    box->addChild(label);
    pauseLayer->addChild(box);
    return box;
}

bool MiniGameFrame::createPauseLayer() {
    pauseLayer = Layer::create();
    pauseLayer->setVisible(false);
    pauseLayer->setTouchEnabled(false);
    addChild(pauseLayer, kFrameZ);

    pauseBackdrop = MenuItemImage::create("Pausegame_Bg.png", "Pausegame_Bg.png",
                                          [this](Ref* sender) { PauseGameMethods(sender); });
    if (!pauseBackdrop) return false;
    pauseBackdrop->setScaleX(sx);
    // The extra 0.2 stretches the backdrop beyond the natural vertical scale: with sy at 1 it is
    // drawn at 1.2. Unlike the buttons below, it is given no tag.
    pauseBackdrop->setScaleY(sy + 0.2f);
    Menu* backdropMenu = Menu::createWithItem(pauseBackdrop);
    backdropMenu->setPosition(winSize.width / 2, winSize.height / 2);
    pauseLayer->addChild(backdropMenu);

    pauseBox = Sprite::create("Pausegame_Box.png");
    if (!pauseBox) return false;
    pauseBox->setPosition(winSize.width / 2, winSize.height / 2);
    metrics::applyNaturalScale(pauseBox);
    pauseLayer->addChild(pauseBox);

    closeItem = addPauseItem("Pausegame_Close.png", kTagClose, {625, 800}, closeMenu);
    restartItem = addPauseItem("Pausegame_Button.png", kTagRestart, {384, 612}, restartMenu);
    quitItem = addPauseItem("Pausegame_Button.png", kTagQuit, {384, 412}, quitMenu);
    if (!closeItem || !restartItem || !quitItem) return false;
    // Each caption is centred in its button's own coordinates and added to the button, so it
    // follows the button's scale and position. Both buttons use the same image and differ by
    // caption and tag.
    for (auto [item, text, size] : {std::tuple{restartItem, "Restart", 50.0f}, std::tuple{quitItem, "Quit", 60.0f}}) {
        LabelTTF* label = LabelTTF::create(KivMultiLanguageString(text), kTextFont, size);
        if (!label) return false;
        label->setColor(colors::Black);
        label->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(label);
    }

    highScoreBox = addScoreBox({384, 485}, highScoreLabel);
    yourScoreBox = addScoreBox({384, 635}, yourScoreLabel);
    return highScoreBox && yourScoreBox;
}

bool MiniGameFrame::createHintMenu() {
    hintItem = MenuItemImage::create("Pausegame_Bg.png", "Pausegame_Bg.png", [this](Ref*) { Hint_Method(); });
    hintPicture = Sprite::create(table_.hintPicture);
    if (!hintItem || !hintPicture) return false;
    // The extra is added to the scale, not multiplied: with sx at 1 the default 0.2 gives 1.2, and
    // ShootTheJelly's 0.4 gives 1.4.
    hintItem->setScaleX(sx + table_.hintExtraScale);
    hintItem->setScaleY(sy + table_.hintExtraScale);
    const Size size = hintItem->getContentSize();
    // The raise is measured inside the item and grows with its scale: at a vertical scale of 1.2
    // the 44 becomes 52.8 points on screen.
    hintPicture->setPosition(size.width / 2, size.height / 2 + kHintRaise);
    hintItem->addChild(hintPicture);
    hintMenu = Menu::createWithItem(hintItem);
    hintMenu->setPosition(winSize.width / 2, winSize.height / 2);
    // Added to the game layer rather than to pauseLayer, which is still invisible when the hint
    // has to show.
    addChild(hintMenu, kFrameZ);
    return true;
}

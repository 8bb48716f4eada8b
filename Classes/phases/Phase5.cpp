/*
 * Runs a dress-up scene: a category button opens one shared pop-up, and the choice tapped there is
 * put on the baby. currentCategory, set when a button is pressed, links the steps, since the
 * choice handler and the delayed sound and particles both read it. A choice changes the worn
 * sprite, starts its animation and closes the pop-up. Pressing next takes a picture of the scene
 * without its buttons and then presents the portrait scene.
 */
#include "phases/Phase5.h"

#include <cstdio>
#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/platform/SceneRegistry.h"
#include "portrait/Design_Portrait.h"
#include "portrait/PictureCapture.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {
// nextScene is null because NextAction leaves the scene by itself.
const PhaseFrameTable kFrame = {
    .phase = 5,
    .background = "main_background.png",
    .minigameMenu = {510, 950},
    .soundMenu = {640, 950},
    .settingMenu = {640, 950},
    .nextMenu = {640, 830},
    .particleZ = 500,
    .analyticsHit = "Phase_5",
    .nextScene = nullptr,
    .soundMenuOpen = {640, 830},
    .nextMenuOpen = {640, 710},
    .picker = &miniGame5,
};
const ExpressionTable kExpressions = {
    .prefix = "boy_char%d_",
    .restLips = "boy_char%d_lips_17.png",
    .restRightEyebrow = "boy_char%d_eyebrow_R_1.png",
    .breathingAtCreation = 3.0f,
    .randomLooks = false,
    .randomLooksAtCreation = false,
    .lookStepActive = true,
    .followFinger = true,
    .eyeFollowFactor = 0.0195f,
    .bothEarsInLooksAndHappy = false,
};

// A praise line for the choices whose number the divisor divides; the first rule that applies wins.
struct PraiseRule {
    // Slots left out of a praise list take this default, so short lists end themselves.
    int divisor = 0;  // 0 ends the list
    const char* voice = nullptr;
};

// A row's index in kDress is the category number, which also indexes the buttons, choices, worn
// sprites and played voices. Reordering the rows therefore has to go together with the category
// constants.
struct DressCategory {
    int thumb;                 // the button picture "Phase_5_Dressup_Thumb_%d.png"
    const char* choiceImage;   // pattern of the choices in the pop-up, n = 1 .. 10
    const char* wornImage;     // pattern of what the baby wears, n = 1 .. 10
    Vec2 worn;                 // design point of the worn sprite
    float buttonY;             // the category button stands at (120, buttonY)
    const char* voice;         // the first time the category opens
    const char* dressedSound;  // 0.3 s after a choice
    // A full list, like that of the socks, has no ending 0; the array's own end stops the search.
    PraiseRule praise[3];
};

const DressCategory kDress[Phase5::kCategories] = {
    {.thumb = 1, .choiceImage = "Phase_5_pants_%d_big.png", .wornImage = "Phase_5_Pants_%d.png", .worn = {414, 326},
     .buttonY = 270, .voice = "select good bottoms for the baby.mp3", .dressedSound = "Pant.mp3",
     .praise = {{2, "good choice.mp3"}}},
    {.thumb = 2, .choiceImage = "Phase_5_top_big_%d.png", .wornImage = "Phase_5_tops_%d.png", .worn = {413, 410},
     .buttonY = 420, .voice = "select one.mp3", .dressedSound = "T-Shirt.mp3",
     .praise = {{3, "a nice t-shirt for the baby.mp3"}}},
    {.thumb = 3, .choiceImage = "Phase_5_Cap_Big_%d.png", .wornImage = "Phase_5_cap_%d.png", .worn = {424, 799},
     .buttonY = 570, .voice = "the baby needs the cap.mp3", .dressedSound = "Hat.mp3",
     .praise = {{2, "lovely.mp3"}, {3, "good choice.mp3"}}},
    {.thumb = 4, .choiceImage = "Phase_5_socks_big_%d.png", .wornImage = "Phase_5_socks_%d.png", .worn = {416, 304},
     .buttonY = 720, .voice = "select a pair of socks for the baby.mp3", .dressedSound = "Socks.mp3",
     .praise = {{2, "wow they are cute.mp3"}, {3, "good choice.mp3"}, {5, "lovely.mp3"}}},
};
// The worn sprites are added in this order, so the socks lie over the tops and the tops over
// the bottoms.
constexpr int kWornOrder[Phase5::kCategories] = {Phase5::kCap, Phase5::kBottoms, Phase5::kTops, Phase5::kSocks};

constexpr float kPopupOpenSeconds = 0.2f;
constexpr float kGrowSeconds = 0.3f, kSettleSeconds = 0.2f;
// Equal to kGrowSeconds, so the sound and the particles come as the garment reaches its largest
// size.
constexpr float kDressedSoundDelay = 0.3f;

// The pattern must hold exactly one %d. Results longer than 63 characters would be cut off, not
// overflow the buffer.
std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Choice n of every category sits at the same place: three to a row from the top, the tenth
// alone under the first.
Vec2 choicePlace(int n) { return {150.0f + 240.0f * ((n - 1) % 3), 700.0f - 140.0f * ((n - 1) / 3)}; }

// For the socks, 10 divides by both 2 and 5 and gets the line for 2, as that rule stands first; 9
// gets the line for 3, 5 its own, and 7 none. Null means no praise.
const char* praiseFor(int category, int n) {
    for (const PraiseRule& rule : kDress[category].praise) {
        if (rule.divisor == 0) break;
        if (n % rule.divisor == 0) return rule.voice;
    }
    return nullptr;
}

// An image menu item whose pressed image is its normal image, alone in a menu at a point of the
// parent.
MenuItemImage* addItemMenu(const std::string& image, Node* parent, Vec2 at, int z, MenuCallback callback,
                           Menu** menuOut = nullptr) {
    MenuItemImage* item = MenuItemImage::create(image, image, std::move(callback));
    // Tested before the menu is made, so a missing picture leaves nothing half built in the
    // parent.
    if (!item) return nullptr;
    Menu* menu = Menu::createWithItem(item);
    menu->setPosition(at);
    parent->addChild(menu, z);
    // Handed out for callers that must later hide the whole menu, as NextAction does with the
    // category buttons.
    if (menuOut) *menuOut = menu;
    return item;
}
}  // namespace

PAVOLUNE_REGISTER_SCENE(Phase5);

Phase5::Phase5() : PhaseScene(kFrame, kExpressions) {}

Scene* Phase5::scene() { return makePhaseScene<Phase5>(); }

Phase5* Phase5::create() { return createInit<Phase5>(); }

bool Phase5::init() {
    // Must be set before addCategoryButtons, which numbers the buttons from it.
    tagCounter = kFirstTag;
    if (!initFrame()) return false;
    bed = naturalSprite("Phase_5_bed.png", 433, 512);
    if (!bed) return false;
    // Added before the baby's rig, so the bed is there first.
    addChild(bed);
    if (!Character_Create()) return false;
    startExpressions();
    if (!addCategoryButtons() || !addWornSprites() || !addPopup()) return false;
    dressParticle = ParticleSystem::create("Dressup_Particle.plist");
    if (!dressParticle) return false;
    metrics::applyNaturalScale(dressParticle);
    // Silent until Do_Dressup_Particle resets it after a choice.
    dressParticle->stopSystem();
    addChild(dressParticle, 20);
    setTouchEnabled(true);
    return true;
}

bool Phase5::Character_Create() {
    return buildNewbornRig("phase5_boy_char1_body.png", Vec2(414, 379), Vec2(419, 796), false);
}

bool Phase5::addCategoryButtons() {
    for (int i = 0; i < kCategories; ++i) {
        categoryItem[i] = addItemMenu("Phase_5_Empty_Button.png", this, dp(120, kDress[i].buttonY), 0,
                                      [this](Ref* sender) { Dressup_Thumb_Action(sender); }, &categoryMenu[i]);
        if (!categoryItem[i]) return false;
        categoryItem[i]->setScale(metrics::average());
        categoryItem[i]->setTag(tagCounter++);
        Sprite* picture = Sprite::create(numbered("Phase_5_Dressup_Thumb_%d.png", kDress[i].thumb));
        if (!picture) return false;
        const Size button = categoryItem[i]->getContentSize();
        // The picture is a child of the button, so it is centred in the button's own space and
        // takes on its scale and visibility.
        picture->setPosition(button.width / 2, button.height / 2);
        categoryItem[i]->addChild(picture, 1);
    }
    return true;
}

bool Phase5::addWornSprites() {
    for (int i : kWornOrder) {
        const DressCategory& c = kDress[i];
        // Starts with the picture of choice 1; Dressup_action swaps it for the chosen one.
        wornSprite[i] = naturalSprite(numbered(c.wornImage, 1), c.worn.x, c.worn.y);
        if (!wornSprite[i]) return false;
        addChild(wornSprite[i]);
    }
    return true;
}

bool Phase5::addPopup() {
    popupLayer = Layer::create();
    popupLayer->setContentSize(winSize);
    popupLayer->setPosition(0, 0);
    popupLayer->setAnchorPoint(Vec2(0, 0));
    popupLayer->setScaleX(0.9f);
    // Closing is done by scale alone: the layer and its items stay in place for the whole scene
    // and are not rebuilt on opening.
    popupLayer->setScaleY(0);  // closed
    // One above the next menu, so the open pop-up covers it.
    addChild(popupLayer, nextMenu->getZOrder() + 1);

    const Vec2 centre(winSize.width / 2, winSize.height / 2);
    backdropItem = addItemMenu("Boo_Back_Black_part.png", popupLayer, centre, 0,
                               [this](Ref* sender) { Popup_action(sender); });
    // The higher z keeps the close button above the panel and the choices, which are at 0.
    closeItem = addItemMenu("close-button.png", popupLayer, dp(145, 810), 3,
                            [this](Ref* sender) { Popup_Close_Action(sender); });
    panel = Sprite::create("Phase_5_popup.png");
    if (!backdropItem || !closeItem || !panel) return false;
    metrics::applyNaturalScale(backdropItem);
    metrics::applyNaturalScale(closeItem);
    metrics::applyNaturalScale(panel);
    panel->setPosition(centre);
    // Added after the backdrop and before the choices at the same z, so it is drawn between them.
    popupLayer->addChild(panel);
    return addChoices();
}

bool Phase5::addChoices() {
    for (int i = 0; i < kCategories; ++i) {
        for (int n = 1; n <= kChoices; ++n) {
            // Choice 5 falls in the second column of the second row, at (390, 560); choice 10
            // comes to (150, 280).
            const Vec2 place = choicePlace(n);
            MenuItemImage* item = addItemMenu(numbered(kDress[i].choiceImage, n), popupLayer,
                                              dp(place.x, place.y), 0, [this](Ref* sender) { Dressup_action(sender); });
            if (!item) return false;
            item->setScale(metrics::average());
            // The categories' choices lie on top of one another at the same places, so they start
            // hidden and one category is shown at a time.
            item->setVisible(false);
            // Choices count from 1 to match the picture names, the array from 0.
            choiceItem[i][n - 1] = item;
        }
    }
    return true;
}

void Phase5::showChoices(int category, bool shown) {
    for (MenuItemImage* item : choiceItem[category]) item->setVisible(shown);
}

void Phase5::Dressup_Thumb_Action(Ref* sender) {
    int pressed = -1;
    for (int i = 0; i < kCategories; ++i) {
        // The button is found by its pointer; the tags play no part here.
        if (categoryItem[i] == sender) pressed = i;
    }
    if (pressed < 0) return;
    KivSound::playEffect("other button.mp3");
    currentCategory = pressed;
    // The instruction is spoken at the first opening of a category; later openings give just the
    // click.
    if (!voicePlayed[pressed]) {
        KivSound::playEffect(kDress[pressed].voice);
        voicePlayed[pressed] = true;
    }
    showChoices(pressed, true);
    // Hides the menu bar while the pop-up is open; Popup_Close_Action shows it again.
    SettingHide();
    // It unfolds from the bottom edge.
    popupLayer->stopAllActions();
    // Closing leaves the anchor at the upper right, so it has to be set back before each opening.
    popupLayer->setAnchorPoint(Vec2(0, 0));
    popupLayer->runAction(ScaleTo::create(kPopupOpenSeconds, 1.0f));
}

// Also called by Dressup_action after a choice, with a null sender, which is not used.
void Phase5::Popup_Close_Action(Ref*) {
    SettingShow();
    KivSound::playEffect("other button.mp3");
    // It folds toward the upper right.
    popupLayer->stopAllActions();
    popupLayer->setAnchorPoint(Vec2(0.9f, 1.0f));
    popupLayer->runAction(ScaleTo::create(kPopupOpenSeconds, 0.0f));
    // The choices vanish at once while the panel is still folding, and the next category opens on
    // an empty panel.
    for (int i = 0; i < kCategories; ++i) showChoices(i, false);
}

// A tap on the backdrop neither closes the pop-up nor chooses anything.
void Phase5::Popup_action(Ref*) {}

void Phase5::Dressup_action(Ref* sender) {
    int n = 0;
    for (int k = 0; k < kChoices; ++k) {
        // Looks among the open category's choices; a sender not found there leaves n at 0 and
        // changes nothing.
        if (choiceItem[currentCategory][k] == sender) n = k + 1;
    }
    if (n == 0) return;
    if (const char* praise = praiseFor(currentCategory, n)) KivSound::playEffect(praise);
    Sprite* worn = wornSprite[currentCategory];
    worn->setVisible(true);
    KivImage::imageChange(worn, numbered(kDress[currentCategory].wornImage, n));
    Do_Dressup_Animation(worn);
    // Closing does not touch currentCategory, which the delayed Do_Dressup_Particle still needs.
    Popup_Close_Action(nullptr);
}

void Phase5::Do_Dressup_Animation(Sprite* worn) {
    const float nx = metrics::naturalX(), ny = metrics::naturalY();
    // A choice made again while the last one still grows starts the animation afresh.
    worn->stopAllActions();
    // From 0 the garment grows to 1.2 times its natural scale in 0.3 s and settles to it in 0.2 s.
    // The two axes have their own natural scale, so both are passed.
    worn->setScale(0);
    worn->runAction(Sequence::create(
        {ScaleTo::create(kGrowSeconds, 1.2f * nx, 1.2f * ny), ScaleTo::create(kSettleSeconds, nx, ny)}));
    // Drops a call still waiting from the last choice, so the 0.3 s run again from this one.
    unschedule(schedule_selector(Phase5::Do_Dressup_Particle));
    scheduleOnce(schedule_selector(Phase5::Do_Dressup_Particle), kDressedSoundDelay);
}

void Phase5::Do_Dressup_Particle(float) {
    KivSound::playEffect(kDress[currentCategory].dressedSound);
    // The single particle system is shared by the categories, so it is moved to the garment before
    // it restarts.
    dressParticle->setPosition(wornSprite[currentCategory]->getPosition());
    dressParticle->resetSystem();
}

void Phase5::touchEnded(Touch* touch) {
    PhaseScene::touchEnded(touch);
    logTouchPoint();
}

void Phase5::NextAction(Ref*) {
    KivSound::stopAllEffects();
    KivSound::playEffect("other button.mp3");
    // The snapshot is taken once: the button cannot fire again before the scene is left.
    nextMenu->setTouchEnabled(false);
    nextItem->setEnabled(false);
    // The picture of the dressed baby shows neither the menu bar nor the category buttons.
    const auto showCategories = [this](bool shown) {
        for (Menu* menu : categoryMenu) {
            // A category whose menu was not made is passed over.
            if (menu) menu->setVisible(shown);
        }
    };
    // The first callback clears the view for the picture and the second brings it back. Both hold
    // showCategories by reference, so they must have run before NextAction returns.
    PictureCapture::capture(
        getParent(),
        [&] {
            SettingHide();
            showCategories(false);
        },
        [&] {
            SettingShow();
            showCategories(true);
        });
    // Silences what is still playing, the click included, before the portrait scene is presented.
    KivSound::stopAllEffects();
    KivNavigation::presentView(Design_Portrait::scene());
}

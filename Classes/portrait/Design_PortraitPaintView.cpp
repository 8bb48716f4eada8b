// The paint panel: five brush buttons, 24 swatches for each colour brush, the rainbow pen's item
// and the brush-size slider.
#include <cstdio>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "portrait/Design_Portrait.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivSound.h"

using namespace engine;
using paint::Brush;

namespace {
// The swatch grid, in design points, numbered left to right and top to bottom.
constexpr float kGridX[] = {160, 250, 340, 430, 520, 610};
// The values fall because y grows upwards: 671 is the top row. Six columns by four rows give the
// 24 cells.
constexpr float kGridY[] = {671, 561, 451, 341};
// The slider's range in design units, and the brush-size rule's end.
constexpr float kSliderMin = 211;
// Serves both as the knob's upper limit and as the divisor that turns its position into a brush
// size.
constexpr float kSliderMax = 540;

using ColourMethod = void (Design_Portrait::*)(Ref*);
// Indexed by the Brush value, so the order must follow the enum. Rainbow has no entry and must be
// skipped before the lookup.
constexpr ColourMethod kColourMethods[] = {
    &Design_Portrait::Pencil_Color_Menu_Method, &Design_Portrait::Highlighter_Color_Menu_Method,
    &Design_Portrait::Chalk_Color_Menu_Method, &Design_Portrait::TwoColor_Color_Menu_Method};

constexpr Color3B kWhite{255, 255, 255};

// The enum's value is the position in brushButtons, swatches and swatchMenus, so reordering Brush
// shifts all three.
size_t index(Brush brush) { return static_cast<size_t>(brush); }

// The swatch menus lie on top of each other, so a hidden one must also be disabled or it could
// take touches meant for the one shown.
void showMenu(Menu* menu, bool shown) {
    menu->setVisible(shown);
    menu->setEnabled(shown);
}

// If the picture cannot be loaded, the stamp keeps its current texture.
void setStampImage(Sprite* stamp, const char* image) {
    if (Texture2D* texture = TextureCache::instance().addImage(image)) stamp->setTexture(texture);
}

}  // namespace

// Builds the panel from the bottom up and ends with it parked out of sight, showing the pencil's
// swatches. Returns false if a picture is missing.
bool Design_Portrait::Create_PaintView() {
    paintPanel = createPanel(&Design_Portrait::Paint_Close_Method, paintCloseItem);
    if (!paintPanel) return false;

    sliderTrack = Sprite::create("opacity-panel.png");
    sliderKnob = Sprite::create("opacity_button.png");
    if (!sliderTrack || !sliderKnob) return false;
    sliderTrack->setPosition(metrics::designPoint(381, 199));
    metrics::applyNaturalScale(sliderTrack);
    paintPanel->addChild(sliderTrack);
    sliderKnob->setPosition(metrics::designPoint(533, 207));
    sliderKnob->setScale(metrics::average());
    paintPanel->addChild(sliderKnob);

    std::vector<MenuItem*> buttons;
    for (const paint::BrushSpec& b : paint::kBrushes) {
        MenuItemImage* button = MenuItemImage::create(b.button, b.button, [this](Ref* s) { Main_Button_Method(s); });
        if (!button) return false;
        // All five buttons share one handler, which tells them apart by this tag.
        button->setTag(b.buttonTag);
        metrics::applyNaturalScale(button);
        brushButtons[index(b.brush)] = button;
        buttons.push_back(button);
    }
    brushMenu = Menu::createWithItems(buttons);
    // The gap is 10 units on a 768-wide design, scaled to the real window width.
    brushMenu->alignItemsHorizontallyWithPadding(winSize.width * 10 / 768);
    brushMenu->setPosition(metrics::designPoint(375, 840));
    paintPanel->addChild(brushMenu);

    if (!createSwatchMenus()) return false;

    // Must follow createSwatchMenus, since it touches every entry of swatchMenus. It also hides
    // the rainbow menu, which is created visible.
    PaintView_HideAll();
    pulseOnly({}, brushButtons[index(Brush::Pencil)], 0.95f, 0.1f);
    showMenu(swatchMenus[index(Brush::Pencil)], true);
    parkPanel(paintPanel, winSize.height);
    return true;
}

// Fills a 24-swatch menu for each brush that has swatches, then a one-item menu for the rainbow
// pen. Needs paintPanel to exist.
bool Design_Portrait::createSwatchMenus() {
    const Vec2 half(winSize.width / 2, winSize.height / 2);
    for (const paint::BrushSpec& b : paint::kBrushes) {
        if (!paint::hasSwatches(b.brush)) continue;
        const ColourMethod method = kColourMethods[index(b.brush)];
        std::vector<MenuItem*> items;
        for (int n = 1; n <= paint::kColourCount; ++n) {
            char image[48];
            std::snprintf(image, sizeof image, b.swatch, n);
            // The handler is captured by value, so each swatch keeps the method of its own brush
            // after the loop moves on.
            MenuItemImage* swatch =
                MenuItemImage::create(image, image, [this, method](Ref* s) { (this->*method)(s); });
            if (!swatch) return false;
            swatch->setTag(b.swatchTagBase + n);
            metrics::applyNaturalScale(swatch);
            // Items are placed relative to their menu, which sits at the window centre, so half a
            // window is taken off. Swatch 8 has column 7 % 6 = 1 and row 7 / 6 = 1, which is
            // design point (250, 561).
            swatch->setPosition(metrics::designPoint(kGridX[(n - 1) % 6], kGridY[(n - 1) / 6]) - half);
            swatches[index(b.brush)][size_t(n - 1)] = swatch;
            items.push_back(swatch);
        }
        Menu* menu = Menu::createWithItems(items);
        menu->setPosition(half);
        showMenu(menu, false);
        paintPanel->addChild(menu);
        swatchMenus[index(b.brush)] = menu;
    }

    const paint::BrushSpec& rainbowSpec = paint::spec(Brush::Rainbow);
    rainbowItem = MenuItemImage::create(rainbowSpec.swatch, rainbowSpec.swatch,
                                        [this](Ref* s) { Rainbow_Color_Menu_Method(s); });
    if (!rainbowItem) return false;
    // The tag is the bare base with no number added, as this item stands for no single colour.
    rainbowItem->setTag(rainbowSpec.swatchTagBase);
    metrics::applyNaturalScale(rainbowItem);
    Menu* rainbowMenu = Menu::createWithItem(rainbowItem);
    rainbowMenu->setPosition(half);
    paintPanel->addChild(rainbowMenu);
    swatchMenus[index(Brush::Rainbow)] = rainbowMenu;
    return true;
}

// Passing no pulsing item makes pulseOnly just stop the buttons and restore their scale.
void Design_Portrait::PaintView_HideAll() {
    pulseOnly({brushButtons.begin(), brushButtons.end()}, nullptr, 0, 0);
    for (Menu* menu : swatchMenus) showMenu(menu, false);
}

// Does not hide the previous menu or stop the previous pulse, so PaintView_HideAll has to run
// first.
void Design_Portrait::showSwatches(Brush brush) {
    showMenu(swatchMenus[index(brush)], true);
    shownSwatches = brush;
    pulseOnly({}, brushButtons[index(brush)], 0.95f, 0.1f);
}

// Switches the brush but leaves the panel open and keeps the colour number, so colour 7 picked for
// the pencil is still 7 for the chalk.
void Design_Portrait::Main_Button_Method(Ref* sender) {
    PaintView_HideAll();
    KivSound::playEffect("other button.mp3");
    const int tag = static_cast<Node*>(sender)->getTag();
    for (const paint::BrushSpec& b : paint::kBrushes) {
        if (b.buttonTag != tag) continue;
        showSwatches(b.brush);
        drawingMode = b.brush;
        isSticker = false;
        // The core stamp stays white and the glow carries the chosen colour.
        if (b.brush == Brush::TwoColour) {
            setStampImage(brushStamp, b.stamp);
            brushStamp->setBlendFunc(BlendFunc::premultiplied());
            brushStamp->setColor(kWhite);
            glowStamp->setBlendFunc(BlendFunc::premultiplied());
            glowStamp->setColor(paint::colour(colourNumber));
        } else if (b.brush != Brush::Rainbow) {
            setStampImage(brushStamp, b.stamp);
            brushStamp->setColor(paint::colour(colourNumber));
        }
    }
    Button_Animation(colourNumber);
}

// Marks colour n in every brush's grid, so the right swatch pulses whichever grid is opened next.
// A number outside 1..24 pulses nothing but is still stored, and paint::colour reads it as white.
void Design_Portrait::Button_Animation(int n) {
    std::vector<MenuItemImage*> all;
    std::vector<MenuItemImage*> chosen;
    for (auto& brushSwatches : swatches) {
        all.insert(all.end(), brushSwatches.begin(), brushSwatches.end());
        if (n >= 1 && n <= paint::kColourCount) chosen.push_back(brushSwatches[size_t(n - 1)]);
    }
    pulseOnly(all, nullptr, 0, 0);
    // The empty list matters: pulseOnly then starts this swatch without stopping those already
    // started.
    for (MenuItemImage* swatch : chosen) pulseOnly({}, swatch, 0.95f, 0.15f);
    colourNumber = n;
}

// Takes the colour number from the tag: chalk swatch 7 has tag 3007, and 3007 - 3000 = 7. The
// brush and colour are set even when closePanel declines because the panel is still moving.
void Design_Portrait::chooseSwatch(Brush brush, Ref* sender) {
    auto* swatch = static_cast<MenuItemImage*>(sender);
    const int n = swatch->getTag() - paint::spec(brush).swatchTagBase;
    KivSound::playEffect("other button.mp3");
    pulseOnce(swatch, 0.9f);
    setStampImage(brushStamp, paint::spec(brush).stamp);
    if (brush == Brush::TwoColour) {
        brushStamp->setColor(kWhite);
        glowStamp->setColor(paint::colour(n));
        glowStamp->setBlendFunc(BlendFunc::premultiplied());
    } else {
        brushStamp->setColor(paint::colour(n));
    }
    brushStamp->setBlendFunc(BlendFunc::premultiplied());
    closePanel(paintPanel);
    drawingMode = brush;
    isSticker = false;
    // Also stores n in colourNumber, which Main_Button_Method reuses when the brush is changed.
    Button_Animation(n);
}

void Design_Portrait::Pencil_Color_Menu_Method(Ref* sender) { chooseSwatch(Brush::Pencil, sender); }
void Design_Portrait::Highlighter_Color_Menu_Method(Ref* sender) { chooseSwatch(Brush::Highlighter, sender); }
void Design_Portrait::Chalk_Color_Menu_Method(Ref* sender) { chooseSwatch(Brush::Chalk, sender); }
void Design_Portrait::TwoColor_Color_Menu_Method(Ref* sender) { chooseSwatch(Brush::TwoColour, sender); }

// Leaves the stamp's picture and colourNumber alone, so going back to another brush restores the
// last chosen colour.
void Design_Portrait::Rainbow_Color_Menu_Method(Ref* sender) {
    KivSound::playEffect("other button.mp3");
    pulseOnce(static_cast<Node*>(sender), 0.9f);
    closePanel(paintPanel);
    brushStamp->setBlendFunc(BlendFunc::premultiplied());
    drawingMode = Brush::Rainbow;
    isSticker = false;
}

void Design_Portrait::Paint_Close_Method(Ref*) { closePanel(paintPanel); }

// Moves the knob and resizes the brush stamp together. x is in window units, and a value at or
// beyond either end changes nothing.
void Design_Portrait::moveSlider(float x) {
    const float low = winSize.width * kSliderMin / 768, high = winSize.width * kSliderMax / 768;
    // Written as a negated range test so that a NaN is rejected too.
    if (!(x > low && x < high)) return;
    sliderKnob->setPositionX(x);
    float s = x / high;
    // Keeps two thirds of the ratio. In a 768-wide window, x = 533 gives 533 / 540 = 0.987, then
    // about 0.658; the low end gives about 0.26.
    s = s - s / 3;
    brushStamp->setScale(s * metrics::average());
    log("%f", double(s));
    log("%f", double(x));
}

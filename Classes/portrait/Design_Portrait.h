#pragma once
// The portrait designer: the picture Phase 5 saved, with two full-window canvases over it (the
// glow canvas and above it the paint canvas) that the child paints into with five brushes,
// stamps stickers into and erases. Three tool buttons open the paint panel or the sticker panel
// (each drops from the top) or take the eraser; the menu bar carries the minigame, sound,
// settings and Next buttons. Next saves the decorated picture and opens the game complete screen.
//
// Sources: Design_Portrait.cpp (scene, menu bar, tool menu, touches, Next),
// Design_PortraitPanels.cpp (what both panels share, the sticker panel), Design_PortraitPaintView.cpp
// (the paint panel: brushes, swatches, slider) and Design_PortraitDrawing.cpp (what goes into the
// canvases: stickers, the eraser, dots and strokes).

#include <array>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "phases/MenuBarLayer.h"
#include "portrait/Canvas.h"
#include "portrait/PaintBrushes.h"

class GoogleAnalytics;

class Design_Portrait : public MenuBarLayer {
public:
    Design_Portrait();
    static engine::Scene* scene();
    static Design_Portrait* create();
    bool init() override;

    // --- tool menu and sticker panel ---
    void ParentViewMenu_Method(engine::Ref* sender);
    void Sticker_Method(engine::Ref* sender);
    void Sticker_Close_Method(engine::Ref* sender);
    bool Create_StickerView();

    // --- menu bar (MenuBarLayer: minigame, settings fly-out, sound, Back) ---
    // Saves the decorated picture and opens the game complete screen.
    void NextAction(engine::Ref* sender) override;
    void keyBackClicked() override;

    // --- paint panel and brushes ---
    bool Create_PaintView();
    void PaintView_HideAll();
    void Main_Button_Method(engine::Ref* sender);
    void Pencil_Color_Menu_Method(engine::Ref* sender);
    void Highlighter_Color_Menu_Method(engine::Ref* sender);
    void Chalk_Color_Menu_Method(engine::Ref* sender);
    void TwoColor_Color_Menu_Method(engine::Ref* sender);
    void Rainbow_Color_Menu_Method(engine::Ref* sender);
    void Paint_Close_Method(engine::Ref* sender);
    void Button_Animation(int colourNumber);
    // One step of the rainbow pen's colour; the brush stamp takes it.
    void Change_Color_Scheduler();

    // --- touches: stickers, the eraser, dots, strokes and the brush-size slider ---
    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    // A panel is closed at the top edge with nothing moving it, and open at the origin, shown.
    bool isPanelClosed(const engine::Layer* panel) const;
    bool isPanelOpen(const engine::Layer* panel) const;

    // The tool menu's tags.
    static constexpr int kTagPaint = 2500;
    static constexpr int kTagSticker = 2501;
    static constexpr int kTagEraser = 2502;
    // Sticker thumbnails are tagged 6001..6024.
    static constexpr int kStickerTagBase = 6000;
    static constexpr int kStickerCount = 24;

    // --- nodes ---
    engine::Size winSize;
    engine::Sprite* portrait = nullptr;
    bool portraitIsSaved = false;  // the saved picture, not "Default.png"
    engine::Menu* toolMenu = nullptr;
    std::array<engine::MenuItemImage*, 3> toolItems{};  // Paint, Sticker, Eraser
    // The glow canvas under the paint canvas, both parts of one render target (Canvas.h).
    engine::RefPtr<engine::RenderTexture> canvasTarget;
    paint::Canvas* glowCanvas = nullptr;
    paint::Canvas* paintCanvas = nullptr;
    engine::Sprite* brushStamp = nullptr;
    engine::Sprite* glowStamp = nullptr;
    engine::Sprite* eraserStamp = nullptr;
    GoogleAnalytics* analytics = nullptr;

    // Paint panel.
    engine::Layer* paintPanel = nullptr;
    engine::MenuItemImage* paintCloseItem = nullptr;
    engine::Sprite* sliderTrack = nullptr;
    engine::Sprite* sliderKnob = nullptr;
    engine::Menu* brushMenu = nullptr;
    std::array<engine::MenuItemImage*, paint::kBrushCount> brushButtons{};
    // Per brush: its swatch menu (the rainbow pen's holds its one item) and the swatches 1..24.
    std::array<engine::Menu*, paint::kBrushCount> swatchMenus{};
    std::array<std::array<engine::MenuItemImage*, paint::kColourCount>, paint::kBrushCount - 1> swatches{};
    engine::MenuItemImage* rainbowItem = nullptr;

    // Sticker panel.
    engine::Layer* stickerPanel = nullptr;
    engine::MenuItemImage* stickerCloseItem = nullptr;
    engine::Node* stickerTitle = nullptr;
    engine::Menu* stickerMenu = nullptr;
    std::array<engine::MenuItemImage*, kStickerCount> stickerThumbs{};

    // --- state ---
    int selectedSticker = 1;                     // 1..24
    paint::Brush drawingMode = paint::Brush::Pencil;
    bool isEraser = false;
    bool isSticker = false;
    bool isSliderDragging = false;
    int colourNumber = 2;                        // 1..24
    paint::RainbowColour rainbow;
    paint::Brush shownSwatches = paint::Brush::Pencil;  // whose swatches were shown last
    engine::Vec2 touchPoint;                     // the latest touch, in this layer's space
    // Whether the touch in progress began with both panels away: only such a touch draws.
    bool touchDraws = false;
    // Whether anything was ever stamped into the glow canvas (only the two-colour pen draws
    // there) and into the paint canvas. The eraser leaves a canvas that never held anything
    // alone: erasing it would change no pixel.
    bool glowCanvasDrawnInto = false;
    bool paintCanvasDrawnInto = false;

private:
    // Creation steps.
    bool createPortrait();
    bool createToolMenu();
    bool createCanvases();
    bool createStamps();

    // Panels: the background and close button they share, opening and the closing rule.
    engine::Layer* createPanel(void (Design_Portrait::*close)(engine::Ref*), engine::MenuItemImage*& closeItem);
    // A built panel waits above the window, hidden, its touch off.
    static void parkPanel(engine::Layer* panel, float windowHeight);
    void openPanel(engine::Layer* panel);
    void closePanel(engine::Layer* panel);
    // Every item of the list stops and returns to the average scale; `pulsing` (if any) pulses.
    static void pulseOnly(const std::vector<engine::MenuItemImage*>& items, engine::MenuItemImage* pulsing,
                          float scaleTo, float stepSeconds);
    static void pulseOnce(engine::Node* item, float scaleTo);

    // Brushes.
    bool createSwatchMenus();
    void chooseSwatch(paint::Brush brush, engine::Ref* sender);
    void showSwatches(paint::Brush brush);

    // Drawing.
    void stampSticker(engine::Vec2 at);
    void erase(engine::Vec2 at);
    void drawDot(engine::Vec2 at);
    void drawStroke(engine::Vec2 previous, engine::Vec2 current);
    void moveSlider(float x);

    std::vector<engine::Vec2> strokePoints_;  // reused by every move
};

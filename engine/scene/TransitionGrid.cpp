/*
 * Plays a grid effect on the outgoing scene, drawn over the incoming one. init picks the effect
 * for the style, has it make a grid the size of the window and starts it on that grid. No action
 * runs by itself here: each draw sets the effect to the transition's progress and then draws the
 * scene through the changed grid.
 */
#include "engine/scene/TransitionGrid.h"

#include "engine/actions/ActionGrid3D.h"
#include "engine/actions/ActionTiledGrid.h"
#include "engine/render/Grid.h"

namespace engine {
namespace {

// Square tiles over the 320 x 480 window; the page bends smoothly on a finer sheet.
constexpr GridSize kTiles{12, 18};
// On a 320 x 480 window these cells are 20 x 20, against about 26.7 x 26.7 for the tiles.
constexpr GridSize kPage{16, 24};
constexpr int kSplits = 3;
constexpr uint32_t kTileOrderSeed = 1;

GridAction* effectFor(TransitionGrid::Style style, float duration) {
    using Style = TransitionGrid::Style;
    switch (style) {
        case Style::SplitRows: return SplitRows::create(duration, kSplits);
        case Style::SplitCols: return SplitCols::create(duration, kSplits);
        case Style::TurnOffTiles: return TurnOffTiles::create(duration, kTiles, kTileOrderSeed);
        case Style::FadeTR: return FadeOutTRTiles::create(duration, kTiles);
        case Style::FadeBL: return FadeOutBLTiles::create(duration, kTiles);
        case Style::FadeUp: return FadeOutUpTiles::create(duration, kTiles);
        case Style::FadeDown: return FadeOutDownTiles::create(duration, kTiles);
        case Style::PageTurn: return PageTurn3D::create(duration, kPage);
    }
    // Reached only by a value outside the enumeration; init then fails.
    return nullptr;
}

}  // namespace

TransitionGrid* TransitionGrid::create(float duration, Scene* incoming, Style style) {
    auto* t = new TransitionGrid();
    return autoreleasedIfInitialised(t, t->init(duration, incoming, style));
}

TransitionGrid::~TransitionGrid() = default;

bool TransitionGrid::init(float duration, Scene* incoming, Style style) {
    if (!initWithDuration(duration, incoming)) return false;
    style_ = style;
    // Uses getDuration() because initWithDuration has raised a negative duration to 0.
    effect_.reset(effectFor(style, getDuration()));
    if (!effect_) return false;
    const Size w = window();
    grid_.reset(effect_->makeGrid(Rect(0, 0, w.width, w.height)));
    effect_->startWithGrid(grid_.get());
    return true;
}

void TransitionGrid::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) {
    drawScene(getInScene(), renderer, parentToWorld);
    // Splits and the page start and end gently; tiles go at an even pace.
    const bool gentle = style_ == Style::SplitRows || style_ == Style::SplitCols || style_ == Style::PageTurn;
    // The update has to precede the drawing, or the grid would show the previous frame's shape.
    // Easing changes the pace only: p = 0.25 becomes about 0.146, while 0, 0.5 and 1 stay.
    effect_->update(gentle ? easeInOut(p) : p);
    drawThroughGrid(getOutScene(), grid_.get(), renderer, parentToWorld);
}

}  // namespace engine

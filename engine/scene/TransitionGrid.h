#pragma once
// Transitions that take the outgoing scene apart with a grid effect, uncovering the incoming
// scene under it:
//   SplitRows, SplitCols  three rows slide out to the sides, or three columns up and down;
//   TurnOffTiles          tiles vanish one by one at random;
//   FadeTR, FadeBL        tiles shrink away in a sweep towards the top-right (or bottom-left);
//   FadeUp, FadeDown      rows of tiles flatten away upwards (or downwards);
//   PageTurn              the scene is turned away like a page from its bottom-right corner.

#include "engine/base/Ref.h"
#include "engine/scene/Transition.h"

namespace engine {

class GridAction;
class GridBase;

class TransitionGrid : public TransitionScene {
public:
    enum class Style { SplitRows, SplitCols, TurnOffTiles, FadeTR, FadeBL, FadeUp, FadeDown, PageTurn };
    static TransitionGrid* create(float duration, Scene* incoming, Style style);
    ~TransitionGrid() override;

protected:
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) override;

private:
    bool init(float duration, Scene* incoming, Style style);

    Style style_ = Style::SplitRows;
    RefPtr<GridAction> effect_;
    RefPtr<GridBase> grid_;
};

}  // namespace engine

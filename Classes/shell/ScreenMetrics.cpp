/*
 * Adds I5_Height after the scaling, so the offset counts in window points, not design units.
 */
#include "shell/ScreenMetrics.h"

#include "shell/Globals.h"

namespace metrics {


engine::Vec2 designPoint(float x, float y) {
    engine::Vec2 p = designPointNoOffset(x, y);
    p.y += static_cast<float>(I5_Height);
    return p;
}

}  // namespace metrics

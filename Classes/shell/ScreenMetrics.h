#pragma once
// The layout notation of every scene: art and layout numbers are given in a 768 x 1024 design
// space; the window is always 320 x 480 points.
//   design point (x, y)  = (W·x/768, H·y/1024 + I5_Height)
//   natural scale        = scale-x W/768, scale-y H/1024
//   average scale        = (W/768 + H/1024) / 2
//   design offset (dx, dy) = (W·dx/768, H·dy/1024)

#include "engine/base/Types.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace metrics {


inline engine::Size win() { return engine::Director::instance().getWinSize(); }
inline float naturalX() { return win().width / 768.0f; }
inline float naturalY() { return win().height / 1024.0f; }
inline float average() { return (naturalX() + naturalY()) / 2.0f; }

// A design point with the tall-screen offset (always 0 on this platform).
engine::Vec2 designPoint(float x, float y);
// A design point with no tall-screen offset.
inline engine::Vec2 designPointNoOffset(float x, float y) { return {win().width * x / 768.0f, win().height * y / 1024.0f}; }
inline engine::Vec2 designOffset(float dx, float dy) { return {win().width * dx / 768.0f, win().height * dy / 1024.0f}; }

// Natural scale, optionally times k.
inline void applyNaturalScale(engine::Node* node, float k = 1.0f) {
    node->setScaleX(k * naturalX());
    node->setScaleY(k * naturalY());
}

}  // namespace metrics

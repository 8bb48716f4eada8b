#pragma once
// The demo's pictures, painted at run time (the demo needs no asset files).

#include "engine/render/Image.h"

namespace engine::demo::art {

// A vertical sky gradient, top to bottom.
Image sky();
// A warm sun with a soft glow.
Image sun();
// A rounded hill, wider than tall.
Image hill();
// The balloon colours: kBalloonColours of them.
inline constexpr int kBalloonColours = 5;
// A party balloon on its string, in colour 0 .. kBalloonColours - 1.
Image balloon(int colour);
// A four-pointed sparkle.
Image sparkle();
// The button face; `pressed` darker.
Image button(bool pressed);
// A small opaque white square (flashes, veils).
Image white();

}  // namespace engine::demo::art

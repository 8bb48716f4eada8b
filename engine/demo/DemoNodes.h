#pragma once
// The nodes the demo scenes make from their painted pictures and texts.

#include <string>

#include "engine/base/Types.h"

namespace engine {
struct Image;
class LabelTTF;
class Sprite;
}  // namespace engine

namespace engine::demo {

// A sprite of a picture painted at run time; null when it cannot be uploaded.
Sprite* paintedSprite(const Image& image);
// A label in the demo's font; null when the font is missing.
LabelTTF* label(const std::string& text, float size, Color3B color);

}  // namespace engine::demo

/*
 * Factories that turn a painted image or a text into a node, with null for failure.
 * paintedSprite() owns the new texture's first reference and gives it up on both paths, so
 * afterwards only other holders keep the texture alive.
 */
#include "engine/demo/DemoNodes.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

namespace engine::demo {
namespace {

constexpr const char* kFont = "Carter One";

}  // namespace

Sprite* paintedSprite(const Image& image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    Sprite* sprite = Sprite::createWithTexture(texture);
    texture->release();  // the sprite holds it
    return sprite;
}

LabelTTF* label(const std::string& text, float size, Color3B color) {
    LabelTTF* l = LabelTTF::create(text, kFont, size);
    if (l) l->setColor(color);
    return l;
}

}  // namespace engine::demo

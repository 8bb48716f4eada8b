#pragma once
// Sprites created, placed and attached in one call.

#include <string>

#include "engine/scene/Sprite.h"
#include "toolkit/KivNodeAccessors.h"

class KivImage : public engine::Sprite, public KivNodeAccessors<KivImage> {
public:
    // A sprite of the image file at (x, y), added to the parent with z-order 0; an empty sprite
    // when the image cannot be loaded (see engine::Sprite::create).
    static KivImage* imageAdd(engine::Node* parent, const std::string& file, float x, float y);
    // The same without setting a position.
    static KivImage* imageAdd(engine::Node* parent, const std::string& file);
    // The sprite only, not attached.
    static KivImage* imageAdd(const std::string& file);

    // Shows the file's texture (through the texture cache); the texture rectangle stays as it
    // was, so a larger picture is cut to the old rectangle.
    void imageChange(const std::string& file);
    // The same for any sprite (nothing for null): the one way the game swaps a sprite's picture.
    static void imageChange(engine::Sprite* sprite, const std::string& file);

    void applyFlipX(bool flip) { setFlipX(flip); }
    bool fetchFlipX() const { return isFlipX(); }
    void applyFlipY(bool flip) { setFlipY(flip); }
    bool fetchFlipY() const { return isFlipY(); }
};

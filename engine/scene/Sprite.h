#pragma once
// A textured quad. Anchor (0.5, 0.5), content size = its texture rectangle's size.
// Default blend (ONE, ONE_MINUS_SRC_ALPHA); opacity scales the premultiplied colour.
// Changing the texture keeps the rectangle.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& file);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    bool init(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

class Sprite : public Node {
public:
    // A sprite of the file's picture (or of a rectangle of it). A file that is missing or cannot
    // be decoded (said in the log and as a "missing" trace event) gives an empty sprite: it draws
    // nothing and has size zero until it is given a picture, so the scene around it is still
    // built and shows everything else it has.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    // The file's whole picture, or an empty sprite as create(file) makes it.
    bool initWithFile(const std::string& file);

    // Keeps the texture rectangle.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(const BlendFunc& f) { blend_ = f; quadDirty_ = true; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The four corners as last submitted (bottom-left, bottom-right, top-left, top-right).
    const Vertex* quad() const { return quad_; }

protected:
    // Rebuilds the cached quad when the transform, colour, opacity, rectangle or blend changed.
    void updateQuad(const AffineTransform& nodeToWorld);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_;

private:
    Vertex quad_[4] = {};
    AffineTransform quadTransform_;
    Color3B quadColor_;
    uint8_t quadOpacity_ = 0;
    bool quadDirty_ = true;
};

}  // namespace engine

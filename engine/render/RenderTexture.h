#pragma once
// An RGBA8 offscreen target of a given size in points, drawn at the frame's pixel density.
//
//   rt->beginWithClear(1, 1, 1, 1);
//   rt->drawNode(stroke);     // or node->visit(renderer, AffineTransform::identity(), true)
//   rt->end();
//
// Its sprite (a child of this node, centred on its position) shows the pixels upright.
// saveToFile writes an upright PNG with straight alpha through a temporary file renamed over
// the target, so a failed save keeps the old file.

#include <string>

#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

struct Image;

class RenderTexture : public Node {
public:
    // Pixels = points × the director's frame scale, rounded. Null when the size is not possible.
    static RenderTexture* create(int widthPoints, int heightPoints);
    // The same at a chosen density (1: one pixel per point, whatever the frame).
    static RenderTexture* create(int widthPoints, int heightPoints, float pixelsPerPoint);
    using Node::init;
    bool init(int widthPoints, int heightPoints);
    bool init(int widthPoints, int heightPoints, float pixelsPerPoint);
    ~RenderTexture() override;

    // Draws into this target until end(); pairs nest with other targets.
    void begin();
    // begin(), then clear to this straight colour.
    void beginWithClear(float r, float g, float b, float a);
    // Clears the whole target (begins and ends by itself when not begun).
    void clear(float r, float g, float b, float a);
    void end();
    bool isBegun() const { return begun_; }
    // Visits a node (and its children) into the target, in the target's own coordinates.
    void drawNode(Node* node);

    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    Size getSizeInPoints() const { return points_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }

    // The pixels, upright, with straight alpha. Empty when there is no GL context.
    Image readPixels();
    // A plain name goes into the writable folder; an absolute path is used as it is.
    // Emits {"ev":"file","op":"save","name":N,"ok":B}.
    bool saveToFile(const std::string& name);

private:
    bool createFramebuffer();
    void restoreAfterContextLoss();

    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    uint32_t framebuffer_ = 0;
    uint32_t framebufferGeneration_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size points_;
    bool begun_ = false;
};

}  // namespace engine

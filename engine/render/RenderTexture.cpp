/*
 * Gives a node an offscreen picture: a texture, a framebuffer that draws into it, and a flipped
 * child sprite that shows it. begin() makes the framebuffer the renderer's target and end() goes
 * back to the previous one; clear() and drawNode() open and close that pair themselves unless the
 * caller already has. A framebuffer name holds only for the context generation it was made in, so
 * begin() and readPixels() make a new one when the generation has moved on or none exists yet.
 * saveToFile() writes what readPixels() returns.
 */
#include "engine/render/RenderTexture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"

namespace engine {

RenderTexture* RenderTexture::create(int widthPoints, int heightPoints) {
    return create(widthPoints, heightPoints, Director::instance().getFrameScale());
}

RenderTexture* RenderTexture::create(int widthPoints, int heightPoints, float pixelsPerPoint) {
    auto* rt = new RenderTexture();
    return autoreleasedIfInitialised(rt, rt->init(widthPoints, heightPoints, pixelsPerPoint));
}

bool RenderTexture::init(int widthPoints, int heightPoints) {
    return init(widthPoints, heightPoints, Director::instance().getFrameScale());
}

bool RenderTexture::init(int widthPoints, int heightPoints, float pixelsPerPoint) {
    if (!Node::init()) return false;
    // Written as !(x > 0) so that a NaN density is refused too. The limit is on pixels, not
    // points: 8192 points at density 2 give 16384 and pass, 8193 give 16386 and fail.
    if (widthPoints <= 0 || heightPoints <= 0 || !(pixelsPerPoint > 0) || widthPoints * pixelsPerPoint > 16384 ||
        heightPoints * pixelsPerPoint > 16384) {
        log("render texture: %d x %d points at %g pixels per point is not a possible size", widthPoints,
            heightPoints, double(pixelsPerPoint));
        return false;
    }
    points_ = Size(float(widthPoints), float(heightPoints));
    const float scale = pixelsPerPoint;
    // At least one pixel a side: 1 point at density 0.25 would round to 0.
    pixelsWide_ = std::max(1, int(std::lround(widthPoints * scale)));
    pixelsHigh_ = std::max(1, int(std::lround(heightPoints * scale)));

    texture_ = RefPtr<Texture2D>(new Texture2D());
    texture_->release();  // the RefPtr holds the only reference
    if (!texture_->initEmpty(pixelsWide_, pixelsHigh_)) return false;
    // Sprites measure the texture in points, so the sprite's content size is the point size.
    texture_->setContentSize(points_);
    // The callback holds a bare `this`, so the destructor has to take it back: the texture may
    // outlive this node through another reference.
    texture_->setRestorer([this](Texture2D&) { restoreAfterContextLoss(); });
    // With no renderer yet this is no failure; begin() or readPixels() makes the framebuffer
    // later.
    if (Renderer::current() && !createFramebuffer()) return false;

    sprite_ = Sprite::createWithTexture(texture_.get(), Rect(0, 0, points_.width, points_.height));
    if (!sprite_) return false;
    // GL rows run bottom to top; the sprite flips them so the picture stands upright.
    sprite_->setFlipY(true);
    addChild(sprite_.get());
    return true;
}

RenderTexture::~RenderTexture() {
    // Ending first flushes pending geometry and takes the framebuffer off the renderer's target
    // stack before it is deleted.
    if (begun_) end();
    if (texture_) texture_->setRestorer(nullptr);
    // After a context change the same number may name another object, so a name from an older
    // generation is dropped, not deleted.
    if (framebuffer_ && framebufferGeneration_ == Renderer::contextGeneration() && Renderer::current()) {
        GLuint fbo = framebuffer_;
        glDeleteFramebuffers(1, &fbo);
    }
}

bool RenderTexture::createFramebuffer() {
    framebuffer_ = 0;
    if (!Renderer::current() || !texture_ || !texture_->getName()) return false;
    Renderer* renderer = Renderer::current();
    // Geometry already batched is drawn before the bindings change under it.
    renderer->flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    // The renderer caches GL state; after these direct calls it must set everything afresh.
    renderer->invalidateState();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("render texture: the %d x %d framebuffer is incomplete (0x%x)", pixelsWide_, pixelsHigh_,
            unsigned(status));
        glDeleteFramebuffers(1, &fbo);
        return false;
    }
    // Stored only once complete; on failure it stays 0, so the next begin() tries again.
    framebuffer_ = fbo;
    framebufferGeneration_ = Renderer::contextGeneration();
    return true;
}

// No popTarget() here: reloadGL() empties the target stack before it restores the textures.
void RenderTexture::restoreAfterContextLoss() {
    // The texture is back (transparent); what was drawn into it is gone with the old context.
    begun_ = false;
    createFramebuffer();
}

void RenderTexture::begin() {
    Renderer* renderer = Renderer::current();
    if (!renderer || begun_) return;
    if (!framebuffer_ || framebufferGeneration_ != Renderer::contextGeneration()) {
        if (!createFramebuffer()) return;
    }
    renderer->pushTarget(framebuffer_, pixelsWide_, pixelsHigh_, points_);
    begun_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    const bool wasBegun = begun_;
    if (!wasBegun) begin();
    if (!begun_) return;
    // The target holds premultiplied pixels.
    Renderer::current()->clear(Color4F{r * a, g * a, b * a, a});
    if (!wasBegun) end();
}

// popTarget() returns to whichever target was pushed last, so nested pairs must end in reverse
// order.
void RenderTexture::end() {
    if (!begun_) return;
    begun_ = false;
    if (Renderer* renderer = Renderer::current()) renderer->popTarget();
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    const bool wasBegun = begun_;
    if (!wasBegun) begin();
    if (!begun_) return;
    node->visit(*Renderer::current(), AffineTransform::identity(), true);
    if (!wasBegun) end();
}

Image RenderTexture::readPixels() {
    Renderer* renderer = Renderer::current();
    if (!renderer) return Image();
    if (!framebuffer_ || framebufferGeneration_ != Renderer::contextGeneration()) {
        if (!createFramebuffer()) return Image();
    }
    // Works inside or outside a begin()/end() pair: the renderer flushes first, so batched drawing
    // is included, and puts the bound framebuffer back afterwards.
    Image image = renderer->readPixels(framebuffer_, pixelsWide_, pixelsHigh_);
    image.premultiplied = true;  // the target holds premultiplied pixels
    image.unpremultiply();
    return image;
}

bool RenderTexture::saveToFile(const std::string& name) {
    const std::string path =
        !name.empty() && name.front() == '/' ? name : FileUtils::instance().getWritablePath() + name;
    bool ok = false;
    if (name.empty()) {
        log("render texture: saving needs a file name");
    } else {
        Image image = readPixels();
        if (image.pixels.empty()) log("render texture: nothing to save into %s (no GL context)", path.c_str());
        else ok = image.savePng(path);  // logs its own failure
    }
    // Failures are traced too, an empty name included, with the name as given and not the full
    // path.
    if (trace::active()) trace::emit({{"ev", "file"}, {"op", "save"}, {"name", name}, {"ok", ok}});
    return ok;
}

}  // namespace engine

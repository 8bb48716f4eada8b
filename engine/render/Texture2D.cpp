/*
 * Keeps a texture's pixels, size and GL name in step through loading, updates and lost contexts.
 * Except for initLoading, the init methods set the alpha and opacity flags and then go through
 * upload, the one place that gives GL the pixels; a loading texture gets there later through
 * finishLoading. Live textures form a linked list, which uploadDecoded scans for finished decodes
 * and restoreAll for names of an older context. The list and its counters are plain globals
 * without locks, so textures must be used from one thread.
 */
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

Texture2D* g_first = nullptr;
size_t g_live = 0;
size_t g_loading = 0;
uint64_t g_loadOrder = 0;

// GL calls need a live context; without one (pure logic runs) a texture keeps only its size.
bool haveContext() { return Renderer::current() != nullptr; }

}  // namespace

Texture2D::Texture2D() {
    next_ = g_first;
    if (g_first) g_first->prev_ = this;
    g_first = this;
    ++g_live;
}

Texture2D::~Texture2D() {
    // A name from an older context may by now belong to another object, so it is deleted only in
    // its own generation. The renderer is told first, while batched quads can still be drawn with
    // it.
    if (name_ && generation_ == Renderer::contextGeneration() && haveContext()) {
        Renderer::current()->willChangeTexture(name_);
        GLuint name = name_;
        glDeleteTextures(1, &name);
    }
    if (prev_) prev_->next_ = next_;
    else g_first = next_;
    if (next_) next_->prev_ = prev_;
    --g_live;
    if (loading_) --g_loading;
}

size_t Texture2D::liveCount() { return g_live; }

namespace {

bool uploadable(const Image& image) {
    // The size_t casts keep the product from overflowing int; a 2 x 3 image needs 24 bytes.
    if (image.width > 0 && image.height > 0 &&
        image.pixels.size() >= size_t(image.width) * size_t(image.height) * 4)
        return true;
    log("texture: an empty or short image cannot become a texture");
    return false;
}

}  // namespace

bool Texture2D::initWithImage(const Image& image) {
    if (!uploadable(image)) return false;
    alphaOnly_ = false;
    opaque_ = image.isOpaque();
    opaqueBox_ = {};
    if (image.premultiplied) return upload(image.pixels.data(), image.width, image.height);
    // Straight alpha: a copy goes to the overload below, which premultiplies in place, so the
    // caller's image stays unchanged.
    return initWithImage(Image(image));
}

bool Texture2D::initWithImage(Image&& image) {
    if (!uploadable(image)) return false;
    alphaOnly_ = false;
    opaque_ = image.isOpaque();
    opaqueBox_ = {};
    image.premultiply();
    return upload(image.pixels.data(), image.width, image.height);
}

bool Texture2D::initEmpty(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("texture: an empty texture needs a positive size, not %d x %d", pixelsWide, pixelsHigh);
        return false;
    }
    alphaOnly_ = false;
    opaque_ = false;
    opaqueBox_ = {};
    return upload(nullptr, pixelsWide, pixelsHigh);
}

bool Texture2D::initWithCoverage(const uint8_t* coverage, int pixelsWide, int pixelsHigh) {
    if (!coverage || pixelsWide <= 0 || pixelsHigh <= 0) {
        log("texture: an empty coverage cannot become a texture");
        return false;
    }
    // Must be set before upload, which picks the GL format from it.
    alphaOnly_ = true;
    opaque_ = false;
    opaqueBox_ = {};
    return upload(coverage, pixelsWide, pixelsHigh);
}

void Texture2D::initLoading(int pixelsWide, int pixelsHigh, ImageLoader::Ticket job) {
    width_ = pixelsWide;
    height_ = pixelsHigh;
    contentSize_ = Size(float(pixelsWide), float(pixelsHigh));
    // A second job on a texture still loading is not counted twice, but does take a new place in
    // the order.
    if (!loading_) ++g_loading;
    loading_ = std::move(job);
    loadOrder_ = ++g_loadOrder;
}

size_t Texture2D::loadingCount() { return g_loading; }

bool Texture2D::isDecoded() const { return loading_ && ImageLoader::isDone(loading_); }

void Texture2D::startLoading() {
    if (loading_) ImageLoader::start(loading_);
}

bool Texture2D::finishLoading() {
    if (!loading_) return true;
    // The ticket is moved out first, so the texture no longer counts as loading while its upload
    // runs; the local one still serves for the name, error and opaque box.
    ImageLoader::Ticket job = std::move(loading_);
    loading_.reset();
    --g_loading;
    const Size content = contentSize_;
    Image image = ImageLoader::take(job);
    if (image.pixels.empty()) {
        log("image: cannot decode %s: %s", ImageLoader::name(job).c_str(), ImageLoader::error(job).c_str());
        trace::missing(ImageLoader::name(job));
        return false;
    }
    const bool ok = initWithImage(std::move(image));
    if (ok) opaqueBox_ = ImageLoader::opaqueBox(job);
    contentSize_ = content;  // as set while loading (a sprite may measure its rectangle in it)
    return ok;
}

void Texture2D::uploadDecoded(double budgetSeconds) {
    if (g_loading == 0) return;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budgetSeconds));
    // References keep the textures alive while uploads run; the list runs from newest to oldest,
    // hence the sort by loadOrder_.
    std::vector<RefPtr<Texture2D>> ready;
    for (Texture2D* t = g_first; t; t = t->next_)
        if (t->loading_ && ImageLoader::isDone(t->loading_)) ready.emplace_back(t);
    std::sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) { return a->loadOrder_ < b->loadOrder_; });
    for (size_t i = 0; i < ready.size(); ++i) {
        // Checked between uploads only, and never before the first: with a budget of 2 ms and
        // uploads of 3 ms, one is done and the rest wait for a later call.
        if (i > 0 && Clock::now() >= deadline) break;
        ready[i]->finishLoading();
    }
}

bool Texture2D::upload(const uint8_t* pixels, int w, int h) {
    width_ = w;
    height_ = h;
    contentSize_ = Size(float(w), float(h));
    if (!haveContext()) {
        name_ = 0;
        return true;
    }
    // Quads already batched with this texture are drawn with its old pixels.
    Renderer::current()->willChangeTexture(generation_ == Renderer::contextGeneration() ? name_ : 0);
    if (!name_ || generation_ != Renderer::contextGeneration()) {
        GLuint name = 0;
        glGenTextures(1, &name);
        name_ = name;
        generation_ = Renderer::contextGeneration();
    }
    // Drops errors left by earlier calls, so the check at the end reports this upload alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name_);
    // Alpha rows are w bytes with no padding: at width 5, GL's default alignment of 4 would step 8
    // bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = alphaOnly_ ? GL_ALPHA : GL_RGBA;
    std::vector<uint8_t> zeros;
    if (!pixels) {
        zeros.assign(memoryBytes(), 0);  // render targets start transparent
        pixels = zeros.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    // Clamp to edge and no mipmaps: what GLES2 allows for any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
    if (auto* r = Renderer::current()) r->invalidateState();
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        log("texture: uploading %d x %d pixels failed (GL error 0x%x)", w, h, unsigned(error));
        return false;
    }
    return true;
}

void Texture2D::applyFilter() {
    GLint filter = antiAlias_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture2D::setAntiAlias(bool on) {
    // Kept even without a live name; the next upload applies it.
    antiAlias_ = on;
    if (!name_ || generation_ != Renderer::contextGeneration() || !haveContext()) return;
    if (auto* r = Renderer::current()) r->willChangeTexture(name_);  // batched quads keep the filter they were drawn with
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name_);
    applyFilter();
    if (auto* r = Renderer::current()) r->invalidateState();
}

// Tries the sources of pixels in turn: the pending decode, the source file, then a transparent
// upload refilled by the restorer. An unreadable file falls through to the last.
bool Texture2D::restore() {
    name_ = 0;  // the old name died with its context
    if (loading_) return finishLoading();
    if (width_ <= 0 || height_ <= 0) return true;
    if (!source_.empty()) {
        Image image;
        const PixelBox box = opaqueBox_;  // the same file: the same texels
        if (image.loadFile(source_) && initWithImage(std::move(image))) {
            opaqueBox_ = box;
            return true;
        }
    }
    // upload resets the content size to pixels, so the old one is put back before the restorer can
    // use it.
    const Size keepContent = contentSize_;
    bool ok = upload(nullptr, width_, height_);
    contentSize_ = keepContent;
    if (ok && restorer_) restorer_(*this);
    return ok;
}

void Texture2D::restoreAll() {
    if (!haveContext()) return;
    const uint32_t generation = Renderer::contextGeneration();
    // Held while restoring: a restorer may create or drop other textures.
    std::vector<RefPtr<Texture2D>> stale;
    for (Texture2D* t = g_first; t; t = t->next_)
        if (!t->name_ || t->generation_ != generation) stale.emplace_back(t);
    // Checked again because an earlier restorer may already have given this one a new name.
    for (auto& t : stale)
        if (!t->name_ || t->generation_ != generation) t->restore();
}

}  // namespace engine

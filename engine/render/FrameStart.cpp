#include "engine/render/FrameStart.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// A frame's start is compared batch by batch while it lasts: at most this many batches, and this
// many vertices in all (a background is a few quads; what moves comes after it).
constexpr size_t kMaxBatches = 16;
constexpr size_t kMaxVertices = 8192;
// Copying the whole frame pays when the start covers at least this share of it.
constexpr float kMinCoveredShare = 0.75f;

template <typename T>
bool sameBytes(const std::vector<T>& kept, const T* data, size_t count) {
    return kept.size() == count && (count == 0 || std::memcmp(kept.data(), data, count * sizeof(T)) == 0);
}

}  // namespace

bool FrameStart::Record::matches(const BatchView& b) const {
    return state == b.state && sameBytes(vertices, b.vertices, b.vertexCount) &&
           sameBytes(indices, b.indices, b.indexCount);
}

bool FrameStart::Record::operator==(const Record& other) const { return matches(other.view()); }

void FrameStart::Record::assign(const BatchView& b, float touchedPixels) {
    state = b.state;
    vertices.assign(b.vertices, b.vertices + b.vertexCount);
    indices.assign(b.indices, b.indices + b.indexCount);
    pixels = touchedPixels;
}

BatchView FrameStart::Record::view() const {
    return BatchView{state, vertices.data(), vertices.size(), indices.data(), indices.size()};
}

void FrameStart::setEnabled(bool on) {
    enabled_ = on;
    if (!on) keptValid_ = false;
}

void FrameStart::beginFrame(const Geometry& geometry) {
    // This frame is compared with the one before, if that began with its clear.
    std::swap(previous_, seen_);
    previousCount_ = seenCount_;
    previousClear_ = clear_;
    previousGeometry_ = geometry_;
    previousValid_ = opened_;
    seenCount_ = seenVertices_ = 0;
    seenPixels_ = 0;
    opened_ = held_ = likePrevious_ = false;
    keptLastFrame_ = keptThisFrame_;
    stillFrames_ = stillNow_ ? stillFrames_ + 1 : 0;
    stillNow_ = false;
    keptThisFrame_ = false;
    geometry_ = geometry;
    if (keptValid_ && !(keptGeometry_ == geometry)) keptValid_ = false;
    // The copy covers the whole frame: only a viewport on all of it begins afresh with a clear.
    const bool whole = geometry.x == 0 && geometry.y == 0 && geometry.w == geometry.pixelsWide &&
                       geometry.h == geometry.pixelsHigh && geometry.w > 0 && geometry.h > 0;
    phase_ = enabled_ && !broken_ && whole ? Phase::Fresh : Phase::Closed;
}

bool FrameStart::opensWith(const Color4F& color, Painter& painter) {
    if (phase_ != Phase::Fresh) return false;
    phase_ = Phase::Open;
    opened_ = true;
    clear_ = color;
    likePrevious_ = previousValid_ && previousGeometry_ == geometry_ && previousClear_ == color;
    held_ = keptValid_ && keptClear_ == color;
    if (!held_) painter.clearFrame(color);
    return true;
}

bool FrameStart::offer(const BatchView& batch, Painter& painter) {
    if (phase_ == Phase::Fresh) phase_ = Phase::Closed;  // drawn before any clear: not a fresh start
    if (phase_ != Phase::Open) return false;
    if (seenCount_ == kMaxBatches || seenVertices_ + batch.vertexCount > kMaxVertices) {
        close(painter, true);
        return false;
    }
    const size_t i = seenCount_;
    const bool continues = likePrevious_ && i < previousCount_ && previous_[i].matches(batch);
    if (held_) {
        if (i < kept_.size() && kept_[i].matches(batch)) {
            record(batch);
            likePrevious_ = continues;
            if (seenCount_ == kept_.size()) {
                painter.drawKept(texture_);
                held_ = false;
            }
            return true;
        }
        drawHeld(painter);
    }
    // The frame holds the clear and the batches seen, which the previous frame began with.
    if (likePrevious_) keepSeen(painter);
    record(batch);
    likePrevious_ = continues;
    return false;
}

void FrameStart::close(Painter& painter, bool mayKeep) {
    if (phase_ == Phase::Open) {
        if (held_) drawHeld(painter);
        if (mayKeep && likePrevious_) keepSeen(painter);
    }
    phase_ = Phase::Closed;
}

void FrameStart::willChangeTexture(uint32_t name, Painter& painter) {
    close(painter, false);
    if (!keptValid_ || name == 0) return;
    for (const Record& r : kept_)
        if (r.state.texture == name) keptValid_ = false;
}

void FrameStart::forgetKept() { keptValid_ = false; }

void FrameStart::deleteGL() {
    if (texture_) {
        GLuint name = texture_;
        glDeleteTextures(1, &name);
    }
    forgetGL();
}

void FrameStart::forgetGL() {
    texture_ = 0;
    textureWide_ = textureHigh_ = 0;
    keptValid_ = held_ = broken_ = opened_ = false;
    phase_ = Phase::Closed;
    seenCount_ = previousCount_ = 0;
    previousValid_ = stillNow_ = false;
    stillFrames_ = 0;
}

void FrameStart::record(const BatchView& batch) {
    if (seen_.size() <= seenCount_) seen_.resize(seenCount_ + 1);
    const float pixels = touchedPixels(batch);
    seen_[seenCount_++].assign(batch, pixels);
    seenVertices_ += batch.vertexCount;
    seenPixels_ += pixels;
}

// The clear and the kept batches matched so far, drawn as they would have been.
void FrameStart::drawHeld(Painter& painter) {
    held_ = false;
    painter.clearFrame(keptClear_);
    for (size_t i = 0; i < seenCount_; ++i) painter.drawBatch(kept_[i].view());
}

// Keeps the frame as it stands (the clear and the batches seen) when these are the fewest first
// batches that cover enough of the frame to pay for the copy: what follows them (smaller
// pictures that may move now and then) would only have the copy taken again and again. Not when
// that is kept already, a copy was taken in the frame before (a start that changes every frame
// is not worth copying every frame), or the start has not stood still for kStillFrames frames.
void FrameStart::keepSeen(Painter& painter) {
    if (seenCount_ == 0) return;
    const float enough = kMinCoveredShare * float(geometry_.pixelsWide) * float(geometry_.pixelsHigh);
    if (seenPixels_ < enough || seenPixels_ - seen_[seenCount_ - 1].pixels >= enough) return;
    stillNow_ = true;
    if (keptLastFrame_ || keptThisFrame_ || stillFrames_ + 1 < kStillFrames) return;
    if (seenIsKept() || !capture(painter)) return;
    kept_.assign(seen_.begin(), seen_.begin() + std::ptrdiff_t(seenCount_));
    keptClear_ = clear_;
    keptGeometry_ = geometry_;
    keptValid_ = true;
    keptThisFrame_ = true;
}

bool FrameStart::seenIsKept() const {
    if (!keptValid_ || kept_.size() != seenCount_ || !(keptClear_ == clear_)) return false;
    for (size_t i = 0; i < seenCount_; ++i)
        if (!(kept_[i] == seen_[i])) return false;
    return true;
}

// Copies the frame target, bound now, into the kept texture (made to its size and format).
bool FrameStart::capture(Painter& painter) {
    const int w = geometry_.pixelsWide, h = geometry_.pixelsHigh;
    painter.textureBindingChanged();
    if (!texture_ || textureWide_ != w || textureHigh_ != h) {
        // The copy holds every bit of the frame: 8 bits a channel, with or without alpha.
        GLint red = 0, green = 0, blue = 0, alpha = 0;
        glGetIntegerv(GL_RED_BITS, &red);
        glGetIntegerv(GL_GREEN_BITS, &green);
        glGetIntegerv(GL_BLUE_BITS, &blue);
        glGetIntegerv(GL_ALPHA_BITS, &alpha);
        if (red != 8 || green != 8 || blue != 8 || (alpha != 8 && alpha != 0)) {
            log("renderer: a frame of %d/%d/%d/%d bits is not kept; every frame is drawn afresh", int(red),
                int(green), int(blue), int(alpha));
            broken_ = true;
            return false;
        }
        const GLenum format = alpha ? GL_RGBA : GL_RGB;
        GLuint name = texture_;
        if (!name) glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture_ = name;
        textureWide_ = w;
        textureHigh_ = h;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        log("renderer: the frame cannot be copied (GL error 0x%x); every frame is drawn afresh", unsigned(error));
        broken_ = true;
        return false;
    }
    return true;
}

// The pixels of the frame a batch's geometry may touch: its bounding box, clipped.
float FrameStart::touchedPixels(const BatchView& b) const {
    if (b.vertexCount == 0 || geometry_.points.width <= 0 || geometry_.points.height <= 0) return 0;
    float x0 = b.vertices[0].x, x1 = x0, y0 = b.vertices[0].y, y1 = y0;
    for (size_t i = 1; i < b.vertexCount; ++i) {
        x0 = std::min(x0, b.vertices[i].x);
        x1 = std::max(x1, b.vertices[i].x);
        y0 = std::min(y0, b.vertices[i].y);
        y1 = std::max(y1, b.vertices[i].y);
    }
    const float sx = float(geometry_.pixelsWide) / geometry_.points.width;
    const float sy = float(geometry_.pixelsHigh) / geometry_.points.height;
    float left = std::max(0.0f, x0 * sx), right = std::min(float(geometry_.pixelsWide), x1 * sx);
    float bottom = std::max(0.0f, y0 * sy), top = std::min(float(geometry_.pixelsHigh), y1 * sy);
    if (const PixelClip& clip = b.state.clip; clip.on) {
        left = std::max(left, float(clip.x));
        right = std::min(right, float(clip.x + clip.w));
        bottom = std::max(bottom, float(clip.y));
        top = std::min(top, float(clip.y + clip.h));
    }
    return right > left && top > bottom ? (right - left) * (top - bottom) : 0;
}

}  // namespace engine

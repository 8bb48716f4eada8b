#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/FrameStart.h"
#include "engine/render/Image.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

Renderer* g_current = nullptr;
uint32_t g_generation = 0;

// 16-bit indices address 65,536 vertices: the largest batch.
constexpr size_t kMaxBatchVertices = 65536;
constexpr size_t kMaxBatchQuads = kMaxBatchVertices / 4;

// The alpha channel of a target always accumulates premultiplied coverage, so that a render
// texture holds premultiplied pixels whatever colour blend a node uses.
GLenum alphaSourceFactor(uint32_t src) {
    if (src == gl::SRC_ALPHA || src == gl::SRC_COLOR) return GL_ONE;
    if (src == gl::ONE_MINUS_SRC_COLOR) return GL_ONE_MINUS_SRC_ALPHA;
    return GLenum(src);
}
GLenum alphaDestFactor(uint32_t dst) {
    if (dst == gl::SRC_COLOR) return GL_SRC_ALPHA;
    if (dst == gl::ONE_MINUS_SRC_COLOR) return GL_ONE_MINUS_SRC_ALPHA;
    return GLenum(dst);
}

// The GL texture a submission draws with, adjusting its shader: the coloured shader uses none, and
// a textured one without a texture draws colour only. A texture still loading is finished first
// or, when the frame may be held back, left out and counted. False when it would show nothing (a
// texture with no pixels on the GPU).
bool resolveTexture(Texture2D* texture, ShaderKind& shader, GLuint& name, LoadingPictures policy,
                    RenderStats& stats) {
    name = 0;
    if (shader == ShaderKind::Colored) return true;
    if (!texture) {
        shader = ShaderKind::Colored;
        return true;
    }
    if (texture->isLoading()) {
        if (policy == LoadingPictures::Skip) {
            ++stats.picturesLoading;
            texture->startLoading();  // wanted now: its decode begins, if it had not yet
            return false;
        }
        texture->finishLoading();
    }
    name = texture->getName();
    return name != 0;
}

// Opaque content drawn with one of the covering blends replaces what is under it: blending
// would change nothing, so none is done (the same pixels, without reading the target).
constexpr BlendFunc kReplace{gl::ONE, gl::ZERO};

BlendFunc withoutNeedlessBlending(const BlendFunc& blend, const Texture2D* texture, ShaderKind shader,
                                  const Vertex* vertices, size_t count) {
    if (!(blend == BlendFunc::premultiplied() || blend == BlendFunc::straight())) return blend;
    if (shader == ShaderKind::AlphaTexture) return blend;
    if (shader != ShaderKind::Colored && !(texture && texture->isOpaque())) return blend;
    for (size_t i = 0; i < count; ++i)
        if (vertices[i].a != 255) return blend;
    return kReplace;
}

// Textured geometry in opaque white shows its texels as they are: it is drawn untinted.
ShaderKind untintedWhenWhite(ShaderKind shader, const Vertex* vertices, size_t count) {
    if (shader != ShaderKind::Textured) return shader;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        if ((v.r & v.g & v.b & v.a) != 255) return shader;
    }
    return ShaderKind::TexturedUntinted;
}

// A sprite whose picture has an opaque middle covering at least this many pixels of the target
// draws that middle without blending (see drawWithOpaqueMiddle).
constexpr float kMinOpaqueMiddlePixels = 128 * 128;

}  // namespace

struct Renderer::Impl final : FrameStart::Painter {
    struct Target {
        uint32_t framebuffer = 0;
        int x = 0, y = 0, w = 0, h = 0;  // viewport in the target's pixels
        Size points;
    };

    bool ready = false;
    bool offline = false;  // batches without GL
    ShaderProgram programs[kShaderKinds];
    unsigned programProjection[kShaderKinds] = {};  // the projection version each program has
    GLuint vbo = 0;
    GLuint quadIndices = 0;
    GLuint dynamicIndices = 0;

    // The open batch.
    std::vector<Vertex> vertices;  // grows, never shrinks
    std::vector<uint16_t> indices;  // triangle batches only
    size_t vertexCount = 0;
    size_t indexCount = 0;
    BatchState open;

    // The GL state as last set by us.
    bool stateKnown = false;
    GLuint boundProgram = 0;
    GLuint boundTexture = 0;
    BlendFunc glBlend;
    Clip glClip;  // beginFrame and pushTarget leave the scissor test off

    Target target;
    std::vector<Target> stack;
    unsigned projectionVersion = 1;

    FrameStart start;
    bool startCopied = false;  // this frame's start was drawn from the kept copy

    void applyTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(target.x, target.y, target.w, target.h);
        ++projectionVersion;
    }

    void resetGLState() {
        stateKnown = false;
        for (unsigned& v : programProjection) v = 0;
    }

    bool createObjects() {
        bool ok = true;
        for (int i = 0; i < kShaderKinds; ++i) ok = buildShaderProgram(ShaderKind(i), programs[i]) && ok;
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &quadIndices);
        glGenBuffers(1, &dynamicIndices);
        std::vector<uint16_t> quad(kMaxBatchQuads * 6);
        for (size_t q = 0; q < kMaxBatchQuads; ++q) {
            auto base = uint16_t(q * 4);
            // bottom-left, bottom-right, top-left, top-right: two triangles sharing the diagonal
            uint16_t* p = &quad[q * 6];
            p[0] = base; p[1] = uint16_t(base + 1); p[2] = uint16_t(base + 2);
            p[3] = uint16_t(base + 2); p[4] = uint16_t(base + 1); p[5] = uint16_t(base + 3);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quad.size() * sizeof(uint16_t)), quad.data(),
                     GL_STATIC_DRAW);
        resetGLState();
        ready = ok;
        return ok;
    }

    void deleteObjects() {
        start.deleteGL();
        for (auto& p : programs) destroyShaderProgram(p);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (quadIndices) glDeleteBuffers(1, &quadIndices);
        if (dynamicIndices) glDeleteBuffers(1, &dynamicIndices);
        forgetObjects();
    }

    void forgetObjects() {
        start.forgetGL();
        for (auto& p : programs) p = ShaderProgram{};
        vbo = quadIndices = dynamicIndices = 0;
        vertexCount = indexCount = 0;
        ready = false;
        resetGLState();
    }

    // Whether a submission of this kind may join the open batch.
    bool joins(bool asTriangles, GLuint name, const BlendFunc& b, ShaderKind kind, size_t moreVertices,
               const Clip& c = Clip{}) const {
        return vertexCount == 0 || (open == BatchState{asTriangles, name, b, kind, c} &&
                                    vertexCount + moreVertices <= kMaxBatchVertices);
    }
    void setBatch(bool asTriangles, GLuint name, const BlendFunc& b, ShaderKind kind, const Clip& c = Clip{}) {
        open = BatchState{asTriangles, name, b, kind, c};
    }

    BatchView openBatch() const {
        return BatchView{open, vertices.data(), vertexCount, open.triangles ? indices.data() : nullptr,
                         open.triangles ? indexCount : 0};
    }

    void unclip() {
        if (!glClip.on) return;
        glDisable(GL_SCISSOR_TEST);
        glClip = Clip{};
    }

    // FrameStart::Painter
    void clearFrame(const Color4F& color) override {
        unclip();
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void drawBatch(const BatchView& batch) override {
        if (!programs[int(batch.state.shader)].program) return;
        applyState(batch);
        drawGeometry(batch);
    }
    void drawKept(uint32_t name) override {
        const float w = target.points.width, h = target.points.height;
        const Vertex quad[4] = {{0, 0, 255, 255, 255, 255, 0, 0}, {w, 0, 255, 255, 255, 255, 1, 0},
                                {0, h, 255, 255, 255, 255, 0, 1}, {w, h, 255, 255, 255, 255, 1, 1}};
        drawBatch(BatchView{{false, name, kReplace, ShaderKind::TexturedUntinted, Clip{}}, quad, 4, nullptr, 0});
        startCopied = true;
    }
    void textureBindingChanged() override { boundTexture = 0; }

    void applyState(const BatchView& b);
    void drawGeometry(const BatchView& b);

    Vertex* reserve(size_t count) {
        size_t need = vertexCount + count;
        if (vertices.size() < need) vertices.resize(std::max(need, vertices.size() * 2 + 256));
        Vertex* out = vertices.data() + vertexCount;
        vertexCount = need;
        return out;
    }
};

Renderer* Renderer::current() { return g_current; }
uint32_t Renderer::contextGeneration() { return g_generation; }

Renderer::Renderer() : impl_(new Impl) {}

Renderer::Renderer(Offline) : impl_(new Impl) {
    impl_->offline = true;
    impl_->ready = true;
}

Renderer::~Renderer() {
    if (impl_->ready && !impl_->offline) impl_->deleteObjects();
    if (g_current == this) g_current = nullptr;
    delete impl_;
}

bool Renderer::initGL() {
    if (impl_->ready) impl_->deleteObjects();
    ++g_generation;
    g_current = this;
    bool ok = impl_->createObjects();
    Texture2D::restoreAll();
    return ok;
}

void Renderer::reloadGL() {
    // The old context took its objects with it: forget the names without deleting them.
    impl_->forgetObjects();
    impl_->stack.clear();
    ++g_generation;
    g_current = this;
    impl_->createObjects();
    Texture2D::restoreAll();
}

void Renderer::invalidateState() {
    Impl& m = *impl_;
    m.resetGLState();
    if (!m.offline) m.start.close(m, false);  // what was held back is drawn with the state as it is now
}

void Renderer::willChangeTexture(uint32_t name) {
    flush();
    Impl& m = *impl_;
    if (m.ready && !m.offline) m.start.willChangeTexture(name, m);
}

void Renderer::setKeepsFrameStart(bool on) { impl_->start.setEnabled(on); }

Size Renderer::targetPoints() const { return impl_->target.points; }
uint32_t Renderer::targetFramebuffer() const { return impl_->target.framebuffer; }

bool Renderer::isOutsideTarget(const Vertex* quad) const {
    // The target maps its points (0, 0)..(width, height) onto its pixels.
    const Size points = impl_->target.points;
    if (points.width <= 0 || points.height <= 0) return false;  // no target yet: nothing to judge by
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, quad[i].x);
        maxX = std::max(maxX, quad[i].x);
        minY = std::min(minY, quad[i].y);
        maxY = std::max(maxY, quad[i].y);
    }
    return maxX < 0 || maxY < 0 || minX > points.width || minY > points.height;
}

void Renderer::beginFrame(int framePixelsWide, int framePixelsHigh, const Rect& viewportPixels,
                          Size winPoints, uint32_t framebuffer) {
    Impl& m = *impl_;
    m.vertexCount = m.indexCount = 0;
    m.stack.clear();
    m.resetGLState();
    stats_ = RenderStats{};
    m.target.framebuffer = framebuffer;
    m.target.x = int(std::lround(viewportPixels.origin.x));
    m.target.y = int(std::lround(viewportPixels.origin.y));
    m.target.w = int(std::lround(viewportPixels.size.width));
    m.target.h = int(std::lround(viewportPixels.size.height));
    m.target.points = winPoints;
    if (m.offline) return;
    FrameStart::Geometry geometry{framePixelsWide, framePixelsHigh, m.target.x, m.target.y, m.target.w, m.target.h,
                                  winPoints, framebuffer};
    // The kept copy is drawn with the untinted program: without it, nothing is kept.
    if (!m.programs[int(ShaderKind::TexturedUntinted)].program) geometry.w = 0;
    m.start.beginFrame(geometry);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    m.glClip = Clip{};
    m.applyTarget();
}

void Renderer::endFrame() {
    flush();
    Impl& m = *impl_;
    if (!m.offline) m.start.close(m, true);
    unclip();
    if (!m.stack.empty()) {
        log("renderer: %zu offscreen target(s) still open at the end of the frame", m.stack.size());
        m.target = m.stack.front();
        m.stack.clear();
        m.applyTarget();
    }
    last_ = stats_;
    if (frameEnd_) frameEnd_();
}

void Renderer::clear(const Color4F& color) {
    flush();
    Impl& m = *impl_;
    if (m.offline) return;
    if (m.stack.empty()) {
        if (m.start.opensWith(color, m)) return;
        m.start.close(m, false);  // cleared again: what came before is gone
    }
    m.clearFrame(color);
}

void Renderer::pushTarget(uint32_t framebuffer, int pixelsWide, int pixelsHigh, Size points) {
    flush();
    Impl& m = *impl_;
    // A render texture drawn into may be one the kept copy shows.
    m.start.close(m, false);
    m.start.forgetKept();
    m.stack.push_back(m.target);
    m.target = Impl::Target{framebuffer, 0, 0, pixelsWide, pixelsHigh, points};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    m.glClip = Clip{};
    m.stateKnown = false;  // blending is on again, whatever the last batch had
    m.applyTarget();
}

void Renderer::popTarget() {
    flush();
    Impl& m = *impl_;
    if (m.stack.empty()) {
        log("renderer: popTarget without a matching pushTarget");
        return;
    }
    m.target = m.stack.back();
    m.stack.pop_back();
    m.applyTarget();
}

void Renderer::drawQuads(Texture2D* texture, const BlendFunc& asked, const Vertex* vertices,
                         size_t quadCount, ShaderKind shader) {
    Impl& m = *impl_;
    GLuint name = 0;
    if (!m.ready || quadCount == 0 || !resolveTexture(texture, shader, name, loading_, stats_)) return;
    shader = untintedWhenWhite(shader, vertices, quadCount * 4);
    const BlendFunc blend = withoutNeedlessBlending(asked, texture, shader, vertices, quadCount * 4);
    if (quadCount == 1 && drawWithOpaqueMiddle(texture, name, blend, vertices, shader)) {
        ++stats_.quads;
        return;
    }
    appendQuads(name, blend, shader, vertices, quadCount, Clip{});
    stats_.quads += unsigned(quadCount);
}

// A big picture drawn over what is under it costs the rasteriser a read and a blend for every
// pixel, and keeps whatever lies beneath from being skipped. Where its texels are opaque the
// blend changes nothing. An upright quad whose picture has a large opaque middle is therefore
// drawn as it is five times, each clipped (scissored) to one part of the target: once inside the
// rectangle of pixels that sample only opaque texels, without blending, and four times around
// it, as asked. Every pixel is drawn once, from the same triangles as before, so the result is
// the same to the bit. The rectangle keeps a texel inside the opaque texels (a smooth sample
// reads its neighbours) and a pixel more to spare.
bool Renderer::drawWithOpaqueMiddle(Texture2D* texture, uint32_t name, const BlendFunc& blend, const Vertex* q,
                                    ShaderKind shader) {
    if (!texture || texture->opaqueBox().empty()) return false;
    if (shader != ShaderKind::Textured && shader != ShaderKind::TexturedUntinted) return false;
    if (!(blend == BlendFunc::premultiplied() || blend == BlendFunc::straight())) return false;
    for (int i = 0; i < 4; ++i)
        if (q[i].a != 255) return false;
    // Corners bottom-left, bottom-right, top-left, top-right, upright on the target (turned by
    // no angle, though perhaps flipped), with u running along x and v along y.
    if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[2].x || q[1].x != q[3].x) return false;
    if (q[0].u != q[2].u || q[1].u != q[3].u || q[0].v != q[1].v || q[2].v != q[3].v) return false;
    if (q[0].x == q[1].x || q[0].y == q[2].y || q[0].u == q[1].u || q[0].v == q[2].v) return false;
    const Impl& m = *impl_;
    if (m.offline) return false;
    const Size points = m.target.points;
    if (points.width <= 0 || points.height <= 0 || m.target.w <= 0 || m.target.h <= 0) return false;

    // The texels the middle may cover, one inside the opaque ones and one inside the quad's own.
    const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
    const PixelBox& box = texture->opaqueBox();
    const float left = std::max(float(box.x0), std::min(q[0].u, q[1].u) * w) + 1;
    const float right = std::min(float(box.x1), std::max(q[0].u, q[1].u) * w) - 1;
    const float top = std::max(float(box.y0), std::min(q[0].v, q[2].v) * h) + 1;
    const float bottom = std::min(float(box.y1), std::max(q[0].v, q[2].v) * h) - 1;
    if (right <= left || bottom <= top) return false;
    // Those texel edges on the target, in its pixels (x from the quad's left, y from its bottom).
    const float px = float(m.target.w) / points.width, py = float(m.target.h) / points.height;
    auto pixelX = [&](float texel) {
        return float(m.target.x) + (q[0].x + (texel / w - q[0].u) / (q[1].u - q[0].u) * (q[1].x - q[0].x)) * px;
    };
    auto pixelY = [&](float texel) {
        return float(m.target.y) + (q[0].y + (texel / h - q[0].v) / (q[2].v - q[0].v) * (q[2].y - q[0].y)) * py;
    };
    const float xa = pixelX(left), xb = pixelX(right), ya = pixelY(top), yb = pixelY(bottom);
    // The pixels whose centres lie inside, less one on every side.
    const int x0 = std::max(m.target.x, int(std::ceil(std::min(xa, xb) - 0.5f)) + 1);
    const int x1 = std::min(m.target.x + m.target.w, int(std::floor(std::max(xa, xb) - 0.5f)));
    const int y0 = std::max(m.target.y, int(std::ceil(std::min(ya, yb) - 0.5f)) + 1);
    const int y1 = std::min(m.target.y + m.target.h, int(std::floor(std::max(ya, yb) - 0.5f)));
    if (x1 <= x0 || y1 <= y0 || float(x1 - x0) * float(y1 - y0) < kMinOpaqueMiddlePixels) return false;

    const int tx0 = m.target.x, tx1 = m.target.x + m.target.w, ty0 = m.target.y, ty1 = m.target.y + m.target.h;
    const Clip around[4] = {{true, tx0, ty0, tx1 - tx0, y0 - ty0},   // below
                            {true, tx0, y1, tx1 - tx0, ty1 - y1},    // above
                            {true, tx0, y0, x0 - tx0, y1 - y0},      // left
                            {true, x1, y0, tx1 - x1, y1 - y0}};      // right
    for (const Clip& c : around) {
        if (c.w <= 0 || c.h <= 0) continue;
        appendQuads(name, blend, shader, q, 1, c);
    }
    appendQuads(name, kReplace, shader, q, 1, Clip{true, x0, y0, x1 - x0, y1 - y0});
    return true;
}

void Renderer::appendQuads(uint32_t name, const BlendFunc& blend, ShaderKind shader, const Vertex* vertices,
                           size_t quadCount, const Clip& clip) {
    Impl& m = *impl_;
    while (quadCount > 0) {
        if (!m.joins(false, name, blend, shader, 4, clip)) flush();
        m.setBatch(false, name, blend, shader, clip);
        size_t room = kMaxBatchQuads - m.vertexCount / 4;
        size_t n = std::min(room, quadCount);
        Vertex* out = m.reserve(n * 4);
        std::copy(vertices, vertices + n * 4, out);
        vertices += n * 4;
        quadCount -= n;
    }
}

// Leaves the scissor test off, as whoever draws or clears next expects it.
void Renderer::unclip() {
    if (!impl_->offline) impl_->unclip();
}

void Renderer::drawTriangles(Texture2D* texture, const BlendFunc& asked, const Vertex* vertices,
                             size_t vertexCount, const uint16_t* indices, size_t indexCount,
                             ShaderKind shader) {
    Impl& m = *impl_;
    if (!m.ready || vertexCount == 0 || indexCount == 0) return;
    if (vertexCount > kMaxBatchVertices) {
        log("renderer: a mesh of %zu vertices exceeds the %zu a draw can address", vertexCount,
            kMaxBatchVertices);
        return;
    }
    GLuint name = 0;
    if (!resolveTexture(texture, shader, name, loading_, stats_)) return;
    shader = untintedWhenWhite(shader, vertices, vertexCount);
    const BlendFunc blend = withoutNeedlessBlending(asked, texture, shader, vertices, vertexCount);
    if (!m.joins(true, name, blend, shader, vertexCount)) flush();
    m.setBatch(true, name, blend, shader);
    size_t base = m.vertexCount;
    Vertex* out = m.reserve(vertexCount);
    std::copy(vertices, vertices + vertexCount, out);
    if (m.indices.size() < m.indexCount + indexCount)
        m.indices.resize(std::max(m.indexCount + indexCount, m.indices.size() * 2 + 256));
    uint16_t* idx = m.indices.data() + m.indexCount;
    for (size_t i = 0; i < indexCount; ++i) {
        size_t v = indices[i] < vertexCount ? indices[i] : 0;  // an index past the mesh draws nothing new
        idx[i] = uint16_t(base + v);
    }
    m.indexCount += indexCount;
}

void Renderer::drawSolidRect(const AffineTransform& toWorld, Size size, Color4B color, const BlendFunc& blend) {
    const float w = size.width, h = size.height;
    const Vec2 corners[4] = {toWorld.apply(Vec2(0, 0)), toWorld.apply(Vec2(w, 0)), toWorld.apply(Vec2(0, h)),
                             toWorld.apply(Vec2(w, h))};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = Vertex{corners[i].x, corners[i].y, color.r, color.g, color.b, color.a, 0, 0};
    drawQuads(nullptr, blend, quad, 1, ShaderKind::Colored);
}

Image Renderer::readPixels(uint32_t framebuffer, int pixelsWide, int pixelsHigh) {
    Image image;
    if (pixelsWide <= 0 || pixelsHigh <= 0) return image;
    flush();
    if (!impl_->offline) impl_->start.close(*impl_, true);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    image.width = pixelsWide;
    image.height = pixelsHigh;
    image.pixels.assign(size_t(pixelsWide) * size_t(pixelsHigh) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelsWide, pixelsHigh, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    invalidateState();
    image.flipVertically();  // GL rows run bottom to top
    return image;
}

void Renderer::flush() {
    Impl& m = *impl_;
    if (m.vertexCount == 0) return;
    const bool draws = m.ready && (m.offline || m.programs[int(m.open.shader)].program);
    if (draws && !m.offline) {
        const BatchView batch = m.openBatch();
        if (!(m.stack.empty() && m.start.offer(batch, m))) m.drawBatch(batch);
        if (m.startCopied) stats_.startCopied = 1;
        m.startCopied = false;
    }
    if (draws) {
        ++stats_.drawCalls;
        stats_.vertices += unsigned(m.vertexCount);
    }
    m.vertexCount = 0;
    m.indexCount = 0;
}

void Renderer::Impl::applyState(const BatchView& b) {
    const BatchState& s = b.state;
    const int kind = int(s.shader);
    ShaderProgram& program = programs[kind];
    if (!stateKnown || boundProgram != program.program) {
        glUseProgram(program.program);
        boundProgram = program.program;
    }
    if (programProjection[kind] != projectionVersion) {
        const Size& pts = target.points;
        float sx = pts.width > 0 ? 2.0f / pts.width : 0.0f;
        float sy = pts.height > 0 ? 2.0f / pts.height : 0.0f;
        glUniform4f(program.projection, sx, sy, -1.0f, -1.0f);
        programProjection[kind] = projectionVersion;
    }
    if (s.shader != ShaderKind::Colored && (!stateKnown || boundTexture != s.texture)) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.texture);
        boundTexture = s.texture;
    }
    if (!stateKnown || !(glBlend == s.blend)) {
        if (s.blend == kReplace) {
            glDisable(GL_BLEND);
        } else {
            if (!stateKnown || glBlend == kReplace) glEnable(GL_BLEND);
            glBlendFuncSeparate(GLenum(s.blend.src), GLenum(s.blend.dst), alphaSourceFactor(s.blend.src),
                                alphaDestFactor(s.blend.dst));
        }
        glBlend = s.blend;
    }
    if (!stateKnown || !(glClip == s.clip)) {
        if (s.clip.on) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(s.clip.x, s.clip.y, s.clip.w, s.clip.h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glClip = s.clip;
    }
    stateKnown = true;
}

// One upload per batch: the buffer is re-specified (orphaned) with exactly this batch.
void Renderer::Impl::drawGeometry(const BatchView& b) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.vertexCount * sizeof(Vertex)), b.vertices, GL_STREAM_DRAW);
    glEnableVertexAttribArray(kAttribPosition);
    glEnableVertexAttribArray(kAttribColor);
    glEnableVertexAttribArray(kAttribTexCoord);
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    if (b.state.triangles) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(b.indexCount * sizeof(uint16_t)), b.indices,
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_SHORT, nullptr);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        glDrawElements(GL_TRIANGLES, GLsizei(b.vertexCount / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    }
}

}  // namespace engine

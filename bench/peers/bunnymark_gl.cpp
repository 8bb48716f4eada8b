// The bunnymark's bare-GL baseline: the limit of this renderer. The same quads as
// bench_bunnymark (the same vertex layout, one frame in flight, and the same shader and blend
// the engine draws these sprites with: untinted, as they are white and opaque, premultiplied
// alpha), built in one loop, uploaded once a frame and drawn with one draw call per texture, and
// nothing else: no scene graph, no batching decisions, no state tracking.
//   bench_bunnymark_gl N FRAMES

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "Bunnies.h"
#include "engine/platform/FrameFence.h"
#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"

using engine::Vertex;

namespace {

GLuint uploadTexture(int t) {
    engine::Image image = bunnymark::disc(t);
    image.premultiply();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

// The four corners of a bunny in points (origin bottom left), in the renderer's quad order:
// bottom-left, bottom-right, top-left, top-right.
void quad(const bunnymark::Bunny& b, Vertex* out) {
    constexpr float kHalf = bunnymark::kSize / 4.0f;  // half the side, in points
    const float cx = b.x / 2, cy = (bunnymark::kFrameH - b.y) / 2;
    const float a = -b.angle * 3.14159265358979f / 180;  // clockwise on screen
    const float c = std::cos(a), s = std::sin(a);
    const float xs[4] = {-kHalf, kHalf, -kHalf, kHalf}, ys[4] = {-kHalf, -kHalf, kHalf, kHalf};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
        out[i] = Vertex{cx + c * xs[i] - s * ys[i], cy + s * xs[i] + c * ys[i], 255, 255, 255, 255, us[i], vs[i]};
}

}  // namespace

int main(int argc, char** argv) {
    const bunnymark::Arguments args = bunnymark::parseArguments(argc, argv);
    engine::HeadlessGL gl;
    if (!gl.init(bunnymark::kFrameW, bunnymark::kFrameH)) {
        std::fprintf(stderr, "bench_bunnymark_gl: no headless GL context\n");
        return 1;
    }
    engine::FrameFence fence;
    fence.attach();
    engine::ShaderProgram program;
    if (!engine::buildShaderProgram(engine::ShaderKind::TexturedUntinted, program)) return 1;
    GLuint textures[4];
    for (int t = 0; t < 4; ++t) textures[t] = uploadTexture(t);

    std::vector<bunnymark::Bunny> bunnies = bunnymark::makeBunnies(args.sprites);
    std::vector<Vertex> vertices(bunnies.size() * 4);
    // A quad index list as long as the longest run of one texture.
    size_t longest = 0, run = 0;
    for (size_t i = 0; i < bunnies.size(); ++i) {
        run = (i > 0 && bunnies[i].texture == bunnies[i - 1].texture) ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    std::vector<uint16_t> indices(longest * 6);
    for (size_t q = 0; q < longest; ++q) {
        const auto base = uint16_t(q * 4);
        const uint16_t corners[6] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                     uint16_t(base + 1), uint16_t(base + 3)};
        std::copy(corners, corners + 6, &indices[q * 6]);
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);

    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer());
    glViewport(0, 0, bunnymark::kFrameW, bunnymark::kFrameH);
    glUseProgram(program.program);
    glUniform4f(program.projection, 2.0f / 320, 2.0f / 480, -1, -1);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    for (GLuint attribute : {engine::kAttribPosition, engine::kAttribColor, engine::kAttribTexCoord})
        glEnableVertexAttribArray(attribute);

    bunnymark::measure("baseline", args, [&] {
        bunnymark::step(bunnies);
        for (size_t i = 0; i < bunnies.size(); ++i) quad(bunnies[i], &vertices[i * 4]);
        glClearColor(0.1f, 0.1f, 0.15f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
        for (size_t first = 0; first < bunnies.size();) {
            size_t end = first;
            while (end < bunnies.size() && bunnies[end].texture == bunnies[first].texture) ++end;
            const size_t offset = first * 4 * sizeof(Vertex);
            glVertexAttribPointer(engine::kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset + offsetof(Vertex, x)));
            glVertexAttribPointer(engine::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset + offsetof(Vertex, r)));
            glVertexAttribPointer(engine::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset + offsetof(Vertex, u)));
            glBindTexture(GL_TEXTURE_2D, textures[bunnies[first].texture]);
            glDrawElements(GL_TRIANGLES, GLsizei((end - first) * 6), GL_UNSIGNED_SHORT, nullptr);
            first = end;
        }
        fence.frameSubmitted();
    }, [&] { fence.waitIdle(); });
    fence.detach();
    glDeleteBuffers(2, buffers);
    glDeleteTextures(4, textures);
    engine::destroyShaderProgram(program);
    return 0;
}

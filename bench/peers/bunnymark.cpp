// The bunnymark on Pavolune's engine: every bunny is a Sprite in one node tree, moved through
// its setters and drawn by the engine's renderer (batching by itself) on the headless GLES2
// context, which keeps one frame in flight.
//   bench_bunnymark N FRAMES

#include <GLES2/gl2.h>

#include <cstdio>
#include <vector>

#include "Bunnies.h"
#include "engine/base/Ref.h"
#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using namespace engine;

int main(int argc, char** argv) {
    const bunnymark::Arguments args = bunnymark::parseArguments(argc, argv);
    HeadlessGL gl;
    if (!gl.init(bunnymark::kFrameW, bunnymark::kFrameH)) {
        std::fprintf(stderr, "bench_bunnymark: no headless GL context\n");
        return 1;
    }
    std::vector<RefPtr<Texture2D>> textures;
    for (int t = 0; t < 4; ++t) {
        RefPtr<Texture2D> texture(new Texture2D());
        texture->release();
        texture->initWithImage(bunnymark::disc(t));
        textures.push_back(texture);
    }
    std::vector<bunnymark::Bunny> bunnies = bunnymark::makeBunnies(args.sprites);
    // The frame is 320 x 480 points at two pixels a point.
    constexpr float kPointsPerPixel = 0.5f;
    RefPtr<Node> root(Node::create());
    std::vector<Sprite*> sprites;
    for (const bunnymark::Bunny& b : bunnies) {
        Sprite* s = Sprite::createWithTexture(textures[size_t(b.texture)].get());
        s->setScale(kPointsPerPixel);
        root->addChild(s, b.texture);
        sprites.push_back(s);
    }
    AutoreleasePool::instance().drain();
    Renderer& r = gl.renderer();
    bunnymark::measure("pavolune", args, [&] {
        bunnymark::step(bunnies);
        for (size_t i = 0; i < bunnies.size(); ++i) {
            // Pixels from the top left to points from the bottom left.
            sprites[i]->setPosition(bunnies[i].x * kPointsPerPixel, (bunnymark::kFrameH - bunnies[i].y) * kPointsPerPixel);
            sprites[i]->setRotation(bunnies[i].angle);
        }
        r.beginFrame(bunnymark::kFrameW, bunnymark::kFrameH, Rect(0, 0, bunnymark::kFrameW, bunnymark::kFrameH),
                     Size(320, 480), gl.framebuffer());
        r.clear({0.1f, 0.1f, 0.15f, 1});
        root->visit(r, AffineTransform::identity(), false);
        r.endFrame();
    }, [] { glFinish(); });
    return 0;
}

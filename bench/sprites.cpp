// Sprites per second on the headless renderer: N moving, rotating sprites of four textures in a
// 640 x 960 frame; each iteration updates every sprite through its setters and draws one frame,
// with one frame in flight as a swap keeps it (the headless context fences every frame).

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

struct World {
    HeadlessGL gl;
    std::filesystem::path dir;
    std::vector<Texture2D*> textures;
    bool ready = false;

    World() {
        dir = std::filesystem::temp_directory_path() / ("pavolune-bench-sprites-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        if (!gl.init(640, 960)) return;
        const uint8_t colours[4][3] = {{230, 80, 60}, {60, 160, 230}, {250, 200, 40}, {90, 200, 110}};
        for (int t = 0; t < 4; ++t) {
            // A 16 x 16 disc with a soft edge: transparent corners exercise blending.
            Image image;
            image.width = image.height = 16;
            image.pixels.resize(16 * 16 * 4);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    float d = std::hypot(x - 7.5f, y - 7.5f);
                    float a = std::clamp(8.0f - d, 0.0f, 1.0f);
                    uint8_t* p = &image.pixels[(y * 16 + x) * 4];
                    p[0] = colours[t][0];
                    p[1] = colours[t][1];
                    p[2] = colours[t][2];
                    p[3] = uint8_t(a * 255);
                }
            auto path = dir / ("disc" + std::to_string(t) + ".png");
            image.savePng(path.string());
            textures.push_back(TextureCache::instance().addImage(path.string()));
        }
        ready = true;
    }
    ~World() {
        TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
};

World& world() {
    static World* w = new World();  // lives until exit with its context
    return *w;
}

void BM_MovingSprites(benchmark::State& state) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int n = int(state.range(0));
    RefPtr<Node> root(Node::create());
    struct Mover {
        Sprite* sprite;
        float x, y, vx, vy, spin;
    };
    std::vector<Mover> movers;
    movers.reserve(size_t(n));
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < n; ++i) {
        // Sprites of one texture share a z-order, so each texture is one run of quads.
        int t = i * 4 / n;
        Sprite* s = Sprite::createWithTexture(w.textures[size_t(t)]);
        root->addChild(s, t);
        movers.push_back({s, next() * 320, next() * 480, next() * 4 - 2, next() * 4 - 2, next() * 6 - 3});
    }
    AutoreleasePool::instance().drain();

    Renderer& r = w.gl.renderer();
    unsigned drawCalls = 0;
    for (auto _ : state) {
        for (Mover& m : movers) {
            m.x += m.vx;
            m.y += m.vy;
            if (m.x < 0 || m.x > 320) m.vx = -m.vx;
            if (m.y < 0 || m.y > 480) m.vy = -m.vy;
            m.sprite->setPosition(m.x, m.y);
            m.sprite->setRotation(m.sprite->getRotation() + m.spin);
        }
        r.beginFrame(640, 960, Rect(0, 0, 640, 960), Size(320, 480), w.gl.framebuffer());
        r.clear({0.1f, 0.1f, 0.15f, 1});
        root->visit(r, AffineTransform::identity(), false);
        r.endFrame();
        drawCalls = r.lastFrameStats().drawCalls;
    }
    glFinish();  // the last frame in flight
    state.SetItemsProcessed(state.iterations() * int64_t(n));
    // The time column is the time per frame.
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = drawCalls;
}

// The engine's own share: the same updates, transforms and quads, batched by the renderer exactly
// as for GL but handed to no driver (an offline renderer), so no driver time is counted.
void BM_MovingSpritesEngineOnly(benchmark::State& state) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int n = int(state.range(0));
    RefPtr<Node> root(Node::create());
    std::vector<Sprite*> sprites;
    sprites.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        Sprite* s = Sprite::createWithTexture(w.textures[size_t(i * 4 / n)]);
        s->setPosition(float(i % 320), float(i % 480));
        root->addChild(s, i * 4 / n);
        sprites.push_back(s);
    }
    AutoreleasePool::instance().drain();
    Renderer offline{Renderer::Offline{}};
    float step = 0;
    for (auto _ : state) {
        step += 1;
        for (Sprite* s : sprites) {
            s->setPosition(s->getPositionX() + 0.5f, s->getPositionY());
            s->setRotation(step);
        }
        offline.beginFrame(640, 960, Rect(0, 0, 640, 960), Size(320, 480));
        root->visit(offline, AffineTransform::identity(), false);
        offline.endFrame();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(n));
    state.counters["draw_calls"] = offline.lastFrameStats().drawCalls;
}

}  // namespace

BENCHMARK(BM_MovingSprites)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MovingSpritesEngineOnly)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

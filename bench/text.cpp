// Text costs: building a three-line TTF label in each script, and a frame of 200 bitmap-font
// labels whose text changes every frame.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/FontTable.h"

using namespace engine;

namespace {

// The text is UTF-8 with two line breaks, so each entry builds three lines.
struct Script {
    const char* name;
    const char* text;
};
// One entry per script, so that shaping costs can be compared. The index is the benchmark
// argument, and state.SetLabel() prints the name beside the timing.
const Script kScripts[] = {
    {"Latin", "Choose Your Stickers\nYour score is here\nPlay again soon"},
    {"Cyrillic", "Выбери свои наклейки\nТвой счёт здесь\nИграй ещё раз"},
    {"Arabic", "اختر ملصقاتك\nنتيجتك هنا\nالعب مرة أخرى"},
    {"Devanagari", "अपने स्टिकर चुनें\nआपका स्कोर यहाँ है\nफिर से खेलें"},
    {"Chinese", "选择你的贴纸\n你的分数在这里\n再玩一次"},
    {"Japanese", "ステッカーをえらんでね\nスコアはここ\nもういちどあそぼう"},
    {"Korean", "스티커를 골라 보세요\n점수는 여기\n다시 해 봐요"},
};

// Both TTF benchmarks call this before creating a label. The fallbacks name the installed Noto
// files by absolute path, and the frame size is twice the 320 x 480 points that the drawing
// benchmarks lay out in.
void useSystemFonts() {
    FontTable::instance().setTableJson(
        R"({"fallbacks": ["/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                          "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
                          "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"]})");
    Director::instance().setFrameSize(640, 960);
}

// Shaping, bidi, line layout and rasterisation of a 3-line label at 24 pt (48 px on a 2x frame).
void BM_TTFLabelThreeLines(benchmark::State& state) {
    useSystemFonts();
    const Script& script = kScripts[state.range(0)];
    state.SetLabel(script.name);
    // Warm: the fonts are loaded once per program.
    if (LabelTTF* warm = LabelTTF::create(script.text, "Any", 24)) (void)warm;
    // Releases the warm label before timing starts, so its destruction isn't charged to the first
    // iteration.
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        LabelTTF* label = LabelTTF::create(script.text, "Any", 24);
        // Keeps the compiler from treating the label as unused.
        benchmark::DoNotOptimize(label);
        // Draining inside the loop counts the label's release in the time and keeps labels from
        // piling up over thousands of iterations.
        AutoreleasePool::instance().drain();
    }
}
// The upper bound follows the array: seven scripts give arguments 0 to 6, so an added script is
// measured without a change here.
BENCHMARK(BM_TTFLabelThreeLines)->DenseRange(0, int(std::size(kScripts)) - 1)->Unit(benchmark::kMicrosecond);

// The same with every glyph rendered afresh (the first label of a script on a screen).
void BM_TTFLabelThreeLinesColdGlyphs(benchmark::State& state) {
    useSystemFonts();
    const Script& script = kScripts[state.range(0)];
    state.SetLabel(script.name);
    // Still warmed once although the glyphs are dropped later: loading the font files stays
    // outside the timing.
    if (LabelTTF* warm = LabelTTF::create(script.text, "Any", 24)) (void)warm;
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        // Runs inside the timed loop, so the cost of emptying the caches is part of the result.
        FontFace::clearGlyphCaches();
        LabelTTF* label = LabelTTF::create(script.text, "Any", 24);
        benchmark::DoNotOptimize(label);
        AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_TTFLabelThreeLinesColdGlyphs)->DenseRange(0, int(std::size(kScripts)) - 1)->Unit(benchmark::kMicrosecond);

// A digits font written to a scratch folder.
std::string writeDigitFont() {
    // The process id keeps two runs at the same time from writing to one folder.
    auto dir = std::filesystem::temp_directory_path() / ("pavolune-bench-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Image page;
    page.width = page.height = 128;
    // Opaque white everywhere: the glyphs are plain blocks, which is enough for measuring layout
    // and quads.
    page.pixels.assign(size_t(128) * 128 * 4, 255);
    page.savePng((dir / "digits.png").string());
    std::ofstream fnt(dir / "digits.fnt");
    fnt << "common lineHeight=24 base=20 scaleW=128 scaleH=128 pages=1\npage id=0 file=\"digits.png\"\n";
    // Ten digits and the space.
    fnt << "chars count=11\n";
    // Digit d has the character code 48 + d and a 12 pixel cell at x = 12d. Digit 9 is code 57 and
    // spans x = 108 to 120, inside the 128 pixel page.
    for (int d = 0; d < 10; ++d)
        fnt << "char id=" << (48 + d) << " x=" << (d * 12) << " y=0 width=12 height=20 xoffset=0 yoffset=2 xadvance=13 page=0\n";
    // The space has no area, only an advance of 8.
    fnt << "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    return (dir / "digits.fnt").string();
}

// One frame (update text, draw, drain) of 200 score labels.
void BM_BitmapLabelsFrame(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on an
    // iteration count; the font is written once.
    static std::string font = writeDigitFont();
    auto gl = std::make_unique<HeadlessGL>();
    bool drawing = state.range(0) == 1;
    // The context is initialised only for the drawing variant, so "update only" also runs where no
    // GL is available.
    if (drawing && !gl->init(640, 960)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Scene* scene = Scene::create();
    // Our own reference keeps the scene, and through it the labels, alive across the drain in each
    // iteration; the release after the loop matches it.
    scene->retain();
    std::vector<LabelBMFont*> labels;
    for (int i = 0; i < 200; ++i) {
        LabelBMFont* label = LabelBMFont::create("0", font, 20);
        // Ten columns 30 apart and twenty rows 22 apart: label 199 lands at (290, 438), inside the
        // 320 x 480 view.
        label->setPosition(Vec2(float(20 + (i % 10) * 30), float(20 + (i / 10) * 22)));
        scene->addChild(label);
        labels.push_back(label);
    }
    state.SetLabel(drawing ? "update and draw" : "update only");
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The number differs from frame to frame, so no label is given the text it already shows:
        // label 0 reads 7, then 14.
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->setString(std::to_string(frame * 7 + int(i)));
        if (drawing) {
            Renderer& r = gl->renderer();
            r.beginFrame(640, 960, Rect(0, 0, 640, 960), Size(320, 480), gl->framebuffer());
            r.clear(Color4F{0, 0, 0, 1});
            scene->visit(r, AffineTransform::identity(), true);
            r.endFrame();
        }
        AutoreleasePool::instance().drain();
    }
    // The scene goes first, then the pool, then the cached textures, all while gl is still in
    // scope.
    scene->release();
    AutoreleasePool::instance().drain();
    TextureCache::instance().removeAllTextures();
}
// Argument 0 measures text updates alone and 1 adds drawing; the difference is the cost of the
// draw.
BENCHMARK(BM_BitmapLabelsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One fast finger move in the portrait designer on the headless renderer: a move of 600 points
// (600 stamps per canvas it draws into) with the rainbow pen, the two-colour pen and the eraser.
// The time column is the wall time for one move through a finished pipeline: the stamps drawn
// and the rasteriser done with every pixel of them (glFinish) before the clock stops;
// "fill_wait_ms" is the part of it spent waiting for the rasteriser after the game thread has
// handed the move over, and the CPU column the game thread's own share. The eraser erases what
// a two-colour stroke along the same path painted into both canvases; "eraser_over_pencil"
// erases a pencil stroke, which lies in the paint canvas alone (the eraser leaves a canvas that
// was never drawn into). The goal is under 2 ms a move, so a child dragging across the whole
// picture never drops a frame.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/harness/Harness.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "portrait/Design_Portrait.h"

namespace {

enum class Tool { Rainbow, TwoColour, Eraser, EraserOverPencil };

// From just below the bottom left corner to just above the top right: ⌊599.5⌋ + 1 = 600 stamps.
const engine::Vec2 kFrom(0, -12);
const engine::Vec2 kTo(320, 495);

void BM_StrokeMove(benchmark::State& state, Tool tool) {
    engine::setLogSink([](const std::string&) {});  // the designer's touch lines
    const auto data = std::filesystem::temp_directory_path() / ("pavolune-bench-strokes-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    engine::harness::Harness player;
    engine::platform::Options options;
    options.headless = true;
    options.data = data.string();
    options.start = "Design_Portrait";
    if (!player.start(options)) {
        state.SkipWithError(player.error().c_str());
        return;
    }
    engine::Scene* scene = player.runningScene();
    auto* designer = scene ? dynamic_cast<Design_Portrait*>(scene->getChildren().front()) : nullptr;
    if (!designer) {
        state.SkipWithError("the designer did not open");
        return;
    }
    engine::Renderer* renderer = engine::Renderer::current();
    auto touch = engine::RefPtr<engine::Touch>(new engine::Touch());
    touch->release();
    const bool erasing = tool == Tool::Eraser || tool == Tool::EraserOverPencil;
    if (erasing) {
        // Something to erase along the path: the glow canvas and the paint canvas painted by the
        // two-colour pen, or the paint canvas alone by the pencil.
        const paint::Brush brush = tool == Tool::Eraser ? paint::Brush::TwoColour : paint::Brush::Pencil;
        designer->Main_Button_Method(designer->brushButtons[size_t(brush)]);
        designer->paintPanel->setVisible(false);
        touch->setTouchInfo(0, kFrom);
        designer->touchBegan(touch.get());
        touch->setTouchInfo(0, kTo);
        designer->touchMoved(touch.get());
        designer->touchEnded(touch.get());
    }
    switch (tool) {
        case Tool::Rainbow: designer->Main_Button_Method(designer->brushButtons[size_t(paint::Brush::Rainbow)]); break;
        case Tool::TwoColour:
            designer->Main_Button_Method(designer->brushButtons[size_t(paint::Brush::TwoColour)]);
            break;
        case Tool::Eraser:
        case Tool::EraserOverPencil: designer->ParentViewMenu_Method(designer->toolItems[2]); break;
    }
    designer->paintPanel->setVisible(false);  // the brush buttons were pressed without opening it

    touch->setTouchInfo(0, kFrom);
    designer->touchBegan(touch.get());
    glFinish();  // what came before is not on the clock
    const unsigned callsBefore = renderer->frameStats().drawCalls;
    bool forth = true;
    double fillWait = 0;
    for (auto _ : state) {
        touch->setTouchInfo(0, forth ? kTo : kFrom);  // back and forth: every move is 600 points long
        forth = !forth;
        designer->touchMoved(touch.get());
        const auto handedOver = std::chrono::steady_clock::now();
        glFinish();
        fillWait += std::chrono::duration<double>(std::chrono::steady_clock::now() - handedOver).count();
    }
    const unsigned calls = renderer->frameStats().drawCalls - callsBefore;
    designer->touchEnded(touch.get());
    state.counters["stamps/s"] = benchmark::Counter(600.0 * double(state.iterations()) *
                                                        (tool == Tool::Rainbow || tool == Tool::EraserOverPencil ? 1 : 2),
                                                    benchmark::Counter::kIsRate);
    state.counters["draw_calls/move"] = double(calls) / double(state.iterations());
    state.counters["fill_wait_ms"] = 1000 * fillWait / double(state.iterations());
    state.SetLabel("canvases of " + std::to_string(designer->canvasTarget->getPixelsWide()) + " px across");
    player.stop();
    std::filesystem::remove_all(data);
}

BENCHMARK_CAPTURE(BM_StrokeMove, rainbow, Tool::Rainbow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StrokeMove, two_colour, Tool::TwoColour)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StrokeMove, eraser, Tool::Eraser)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StrokeMove, eraser_over_pencil, Tool::EraserOverPencil)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

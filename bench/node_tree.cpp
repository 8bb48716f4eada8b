// The per-frame cost of the node tree: world transforms and visits of a 10,000-node tree, and
// stepping 10,000 nodes' actions and timers. "allocs/frame" counts heap allocations per
// iteration; the hot paths must not allocate per node.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

std::atomic<long> g_allocs{0};

}  // namespace

// Out of line, so the compiler does not pair the inlined malloc and free with new and delete.
__attribute__((noinline)) void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

constexpr int kBranches = 100;
constexpr int kLeaves = 99;  // 100 + 100·99 = 10,000 nodes below the scene

class Ticking : public Node {
public:
    static Ticking* create() {
        auto* n = new Ticking();
        n->init();
        n->autorelease();
        return n;
    }
    void update(float dt) override { setRotation(getRotation() + dt); }
};

// A running scene holding the 10,000-node tree; returns the branch nodes.
std::vector<Node*> buildTree(Scene* scene, bool ticking = false) {
    std::vector<Node*> branches;
    for (int i = 0; i < kBranches; ++i) {
        Node* branch = Node::create();
        branch->setPosition(static_cast<float>(i % 10) * 30, static_cast<float>(i / 10) * 45);
        branch->setContentSize(Size(20, 20));
        scene->addChild(branch, i % 3);
        for (int j = 0; j < kLeaves; ++j) {
            Node* leaf = ticking ? Ticking::create() : Node::create();
            leaf->setPosition(static_cast<float>(j), static_cast<float>(j % 7));
            leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
            leaf->setContentSize(Size(4, 4));
            leaf->setRotation(static_cast<float>(j * 3));
            leaf->setScale(0.5f + static_cast<float>(j % 5) * 0.1f);
            branch->addChild(leaf, j % 5 - 2);
        }
        branches.push_back(branch);
    }
    return branches;
}

Scene* freshScene() {
    Director::instance().reset();
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Director::instance().mainLoop(1 / 60.f);
    return scene;
}

// Everything moves: the scene's transform changes, so every world transform is recomputed.
void BM_VisitTreeAllDirty(benchmark::State& state) {
    Scene* scene = freshScene();
    buildTree(scene);
    Renderer renderer;  // no GL: plain nodes draw nothing
    float x = 0;
    long allocs = 0;
    for (auto _ : state) {
        scene->setPosition(x, 0);
        x = x > 10 ? 0 : x + 0.5f;
        const long before = g_allocs.load();
        scene->visit(renderer, AffineTransform::identity(), false);
        allocs += g_allocs.load() - before;
    }
    state.counters["nodes"] = kBranches * (kLeaves + 1);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    Director::instance().reset();
}
BENCHMARK(BM_VisitTreeAllDirty)->Unit(benchmark::kMicrosecond);

// One branch in a hundred moves: only its subtree is recomputed.
void BM_VisitTreeFewDirty(benchmark::State& state) {
    Scene* scene = freshScene();
    std::vector<Node*> branches = buildTree(scene);
    Renderer renderer;
    scene->visit(renderer, AffineTransform::identity(), false);
    float x = 0;
    long allocs = 0;
    for (auto _ : state) {
        branches[7]->setPositionX(x);
        x = x > 10 ? 0 : x + 0.5f;
        const long before = g_allocs.load();
        scene->visit(renderer, AffineTransform::identity(), false);
        allocs += g_allocs.load() - before;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    Director::instance().reset();
}
BENCHMARK(BM_VisitTreeFewDirty)->Unit(benchmark::kMicrosecond);

// 10,000 nodes, each moving and scaling in a looping sequence.
void BM_StepActions(benchmark::State& state) {
    Scene* scene = freshScene();
    std::vector<Node*> branches = buildTree(scene);
    for (Node* branch : branches) {
        for (Node* leaf : branch->getChildren()) {
            leaf->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), EaseSineInOut::create(ScaleBy::create(0.25f, 1.5f)),
                                 MoveBy::create(0.5f, Vec2(-10, 0)), ScaleTo::create(0.25f, 1), nullptr)));
        }
        branch->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    }
    AutoreleasePool::instance().drain();
    ActionManager& actions = Director::instance().getActionManager();
    long allocs = 0;
    for (auto _ : state) {
        const long before = g_allocs.load();
        actions.update(1 / 60.f);
        allocs += g_allocs.load() - before;
    }
    state.counters["actions"] = static_cast<double>(actions.actionCount());
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    Director::instance().reset();
}
BENCHMARK(BM_StepActions)->Unit(benchmark::kMicrosecond);

// 10,000 per-frame updates and 100 interval timers.
void BM_StepTimers(benchmark::State& state) {
    Scene* scene = freshScene();
    std::vector<Node*> branches = buildTree(scene, true);
    int fired = 0;
    for (Node* branch : branches) {
        for (Node* leaf : branch->getChildren()) leaf->scheduleUpdate();
        branch->schedule([&fired](float) { ++fired; }, "tick", 0.1f);
    }
    AutoreleasePool::instance().drain();
    Scheduler& scheduler = Director::instance().getScheduler();
    long allocs = 0;
    for (auto _ : state) {
        const long before = g_allocs.load();
        scheduler.update(1 / 60.f);
        allocs += g_allocs.load() - before;
    }
    benchmark::DoNotOptimize(fired);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    Director::instance().reset();
}
BENCHMARK(BM_StepTimers)->Unit(benchmark::kMicrosecond);

// Replacing a scene of 10,000 nodes that all run an action and a timer: the cost of leaving.
void BM_TeardownTree(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = freshScene();
        std::vector<Node*> branches = buildTree(scene);
        for (Node* branch : branches) {
            for (Node* leaf : branch->getChildren()) {
                leaf->runAction(MoveBy::create(5, Vec2(1, 0)));
                leaf->schedule([](float) {}, "t", 0.5f);
            }
        }
        Director::instance().mainLoop(1 / 60.f);
        Director::instance().replaceScene(Scene::create());
        state.ResumeTiming();
        Director::instance().mainLoop(1 / 60.f);
    }
    Director::instance().reset();
}
BENCHMARK(BM_TeardownTree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

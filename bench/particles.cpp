// Particle systems made from the game's particle files, as a burst at every balloon pop, box tap
// and muzzle flash makes one. The first system from a file parses it and, for a picture embedded
// in the file, decodes and uploads that picture; every later one reads the file, finds the same
// bytes and copies the parsed settings.
//  - again: a system from a file that has made one before (the second pop on);
//  - picture forgotten: the same with the texture cache emptied first, as a scene switch drops
//    pictures no node holds: the embedded picture is decoded and uploaded again;
//  - unshared: the file read, parsed and its picture decoded and uploaded for every system.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PlistReader.h"
#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

using namespace engine;

namespace {

// Explosion's picture is embedded in its file; the others name picture files.
const char* const kFiles[] = {"Explosion.plist", "Tap_on_number_particale.plist", "Ice_particle1.plist"};

// A GL context for the uploads, made once.
bool haveContext() {
    static HeadlessGL gl;
    static const bool ready = gl.init(64, 64);
    return ready;
}

// A system made from a dictionary, outside the file cache.
class Unshared : public ParticleSystem {
public:
    static Unshared* fromFile(const std::string& file) {
        auto root = PlistReader::readFile(file);
        if (!root) return nullptr;
        const std::string dir = FileUtils::directoryOf(FileUtils::instance().fullPathForFilename(file));
        auto* system = new Unshared();
        return autoreleasedIfInitialised(system, system->initWithDictionary(*root, file, dir));
    }
};

enum class Way { Again, PictureForgotten, Unshared };

void BM_ParticleFromFile(benchmark::State& state, Way way) {
    const char* file = kFiles[state.range(0)];
    state.SetLabel(file);
    if (!haveContext()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const auto begun = std::chrono::steady_clock::now();
    RefPtr<ParticleSystem> first(ParticleSystem::create(file));
    state.counters["first_us"] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begun).count();
    if (!first || !first->getTexture()) {  // a file that cannot be used gives an empty system
        state.SkipWithError("the particle file cannot be read");
        return;
    }
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        if (way == Way::PictureForgotten) TextureCache::instance().removeAllTextures();
        ParticleSystem* system = way == Way::Unshared ? Unshared::fromFile(file) : ParticleSystem::create(file);
        benchmark::DoNotOptimize(system);
        AutoreleasePool::instance().drain();
    }
    first.reset();
    TextureCache::instance().removeAllTextures();
}

BENCHMARK_CAPTURE(BM_ParticleFromFile, again, Way::Again)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
// Only Explosion's picture is decoded here; the others would start loading their picture files.
BENCHMARK_CAPTURE(BM_ParticleFromFile, picture_forgotten, Way::PictureForgotten)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParticleFromFile, unshared, Way::Unshared)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

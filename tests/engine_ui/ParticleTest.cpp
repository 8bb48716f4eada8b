// Particle systems: reading the plist, emission over time, stopping, position types, bad files.

#include <cmath>

#include "ParticleTestSupport.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

// Drives particle systems end to end: a test writes a plist into a scratch directory, creates a
// system from it, then either reads back what was loaded or lets time pass and counts the live
// particles. The plists start from one shared set of keys with a few replaced, so a test states
// just the values it depends on. Time passes in frames through the scene, so a system has to be
// added to the scene before running frames has an effect on it. The picture the shared keys name
// must be on disk before a system is created, which is why the fixture writes it first.
class ParticleTest : public uitest::SceneTest {
protected:
    void SetUp() override {
        uitest::SceneTest::SetUp();
        // A fixed seed makes the random variances repeat from run to run, so a count or position
        // near a tolerance does not pass one time and fail the next.
        random::seed(7);
        dir = uitest::scratchDir();
        uitest::writePng(dir / "spark.png", uitest::solidImage(8, 8, {255, 255, 255, 255}));
    }
    void TearDown() override {
        uitest::SceneTest::TearDown();
        // The texture cache is a singleton that outlives the fixture. Emptying it here keeps a
        // spark.png from one test out of the counts and lookups of the next.
        TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
    // Values are raw plist fragments with their tags, such as "<real>0</real>". The returned path
    // is what ParticleSystem::create takes, and writing the same name again replaces the earlier
    // file.
    std::string write(const std::string& name, const std::map<std::string, std::string>& keys) {
        uitest::writeFile(dir / name, uitest::plistOf(keys));
        return (dir / name).string();
    }
    // A steady emitter: 50 particles living 2 s each (25 a second), no variance.
    std::string steady(std::map<std::string, std::string> extra = {}) {
        auto keys = uitest::allParticleKeys();
        keys["particleLifespanVariance"] = "<real>0</real>";
        // The extras go in last, so they win over both the shared keys and the zero variance
        // above. A call always writes steady.plist, so two calls in one test share one path.
        for (auto& [k, v] : extra) keys[k] = v;
        return write("steady.plist", keys);
    }
    static void run(float seconds) {
        // Rounding matters because a value such as 0.6f times 60 may land slightly beside 36, and
        // plain truncation could then lose a frame. Half a second is 30 frames.
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) frame();
    }
    std::filesystem::path dir;
};

// Compares the loaded config with the values in allParticleKeys, field by field. The radius
// settings are checked too although the mode is Gravity, so loading must not skip the keys of the
// mode that is not in use.
TEST_F(ParticleTest, EveryKeyIsRead) {
    ParticleSystem* p = ParticleSystem::create(write("all.plist", uitest::allParticleKeys()));
    ASSERT_NE(p, nullptr);
    const ParticleConfig& c = p->config();
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c.maxParticles, 50u);
    EXPECT_FLOAT_EQ(c.life, 2);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.angleVar, 10);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.startSize, 20);
    EXPECT_FLOAT_EQ(c.startSizeVar, 4);
    EXPECT_FLOAT_EQ(c.endSize, 5);
    EXPECT_FLOAT_EQ(c.endSizeVar, 1.5f);
    // The four channels differ from one another here, so a red and blue swap or a misplaced alpha
    // would show up as a mismatch.
    EXPECT_EQ(c.startColor, (Color4F{0.7f, 0.8f, 0.9f, 1}));
    EXPECT_EQ(c.startColorVar, (Color4F{0.08f, 0.07f, 0.06f, 0.05f}));
    EXPECT_EQ(c.endColor, (Color4F{0.4f, 0.3f, 0.2f, 0.1f}));
    EXPECT_EQ(c.endColorVar, (Color4F{0.04f, 0.03f, 0.02f, 0.01f}));
    EXPECT_FLOAT_EQ(c.startSpin, 30);
    EXPECT_FLOAT_EQ(c.startSpinVar, 3);
    EXPECT_FLOAT_EQ(c.endSpin, 180);
    EXPECT_FLOAT_EQ(c.endSpinVar, 20);
    EXPECT_EQ(c.posVar, Vec2(12, 6));
    // The plist stores the raw GL numbers: 770 is SRC_ALPHA and 1 is ONE.
    EXPECT_EQ(c.blend, (BlendFunc{gl::SRC_ALPHA, gl::ONE}));
    EXPECT_EQ(c.gravity, Vec2(3, -40));
    EXPECT_FLOAT_EQ(c.speed, 70);
    EXPECT_FLOAT_EQ(c.speedVar, 9);
    EXPECT_FLOAT_EQ(c.radialAccel, -8);
    EXPECT_FLOAT_EQ(c.radialAccelVar, 4);
    EXPECT_FLOAT_EQ(c.tangentialAccel, 6);
    EXPECT_FLOAT_EQ(c.tangentialAccelVar, 2);
    EXPECT_TRUE(c.rotationIsDir);
    EXPECT_FLOAT_EQ(c.startRadius, 100);
    EXPECT_FLOAT_EQ(c.startRadiusVar, 7);
    EXPECT_FLOAT_EQ(c.endRadius, 2);
    EXPECT_FLOAT_EQ(c.endRadiusVar, 0.5f);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 45);
    EXPECT_FLOAT_EQ(c.rotatePerSecondVar, 5);
    EXPECT_EQ(p->getPosition(), Vec2(160, 240));
    EXPECT_EQ(p->getPositionType(), ParticleSystem::PositionType::Grouped);
    // No key holds the rate. It follows from the total and the life: 50 particles / 2 s = 25 a
    // second.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 25);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 8);
    EXPECT_TRUE(p->isActive());
}

TEST_F(ParticleTest, CountsFollowTheEmissionRate) {
    ParticleSystem* p = ParticleSystem::create(steady());
    ASSERT_NE(p, nullptr);
    scene->addChild(p);
    // The time adds up over the passes, so t is the system's age after the run. At 0.5 s the
    // expected count is 25 * 0.5 = 12.5, and the tolerance of 1 accepts 12 or 13. The last pass
    // ends at 1.5 s, before the first particle reaches its 2 s life, so growth is still linear.
    for (float t : {0.5f, 1.0f, 1.5f}) {
        run(0.5f);
        EXPECT_NEAR(float(p->getParticleCount()), 25 * t, 1.0f) << t;
    }
    // From 2 s on the oldest die as new ones come: the count stays at the total.
    run(2);
    EXPECT_NEAR(float(p->getParticleCount()), 50, 1.0f);
    // The tolerance above would let 51 through; the total is a hard cap, so it gets its own check.
    EXPECT_LE(p->getParticleCount(), 50u);
}

TEST_F(ParticleTest, StoppedSystemsEmitNothingAndTheirParticlesDie) {
    ParticleSystem* p = ParticleSystem::create(steady());
    ASSERT_NE(p, nullptr);
    scene->addChild(p);
    run(1);
    // Stopping ends emission but leaves the live particles to age out, so the count may fall and
    // must not rise from here on.
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
    unsigned last = p->getParticleCount();
    ASSERT_GT(last, 0u);
    // A particle born just before the stop needs 2 * 60 = 120 frames to die; the 5 extra absorb
    // rounding in the summed frame times.
    for (int i = 0; i < 125; ++i) {  // a little over the 2 s life
        frame();
        ASSERT_LE(p->getParticleCount(), last) << "frame " << i;
        last = p->getParticleCount();
    }
    EXPECT_EQ(p->getParticleCount(), 0u);
    // resetSystem starts it again.
    p->resetSystem();
    run(0.5f);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0u);
}

TEST_F(ParticleTest, ADurationEndsEmissionAndAutoRemoveTakesTheSystemAway) {
    // Emission lasts 0.5 s at 25 a second, so about 12.5 particles are born, and the system has to
    // outlive its own emission until they are gone.
    ParticleSystem* p = ParticleSystem::create(steady({{"duration", "<real>0.5</real>"}}));
    ASSERT_NE(p, nullptr);
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    run(0.6f);
    EXPECT_FALSE(p->isActive());
    EXPECT_NEAR(float(p->getParticleCount()), 12.5f, 1.5f);
    // At 0.6 s the system is inactive but still has live particles, so auto-remove must not have
    // taken it out of the scene yet.
    EXPECT_EQ(p->getParent(), scene);
    run(2.2f);
    // The last particle is born near 0.5 s and dies near 2.5 s, while this point is at 2.8 s. The
    // check goes through the scene rather than p, because removal may have released the system.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, SettersChangeEmission) {
    ParticleSystem* p = ParticleSystem::create(steady());
    ASSERT_NE(p, nullptr);
    // At 100 a second the cap of 10 is reached in about 0.1 s. With a 2 s life none die within the
    // half second run, so the count must be exactly 10.
    p->setTotalParticles(10);
    p->setEmissionRate(100);
    p->setStartSize(3);
    p->setStartSizeVar(0);
    // An end size of -1 means the particle keeps its start size. Were it taken as a real size, the
    // particles would shrink from 3 towards -1 and the size check below would fail.
    p->setEndSize(-1);
    scene->addChild(p);
    run(0.5f);
    EXPECT_EQ(p->getParticleCount(), 10u);
    for (const auto& particle : p->particles()) EXPECT_FLOAT_EQ(particle.size, 3);
}

TEST_F(ParticleTest, PositionTypesDecideWhetherParticlesFollowTheSystem) {
    struct Case {
        int type;
        float expectedShift;  // how far a live particle moves on screen when the system moves 50
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 50}}) {
        SCOPED_TRACE(c.type);
        // Takes out the system of the previous pass, so each position type is tried with one
        // system in the scene.
        scene->removeAllChildren();
        ParticleSystem* p = ParticleSystem::create(steady({{"positionType", "<integer>" + std::to_string(c.type) + "</integer>"},
                                                           {"gravityy", "<real>0</real>"},
                                                           {"gravityx", "<real>0</real>"}}));
        ASSERT_NE(p, nullptr);
        scene->addChild(p);
        run(0.2f);
        // With emission stopped and no frame run between the two readings, the front particle is
        // the same one both times and has not moved by itself. What differs is due to moving the
        // system.
        p->stopSystem();
        ASSERT_GT(p->getParticleCount(), 0u);
        const auto& first = p->particles().front();
        Vec2 before = p->convertToWorldSpace(p->particlePosition(first));
        p->setPosition(p->getPosition() + Vec2(50, 0));
        // The conversion goes through the system's transform, which has already shifted by 50. For
        // types 0 and 1 particlePosition has to come out 50 lower to cancel that; for type 2 it
        // stays the same and the particle moves along.
        Vec2 after = p->convertToWorldSpace(p->particlePosition(p->particles().front()));
        EXPECT_NEAR(after.x - before.x, c.expectedShift, 0.01f);
    }
}

// The start radius of 100 comes from the shared keys with its variance removed, and the end radius
// is set to 100 as well. The radius therefore has nothing to change to, and rotation alters just
// the angle.
TEST_F(ParticleTest, RadiusModeCirclesTheSource) {
    ParticleSystem* p = ParticleSystem::create(steady({{"emitterType", "<integer>1</integer>"},
                                                       {"maxRadiusVariance", "<real>0</real>"},
                                                       {"minRadius", "<real>100</real>"},
                                                       {"minRadiusVariance", "<real>0</real>"}}));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->config().mode, ParticleConfig::Mode::Radius);
    scene->addChild(p);
    run(0.5f);
    ASSERT_GT(p->getParticleCount(), 0u);
    // The length of pos is the distance from the source. The shared position variance of (12, 6)
    // is still set, so the check also requires that it is not mixed into pos.
    for (const auto& particle : p->particles()) EXPECT_NEAR(particle.pos.length(), 100, 0.01f);
}

TEST_F(ParticleTest, AnEmbeddedTextureIsUnpacked) {
    // The size 5 x 3 differs from the 8 x 8 spark.png and is not square, so picking up the wrong
    // picture or swapping width and height would be noticed.
    uitest::writePng(dir / "embedded.png", uitest::solidImage(5, 3, {255, 0, 0, 255}));
    std::string png = uitest::readFile(dir / "embedded.png");
    auto keys = uitest::allParticleKeys();
    // No file has this name, so the texture can come from nowhere but the embedded data, which is
    // the PNG gzipped and then written as base64.
    keys["textureFileName"] = "<string>not-on-disk.png</string>";
    keys["textureImageData"] = "<string>" + uitest::base64(uitest::gzipBytes(png)) + "</string>";
    ParticleSystem* p = ParticleSystem::create(write("embedded.plist", keys));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 5);
    EXPECT_EQ(p->getTexture()->getPixelsHigh(), 3);
    // The <data> form as well.
    keys["textureImageData"] = "<data>" + uitest::base64(uitest::gzipBytes(png)) + "</data>";
    EXPECT_NE(ParticleSystem::create(write("embedded-data.plist", keys)), nullptr);
}

TEST_F(ParticleTest, SystemsFromOneFileShareItsEmbeddedPictureUntilTheFileOrTheCacheChanges) {
    // Rewrites burst.plist at one fixed path with a picture of the given size. The path staying
    // the same is the point: a cache that went by name alone would hand out stale settings or
    // pictures. The maxParticles argument is a whole plist fragment, tags included.
    auto embedding = [&](int width, int height, const char* maxParticles) {
        const auto png = dir / "picture.png";
        uitest::writePng(png, uitest::solidImage(width, height, {255, 0, 0, 255}));
        auto keys = uitest::allParticleKeys();
        keys["textureFileName"] = "<string>not-on-disk.png</string>";
        keys["textureImageData"] = "<string>" + uitest::base64(uitest::gzipBytes(uitest::readFile(png))) + "</string>";
        keys["maxParticles"] = maxParticles;
        return write("burst.plist", keys);
    };
    const std::string file = embedding(5, 3, "<real>50</real>");
    TextureCache& cache = TextureCache::instance();
    // Counts are taken relative to what the cache already holds, so the checks see just what this
    // file adds.
    const size_t kept = cache.count();
    ParticleSystem* first = ParticleSystem::create(file);
    ASSERT_NE(first, nullptr);
    // Read after the first system exists, so its texture is part of the baseline and the repeats
    // below must leave the number unchanged.
    const size_t textures = Texture2D::liveCount();
    EXPECT_EQ(cache.count(), kept + 1);
    // Again and again: the same picture, nothing new made.
    for (int again = 0; again < 3; ++again) {
        ParticleSystem* next = ParticleSystem::create(file);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getTexture(), first->getTexture());
        EXPECT_EQ(next->getTotalParticles(), 50u);
    }
    EXPECT_EQ(Texture2D::liveCount(), textures);
    EXPECT_EQ(cache.count(), kept + 1);

    // The file rewritten at once: its new settings and picture, even at the same size and time.
    embedding(5, 3, "<real>60</real>");
    ParticleSystem* rewritten = ParticleSystem::create(file);
    ASSERT_NE(rewritten, nullptr);
    EXPECT_EQ(rewritten->getTotalParticles(), 60u);
    EXPECT_NE(rewritten->getTexture(), first->getTexture());
    embedding(7, 2, "<real>60</real>");
    ParticleSystem* repainted = ParticleSystem::create(file);
    ASSERT_NE(repainted, nullptr);
    EXPECT_EQ(repainted->getTexture()->getPixelsWide(), 7);
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 5);  // a system keeps the picture it was made with
    // Three versions of the file have been loaded, yet the cache has grown by one entry: a new
    // version replaces the older one instead of piling up beside it.
    EXPECT_EQ(cache.count(), kept + 1);

    // Forgotten with every texture, the picture is decoded again.
    cache.removeAllTextures();
    ParticleSystem* afresh = ParticleSystem::create(file);
    ASSERT_NE(afresh, nullptr);
    // The pointers can be compared because repainted still holds its texture, so a newly made one
    // cannot have landed at the same address.
    EXPECT_NE(afresh->getTexture(), repainted->getTexture());
    EXPECT_EQ(afresh->getTexture()->getPixelsWide(), 7);
    // Here the count is absolute and not kept + 1, because the cache was emptied completely just
    // before.
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(ParticleSystem::create(file)->getTexture(), afresh->getTexture());

    // A file gone is reported each time (the system emits nothing), and a file back again is
    // read afresh.
    std::filesystem::remove(file);
    for (int again = 0; again < 2; ++again) {
        // A fresh capture per pass shows that the second failure is logged as well and not
        // silently remembered from the first.
        uitest::LogCapture logs;
        ParticleSystem* gone = ParticleSystem::create(file);
        ASSERT_NE(gone, nullptr);
        EXPECT_EQ(gone->getTotalParticles(), 0u);
        EXPECT_EQ(gone->getTexture(), nullptr);
        EXPECT_EQ(logs.count("burst.plist"), 1u);
    }
    embedding(4, 4, "<real>50</real>");
    ParticleSystem* back = ParticleSystem::create(file);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTexture()->getPixelsWide(), 4);
}

// Runs a table of faulty plists through create. Failure is not reported as null: the caller gets a
// usable system with no particles and no texture, one log line and one trace event.
TEST_F(ParticleTest, BadFilesGiveASystemThatEmitsNothingAndOneLogLine) {
    std::string good = uitest::plistOf(uitest::allParticleKeys());
    auto noTexture = uitest::allParticleKeys();
    noTexture["textureFileName"] = "<string>absent.png</string>";
    // The damaged data cases build on the absent texture file, so neither source can supply a
    // picture. The data that follows for notImage unpacks correctly and fails one step later, when
    // its bytes are decoded as an image.
    auto badData = noTexture;
    badData["textureImageData"] = "<string>H4sIAAAAAAAAA+3BAQ0AAADCoPdPbQ43</string>";  // a cut gzip stream
    auto notImage = noTexture;
    notImage["textureImageData"] = "<string>" + uitest::base64(uitest::gzipBytes("plain words")) + "</string>";
    auto noMax = uitest::allParticleKeys();
    noMax.erase("maxParticles");
    uitest::writeFile(dir / "broken.png", "not a picture");
    auto brokenTexture = uitest::allParticleKeys();
    brokenTexture["textureFileName"] = "<string>broken.png</string>";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"truncated.plist", good.substr(0, good.size() / 2)},
        {"empty.plist", ""},
        {"not-xml.plist", "{\"maxParticles\": 5}"},
        {"array.plist", "<plist><array><real>1</real></array></plist>"},
        {"key-without-value.plist", "<plist><dict><key>maxParticles</key></dict></plist>"},
        {"no-max.plist", uitest::plistOf(noMax)},
        {"no-texture.plist", uitest::plistOf(noTexture)},
        {"bad-data.plist", uitest::plistOf(badData)},
        {"not-image.plist", uitest::plistOf(notImage)},
        {"broken-texture.plist", uitest::plistOf(brokenTexture)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::writeFile(dir / c.name, c.text);
        uitest::LogCapture logs;
        trace::setCapture(true);
        trace::clearCaptured();
        ParticleSystem* empty = ParticleSystem::create((dir / c.name).string());
        ASSERT_NE(empty, nullptr);
        // Restarting and then stepping half a second would give a working 25 a second system about
        // 12 particles, so a count of zero shows that a failed system cannot be woken up.
        empty->resetSystem();
        empty->update(0.5f);
        EXPECT_EQ(empty->getParticleCount(), 0u);
        EXPECT_EQ(empty->getTexture(), nullptr);
        EXPECT_EQ(logs.lines.size(), 1u);
        // The trace names the file at fault: the plist, or the picture it names.
        size_t missing = 0;
        // Events are JSON objects; value() falls back to "" for those without an "ev" key, so
        // unrelated events are passed over.
        for (const auto& ev : trace::captured()) missing += ev.value("ev", "") == "missing";
        trace::setCapture(false);
        EXPECT_EQ(missing, 1u);
    }
    uitest::LogCapture logs;
    trace::setCapture(true);
    trace::clearCaptured();
    // A plist that does not exist at all takes the same route as a damaged one. Here the log line
    // and the trace event must also carry the file's name.
    ParticleSystem* absent = ParticleSystem::create((dir / "absent.plist").string());
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->getTotalParticles(), 0u);
    EXPECT_EQ(logs.count("absent.plist"), 1u);
    bool missing = false;
    for (const auto& ev : trace::captured())
        if (ev.value("ev", "") == "missing" && ev.value("file", "").find("absent.plist") != std::string::npos)
            missing = true;
    trace::setCapture(false);
    EXPECT_TRUE(missing);
}

}  // namespace

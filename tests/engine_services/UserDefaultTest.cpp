/*
 * Exercises the settings store through its JSON file: typed reads and writes, flush and reload,
 * damaged files, a writer killed in the middle of its work, and flushes held back during a frame.
 * Setters change values in memory, flush() saves them, and reload() replaces what is in memory
 * with what the file holds. The store is a single instance for the process, so the fixture points
 * it at a file in a scratch folder for each test. HeldFlushTest reuses that fixture for the time
 * between holdFlushes() and writeHeldFlush().
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/base/Random.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine_services/ServiceTestSupport.h"

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { store().setPath(file_); }
    // Runs before dir_ is destroyed, so a held copy that setPath() still has to write goes to a
    // folder that exists.
    void TearDown() override { store().setPath(dir_.file("unused.json")); }
    static engine::UserDefault& store() { return engine::UserDefault::instance(); }
    // Gives an empty string for a missing file as well as for an empty one, so tests check
    // existence separately where it matters.
    std::string readFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    servicetest::ScratchDir dir_;
    // Built from dir_, so it has to stay declared after it.
    std::string file_ = dir_.file("UserDefault.json");
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(store().getBoolForKey("IsLocalAppLanguage"));
    EXPECT_TRUE(store().getBoolForKey("IsLocalAppLanguage", true));
    EXPECT_EQ(store().getIntegerForKey("MyMultiLanguageID"), 0);
    EXPECT_EQ(store().getIntegerForKey("MyMultiLanguageID", 10), 10);
    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 0.f);
    // The read just above returned a default for this key, and that must not have stored it.
    EXPECT_FALSE(store().hasKey("Scale_Ratio"));
}

TEST_F(UserDefaultTest, FlushedValuesSurviveAReload) {
    servicetest::Capture capture;
    store().setFloatForKey("Scale_Ratio", 1.0f);
    store().setBoolForKey("Ad_Gravity_Bottom", true);
    store().setIntegerForKey("FallDownHighScore", 1234);
    store().setIntegerForKey("Negative", -5);
    store().setFloatForKey("Fraction", 0.2f);
    ASSERT_TRUE(store().flush());
    store().reload();
    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(store().getBoolForKey("Ad_Gravity_Bottom"));
    EXPECT_EQ(store().getIntegerForKey("FallDownHighScore"), 1234);
    EXPECT_EQ(store().getIntegerForKey("Negative"), -5);
    // Compared exactly: a float has to come back from the file as the same float.
    EXPECT_EQ(store().getFloatForKey("Fraction"), 0.2f);

    auto stores = capture.events("store");
    // One event for each set call, in the order of the calls; the reload and the reads add none.
    ASSERT_EQ(stores.size(), 5u);
    EXPECT_EQ(stores[0], (nlohmann::json{{"t", 0.0}, {"ev", "store"}, {"key", "Scale_Ratio"}, {"value", 1.0}}));
    EXPECT_EQ(stores[1]["value"], true);
    EXPECT_EQ(stores[2]["value"], 1234);
    // A float 0.2 simply widened to double would print as 0.20000000149011612, so this checks that
    // the short form is stored.
    EXPECT_EQ(stores[4]["value"].dump(), "0.2");
    EXPECT_EQ(capture.events("flush").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file_ + ".tmp"));
}

TEST_F(UserDefaultTest, UnflushedWritesAreReadBackAndLostOnReload) {
    store().setIntegerForKey("PlayareaHighScore", 9);
    EXPECT_EQ(store().getIntegerForKey("PlayareaHighScore"), 9);
    // The file was never written, so the reload drops the 9 and the next read falls back to the
    // default 0.
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("PlayareaHighScore"), 0);
}

TEST_F(UserDefaultTest, FlushIfDirtySavesPendingWritesOnly) {
    // Nothing has been set yet, so no file may appear.
    store().flushIfDirty();
    EXPECT_FALSE(std::filesystem::exists(file_));
    store().setIntegerForKey("BubbleShooterHighScore", 77);
    store().flushIfDirty();
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("BubbleShooterHighScore"), 77);
}

TEST_F(UserDefaultTest, ReadsAcrossTypesConvert) {
    store().setFloatForKey("f", 2.75f);
    store().setBoolForKey("b", true);
    store().setIntegerForKey("i", 3);
    // 2.75 is cut to 2, not rounded to 3.
    EXPECT_EQ(store().getIntegerForKey("f"), 2);
    EXPECT_TRUE(store().getBoolForKey("f"));
    EXPECT_EQ(store().getIntegerForKey("b"), 1);
    EXPECT_FLOAT_EQ(store().getFloatForKey("i"), 3.f);
    EXPECT_TRUE(store().getBoolForKey("i"));
    store().setIntegerForKey("i", 0);
    // A stored 0 counts as false and wins over the default, which is for absent keys only.
    EXPECT_FALSE(store().getBoolForKey("i", true));
}

TEST_F(UserDefaultTest, WholeNumbersOutsideTheIntRangeAreClampedFromTheFile) {
    // The values lie just past the int range, at and beyond the ends of the 64-bit ranges, and far
    // outside as floating-point numbers. A plain narrowing would turn 18446744073709551615 into
    // -1, for example. The smallest int is written as -2147483647 - 1 because 2147483648 itself
    // does not fit an int.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"2147483648", 2147483647},
        {"9223372036854775807", 2147483647},
        {"9223372036854775808", 2147483647},
        {"18446744073709551615", 2147483647},
        {"-2147483649", -2147483647 - 1},
        {"-9223372036854775808", -2147483647 - 1},
        {"1e30", 2147483647},
        {"-1e30", -2147483647 - 1},
        {"42", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before reload() reads it.
        std::ofstream(file_, std::ios::binary) << "{\"n\": " << c.text << "}";
        store().reload();
        EXPECT_EQ(store().getIntegerForKey("n"), c.expected);
    }
}

TEST_F(UserDefaultTest, DefaultFileLivesInTheWritableFolder) {
    auto& files = engine::FileUtils::instance();
    std::string saved = files.getWritablePath();
    files.setWritablePath(dir_.file("data"));
    // An empty path selects the default file, which lies in the writable folder set just above.
    store().setPath("");
    EXPECT_EQ(store().path(), dir_.file("data/UserDefault.json"));
    store().setBoolForKey("SumOnHelp", true);
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(std::filesystem::exists(dir_.file("data/UserDefault.json")));
    files.setWritablePath(saved);
}

TEST_F(UserDefaultTest, CorruptFilesAreSetAsideAndTheStoreStartsEmpty) {
    const std::vector<std::string> bad = {
        "garbage \x01\x02",
        "{\"Scale_Ratio\": 1.0, \"Ad_Gr",     // cut short
        "[1, 2, 3]",                         // not an object
        "{\"name\": \"text\"}",              // not a setting value
        "{\"nested\": {\"a\": 1}}",
        "",
    };
    for (const auto& content : bad) {
        // Removes the copy set aside in the previous pass, so the check below can only see the one
        // from this pass.
        std::filesystem::remove(file_ + ".corrupt");
        std::ofstream(file_, std::ios::binary) << content;
        servicetest::Capture capture;
        store().reload();
        EXPECT_EQ(store().getIntegerForKey("anything", 5), 5) << content;
        EXPECT_FALSE(std::filesystem::exists(file_)) << content;
        EXPECT_TRUE(std::filesystem::exists(file_ + ".corrupt")) << content;
        EXPECT_EQ(readFile(file_ + ".corrupt"), content);
        // Exactly one line is logged, and the next check makes sure it is the one about the move.
        EXPECT_EQ(capture.lines().size(), 1u) << content;
        EXPECT_EQ(capture.linesContaining("moved it to"), 1u) << content;

        // The store works normally afterwards.
        store().setIntegerForKey("after", 1);
        ASSERT_TRUE(store().flush());
        store().reload();
        EXPECT_EQ(store().getIntegerForKey("after"), 1);
        std::filesystem::remove(file_);
    }
}

TEST_F(UserDefaultTest, FlushIntoAnUnwritableFolderFailsWithALogLineAndKeepsValues) {
    servicetest::Capture capture;
    std::string blocker = dir_.file("blocker");
    // A regular file in the place of the folder makes the flush fail whatever rights the user
    // running the test has.
    std::ofstream(blocker) << "a file where a folder should be";
    store().setPath(blocker + "/UserDefault.json");
    store().setIntegerForKey("k", 4);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(capture.linesContaining("UserDefault"), 1u);
    EXPECT_EQ(store().getIntegerForKey("k"), 4);
}

// A writer flushes new values over and over and is killed at random moments; every time, the
// file holds one complete generation: the one before the kill or a later one, never a mix or
// garbage.
TEST_F(UserDefaultTest, KillDuringFlushLeavesOldOrNewContent) {
    // The seed fixes the sequence of delays; where in a flush each kill lands still depends on
    // scheduling.
    engine::random::seed(2024);
    int lastGeneration = 0;
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            engine::trace::setCapture(false);
            engine::setLogSink([](const std::string&) {});
            auto& s = engine::UserDefault::instance();
            s.setPath(file_);
            // Starts above the last generation seen, so anything this child writes can be told
            // from older content. The loop ends only by the kill or by _exit(), which keeps the
            // child from running the test's destructors and removing the scratch folder the parent
            // still uses.
            for (int g = lastGeneration + 1;; ++g) {
                s.setIntegerForKey("generation", g);
                // All values derive from g, so a file mixing two generations would not add up.
                // Generation 7 has triple 21, half 3.5, odd true and filler19 26.
                s.setIntegerForKey("triple", g * 3);
                s.setFloatForKey("half", static_cast<float>(g) * 0.5f);
                s.setBoolForKey("odd", g % 2 == 1);
                for (int k = 0; k < 20; ++k) s.setIntegerForKey("filler" + std::to_string(k), g + k);
                if (!s.flush()) _exit(3);
                // Tells the parent, once per round, that the first new generation has been
                // flushed.
                if (g == lastGeneration + 1) {
                    char byte = 1;
                    if (write(ready[1], &byte, 1) != 1) _exit(4);
                }
            }
        }
        // With the parent's copy of the write end closed, read() returns 0 if the child exits
        // early instead of blocking forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);  // one flush done in this round
        close(ready[0]);
        // Up to 3 milliseconds, given in microseconds, so that kills fall at different points of
        // the child's later flushes.
        usleep(static_cast<useconds_t>(engine::random::between(0, 3000)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // False if the child left through _exit(3) after a failed flush or _exit(4) after a failed
        // pipe write.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself: " << status;

        servicetest::Capture capture;
        store().reload();
        int g = store().getIntegerForKey("generation", -1);
        // The child reported a flush before it was killed, so the old generation is no longer
        // acceptable: after 12, the file must hold at least 13.
        ASSERT_GT(g, lastGeneration) << "round " << round;
        ASSERT_EQ(store().getIntegerForKey("triple"), g * 3);
        ASSERT_EQ(store().getFloatForKey("half"), static_cast<float>(g) * 0.5f);
        ASSERT_EQ(store().getBoolForKey("odd"), g % 2 == 1);
        ASSERT_EQ(store().getIntegerForKey("filler19"), g + 19);
        // The message is evaluated only when the check fails, and then there is a first line to
        // show.
        ASSERT_TRUE(capture.lines().empty()) << capture.lines().front();
        ASSERT_FALSE(std::filesystem::exists(file_ + ".corrupt"));
        lastGeneration = g;
    }
}

}  // namespace

namespace {

class HeldFlushTest : public UserDefaultTest {
protected:
    // Parses without exceptions: missing or broken content gives a discarded value, which fails
    // the comparison instead of throwing.
    nlohmann::json fileContent() { return nlohmann::json::parse(readFile(file_), nullptr, false); }
};

// Within a frame nothing is written until its end, which writes what the last flush saw: values
// set after it wait for a later flush, as they would have without the hold.
TEST_F(HeldFlushTest, AFramesFlushesAreWrittenOnceAtItsEndWithTheLastFlushedValues) {
    servicetest::Capture capture;
    store().holdFlushes();
    store().setBoolForKey("Help_1", true);
    // A held flush reports success although nothing has reached the file yet.
    EXPECT_TRUE(store().flush());
    store().setBoolForKey("Help_2", true);
    EXPECT_TRUE(store().flush());
    store().setIntegerForKey("AfterTheLastFlush", 3);
    EXPECT_FALSE(std::filesystem::exists(file_));
    store().writeHeldFlush();
    EXPECT_EQ(fileContent(), (nlohmann::json{{"Help_1", true}, {"Help_2", true}}));
    // Each flush() call is still traced, though both ended in a single write.
    EXPECT_EQ(capture.events("flush").size(), 2u);

    // The hold is over: a flush writes at once again, and the app leaving writes what is left.
    store().flushIfDirty();
    EXPECT_EQ(fileContent()["AfterTheLastFlush"], 3);
    store().setIntegerForKey("AfterTheFrame", 4);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(fileContent()["AfterTheFrame"], 4);
}

// What reads the file or replaces the store, and the app leaving, write the held copy first; a
// later write from another thread replaces it, and the frame's end does not bring it back.
TEST_F(HeldFlushTest, AHeldFlushIsNeverLostNorWrittenOverANewerOne) {
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"reload", [] { store().reload(); }},
        {"flushIfDirty", [] { store().flushIfDirty(); }},
        {"setPath", [this] { store().setPath(dir_.file("other.json")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file and setting the path again starts each case without the score of the
        // one before.
        std::filesystem::remove(file_);
        store().setPath(file_);
        store().holdFlushes();
        store().setIntegerForKey("score", 12);
        store().flush();
        c.act();
        // This is the original file in every case: when the path changes, the held copy belongs to
        // the old path, not to other.json.
        EXPECT_EQ(fileContent(), (nlohmann::json{{"score", 12}}));
        store().writeHeldFlush();
        store().setPath(file_);
        EXPECT_EQ(store().getIntegerForKey("score"), 12);
    }

    std::filesystem::remove(file_);
    store().setPath(file_);
    store().holdFlushes();
    store().setIntegerForKey("score", 1);
    store().flush();
    // The hold was set by the test's own thread, and a flush from this other thread goes straight
    // to the file.
    std::thread host([] {
        store().setIntegerForKey("score", 2);
        EXPECT_TRUE(store().flush());
    });
    host.join();
    EXPECT_EQ(fileContent()["score"], 2);  // the host's flush is not held
    // The copy held since the first flush has score 1 and is out of date by now; writing it would
    // undo the 2.
    store().writeHeldFlush();
    EXPECT_EQ(fileContent()["score"], 2);
}

// A held write that fails is logged at the frame's end and tried again when the app leaves.
TEST_F(HeldFlushTest, AHeldWriteThatFailsIsLoggedAndTriedAgainWhenTheAppLeaves) {
    servicetest::Capture capture;
    const std::string folder = dir_.file("later");
    store().setPath(folder + "/UserDefault.json");
    std::ofstream(folder) << "a file where the folder should be";
    store().holdFlushes();
    store().setIntegerForKey("k", 5);
    // Succeeds because the values are only set aside here; the blocked folder shows up at
    // writeHeldFlush(), which logs the one line.
    EXPECT_TRUE(store().flush());
    store().writeHeldFlush();
    EXPECT_EQ(capture.linesContaining("UserDefault"), 1u);
    // With the blocking file gone, flushIfDirty() must still know that k was not saved, and create
    // the folder for it.
    std::filesystem::remove(folder);
    store().flushIfDirty();
    EXPECT_EQ(nlohmann::json::parse(readFile(folder + "/UserDefault.json"), nullptr, false),
              (nlohmann::json{{"k", 5}}));
}

}  // namespace

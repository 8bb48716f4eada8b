// The voice recipe: Festival speaks every line it can and eSpeak NG only the others (the log
// says which), a line too long for its scene is spoken a little faster or refused, and a line
// with nothing to say or an unknown speaker fails with its reason.

#include "AssetsSupport.h"

#include "engine/services/AudioDecoder.h"

namespace {

using namespace assetstest;

nlohmann::json voiceLine(const std::string& name, const nlohmann::json& params) {
    return {{"name", name}, {"recipe", "voice"}, {"params", params}};
}

double secondsOf(const fs::path& file) {
    std::string error;
    const auto pcm = engine::audio::decodeFile(file.string(), &error);
    EXPECT_NE(pcm, nullptr) << file << ": " << error;
    return pcm ? pcm->seconds() : 0.0;
}

// Generates the lines of one manifest into a fresh folder.
struct Generated {
    explicit Generated(const nlohmann::json& assets) {
        writeManifest(manifests.path(), "voices", assets);
        result = generate(manifests.path(), out.path());
    }
    Scratch manifests, out;
    RunResult result;
};

const char* const kLongLine = "Select a pair of socks for the baby";

}  // namespace

TEST(VoiceRecipe, FestivalSpeaksAndTheFallbackIsLogged) {
    // Festival's English voice says nothing for Greek letters; eSpeak NG can.
    Generated g(nlohmann::json::array({voiceLine("english.mp3", {{"text", "Good choice!"}}),
                                       voiceLine("greek.mp3", {{"text", "Γεια σου"}})}));
    ASSERT_EQ(g.result.exitCode, 0) << g.result.output;
    EXPECT_GT(secondsOf(g.out.path() / "english.mp3"), 0.2);
    EXPECT_GT(secondsOf(g.out.path() / "greek.mp3"), 0.2);
    EXPECT_NE(g.result.output.find("greek.mp3: Festival could not say the line"), std::string::npos)
        << g.result.output;
    EXPECT_NE(g.result.output.find("spoken by espeak-ng"), std::string::npos) << g.result.output;
    EXPECT_EQ(g.result.output.find("english.mp3"), std::string::npos) << g.result.output;
}

TEST(VoiceRecipe, ALineALittleLongerThanItsWindowIsSpokenFaster) {
    Generated natural(nlohmann::json::array({voiceLine("line.mp3", {{"text", kLongLine}})}));
    ASSERT_EQ(natural.result.exitCode, 0) << natural.result.output;
    const double length = secondsOf(natural.out.path() / "line.mp3");
    ASSERT_GT(length, 1.0);

    const double window = 0.95 * length;
    Generated hurried(nlohmann::json::array({voiceLine("line.mp3", {{"text", kLongLine}, {"window", window}})}));
    ASSERT_EQ(hurried.result.exitCode, 0) << hurried.result.output;
    const double faster = secondsOf(hurried.out.path() / "line.mp3");
    EXPECT_LE(faster, window);
    EXPECT_GT(faster, 0.8 * length) << "spoken much faster than it needed";
}

TEST(VoiceRecipe, ALineThatCannotBeSaidIsRefusedWithItsReason) {
    const std::vector<Refusal> cases = {
        {"far too long for its scene", {{"text", kLongLine}, {"window", 1.0}}, "its scene allows 1.00 s"},
        {"nothing to say", {{"text", "... !"}}, "nothing to say"},
        {"unknown speaker", {{"text", "Hello"}, {"voice", "grandma"}}, "no speaker \"grandma\""},
        {"hurried by its pace", {{"text", "Hello"}, {"pace", 1.5}}, "\"pace\" only slows a line down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Generated g(nlohmann::json::array({voiceLine("line.mp3", c.input)}));
        EXPECT_EQ(g.result.exitCode, 1) << g.result.output;
        EXPECT_NE(g.result.output.find("FAILED line.mp3"), std::string::npos) << g.result.output;
        EXPECT_NE(g.result.output.find(c.message), std::string::npos) << g.result.output;
        EXPECT_FALSE(fs::exists(g.out.path() / "line.mp3"));
    }
}

TEST(VoiceRecipe, NumbersAreSaidAsAPhoneNumberIs) {
    // "911" is said digit by digit, exactly as "9 1 1"; not as "nine hundred eleven".
    Generated g(nlohmann::json::array({voiceLine("joined.wav", {{"text", "Call 911"}}),
                                       voiceLine("spaced.wav", {{"text", "Call 9 1 1"}}),
                                       voiceLine("words.wav", {{"text", "Call nine hundred eleven"}})}));
    ASSERT_EQ(g.result.exitCode, 0) << g.result.output;
    const std::string joined = readFile(g.out.path() / "joined.wav");
    EXPECT_EQ(joined, readFile(g.out.path() / "spaced.wav"));
    EXPECT_NE(joined, readFile(g.out.path() / "words.wav"));
}

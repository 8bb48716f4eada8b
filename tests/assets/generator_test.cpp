// The generator program: the same sources give the same bytes, unchanged assets are not made
// again, removed ones are deleted, and a broken manifest is refused with a clear message.

#include "AssetsSupport.h"

#include <set>

namespace {

using namespace assetstest;

// A few assets of every kind, enough to cover each recipe family quickly.
std::vector<std::string> sampleNames() {
    // Takes the first entries of each recipe in manifest order, so a new recipe joins the sample
    // by itself.
    std::vector<std::string> names;
    std::map<std::string, int> perRecipe;
    for (const auto& e : manifest()) {
        const int limit = e.recipe == "music" ? 1 : 2;
        // The count is compared before it is raised: with a limit of 2 the first two entries see 0
        // and 1 and are taken, the third sees 2 and is not.
        if (perRecipe[e.recipe]++ < limit) names.push_back(e.name);
    }
    return names;
}

// The option is repeated before each name, so "a" and "b" become --only a --only b.
std::vector<std::string> onlyArgs(const std::vector<std::string>& names) {
    std::vector<std::string> args;
    for (const auto& n : names) {
        args.push_back("--only");
        args.push_back(n);
    }
    return args;
}

}  // namespace

TEST(Generator, TwoRunsWriteIdenticalBytes) {
    // The whole set, twice, with the work spread differently over the threads: a recipe that
    // depends on what ran before it on its thread, or on timing, shows up as a difference.
    Scratch a, b;
    const RunResult first = generate(manifestDir(), a.path(), {"--threads", "2"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const RunResult second = generate(manifestDir(), b.path(), {"--threads", "3"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto filesA = generatedFiles(a.path());
    // The lists must be equal before the contents are compared; only then does looping over the
    // first folder cover the second as well.
    ASSERT_EQ(filesA, generatedFiles(b.path()));
    // Each entry gives at least one file, and some recipes write extra ones, so there may be more
    // files than entries.
    ASSERT_GE(filesA.size(), manifest().size());
    for (const auto& f : filesA) {
        EXPECT_EQ(readFile(a.path() / f), readFile(b.path() / f)) << f << " differs between runs";
    }
}

TEST(Generator, OnlyMakesTheNamedAssets) {
    Scratch out;
    const auto names = sampleNames();
    // Keeps the sample from shrinking to a few recipes without notice.
    ASSERT_GE(names.size(), 10u);
    const RunResult r = generate(manifestDir(), out.path(), onlyArgs(names));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Starts with the names asked for; the loop then adds the extra files those assets bring with
    // them.
    std::set<std::string> expected(names.begin(), names.end());
    for (const auto& e : manifest()) {
        // A bitmap font also writes its page image, under the name given in its parameters.
        if (e.recipe == "bitmap_font" && expected.count(e.name)) expected.insert(e.params.at("page").get<std::string>());
        if (e.recipe == "font_face" && expected.count(e.name)) {
            for (const auto& f : generatedFiles(out.path())) {
                // Cutting four characters removes an extension like ".ttf", so "Carter One.ttf"
                // leaves "Carter One". Generated files starting with that stem are accepted as
                // belonging to the face.
                if (f.rfind(e.name.substr(0, e.name.size() - 4), 0) == 0) expected.insert(f);
            }
        }
    }
    const auto files = generatedFiles(out.path());
    // Sets are compared for equality, so a file too many fails just as a missing one does.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), expected);
    const RunResult unknown = generate(manifestDir(), out.path(), {"--only", "no-such-asset.png"});
    // Exit code 2 means the request or manifest was refused; 1, in the tests below, means that a
    // recipe failed.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("no asset named \"no-such-asset.png\""), std::string::npos) << unknown.output;
}

TEST(Generator, UnchangedAssetsAreKeptAndRemovedOnesDeleted) {
    Scratch out, manifests;
    nlohmann::json assets = nlohmann::json::array({
        {{"name", "one.plist"}, {"recipe", "particle"},
         {"params", {{"preset", "sparkles"}, {"texture", "t.png"}}}},
        {{"name", "two.plist"}, {"recipe", "particle"},
         {"params", {{"preset", "oxygen"}, {"texture", "t.png"}}}},
        {{"name", "t.png"}, {"recipe", "particle_texture"}, {"size", {16, 16}},
         {"params", {{"shape", "soft"}}}},
    });
    writeManifest(manifests.path(), "sample", assets);
    RunResult r = generate(manifests.path(), out.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("3 made, 0 unchanged"), std::string::npos) << r.output;
    // Kept to show after the next run that an unchanged file was not even rewritten with the same
    // bytes.
    const auto before = fs::last_write_time(out.path() / "one.plist");

    r = generate(manifests.path(), out.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("0 made, 3 unchanged"), std::string::npos) << r.output;
    EXPECT_EQ(fs::last_write_time(out.path() / "one.plist"), before);

    // A changed parameter remakes that asset only; a deleted output is made again.
    assets[1]["params"]["set"] = {{"speed", 75.0}};
    writeManifest(manifests.path(), "sample", assets);
    // Only the output is deleted; its manifest entry stays the same, so the generator has to
    // notice the absent file itself.
    fs::remove(out.path() / "t.png");
    r = generate(manifests.path(), out.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The two made are two.plist, whose parameters changed, and t.png, which was deleted.
    // one.plist names t.png as its texture but is not remade for that.
    EXPECT_NE(r.output.find("2 made, 1 unchanged"), std::string::npos) << r.output;
    // Shows that the new speed reached the file; 75.0 is written without a decimal part.
    EXPECT_NE(readFile(out.path() / "two.plist").find("<real>75</real>"), std::string::npos);

    // An asset that leaves the manifest leaves the folder.
    assets.erase(0);
    // With index 0 erased, two.plist and t.png remain in the manifest, so one.plist is the single
    // file to be removed.
    writeManifest(manifests.path(), "sample", assets);
    r = generate(manifests.path(), out.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("1 removed"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(out.path() / "one.plist"));
    EXPECT_TRUE(fs::exists(out.path() / "two.plist"));
}

TEST(Generator, ABrokenManifestIsRefusedWithItsProblemsNamed) {
    // Each case has a label, a list of assets with one fault, and a piece of the message that must
    // name it.
    const std::vector<Refusal> cases = {
        {"duplicate", nlohmann::json::array({
             {{"name", "a.plist"}, {"recipe", "particle"}, {"params", {{"preset", "oxygen"}, {"texture", "t.png"}}}},
             {{"name", "a.plist"}, {"recipe", "particle"}, {"params", {{"preset", "spray"}, {"texture", "t.png"}}}}}),
         "duplicate asset name \"a.plist\""},
        {"unknown recipe", nlohmann::json::array({{{"name", "b.png"}, {"recipe", "no-such-recipe"}}}),
         "unknown recipe \"no-such-recipe\""},
        {"missing size", nlohmann::json::array({{{"name", "c.png"}, {"recipe", "particle_texture"}}}),
         "\"c.png\" needs a positive \"size\""},
        {"path in name", nlohmann::json::array({{{"name", "../d.plist"}, {"recipe", "text_note"}}}),
         "is not a plain file name"},
        {"no name", nlohmann::json::array({{{"recipe", "text_note"}}}), "missing \"name\""},
        {"circle", nlohmann::json::array({
             {{"name", "e.txt"}, {"recipe", "text_note"}, {"params", {{"after", {"f.txt"}}}}},
             {{"name", "f.txt"}, {"recipe", "text_note"}, {"params", {{"after", {"e.txt"}}}}}}),
         "circle of \"after\" entries"},
        {"unknown after", nlohmann::json::array({
             {{"name", "g.txt"}, {"recipe", "text_note"}, {"params", {{"after", {"nothing.png"}}}}}}),
         "runs after an unknown asset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New folders for each case, so the check for an empty output can't be upset by an earlier
        // one.
        Scratch out, manifests;
        writeManifest(manifests.path(), "broken", c.input);
        const RunResult r = generate(manifests.path(), out.path());
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // The refusal must come before any recipe writes: in the duplicate case, for instance, not
        // even the first a.plist may appear.
        EXPECT_TRUE(generatedFiles(out.path()).empty());
    }
}

TEST(Generator, AFailingRecipeFailsTheRunAndNamesTheAsset) {
    Scratch out, manifests;
    writeManifest(manifests.path(), "sample", nlohmann::json::array({
        {{"name", "ok.txt"}, {"recipe", "text_note"}, {"params", {{"lines", {"fine"}}}}},
        {{"name", "bad.plist"}, {"recipe", "particle"}, {"params", {{"preset", "no-such-design"}, {"texture", "t.png"}}}},
    }));
    const RunResult r = generate(manifests.path(), out.path());
    // The manifest itself is well formed here; the unknown preset comes to light only when the
    // recipe runs, hence 1 and not 2.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("FAILED bad.plist"), std::string::npos) << r.output;
    // One failure doesn't stop the others, and the failed asset leaves no file under its name.
    EXPECT_TRUE(fs::exists(out.path() / "ok.txt"));
    EXPECT_FALSE(fs::exists(out.path() / "bad.plist"));
    // The failed asset is tried again next time, the good one is kept.
    // (An extra output that would overwrite another asset fails its recipe in the same way.)
    const RunResult again = generate(manifests.path(), out.path());
    EXPECT_EQ(again.exitCode, 1);
    // The unchanged one is ok.txt. bad.plist fails again and is not counted as made.
    EXPECT_NE(again.output.find("0 made, 1 unchanged"), std::string::npos) << again.output;
}

TEST(Generator, ARecipeMayNotOverwriteAnotherAsset) {
    Scratch out, manifests;
    // page.png is an asset in its own right and also the page that digits.fnt would write, so the
    // two claim the same file.
    writeManifest(manifests.path(), "sample", nlohmann::json::array({
        {{"name", "page.png"}, {"recipe", "particle_texture"}, {"size", {8, 8}}, {"params", {{"shape", "soft"}}}},
        {{"name", "digits.fnt"}, {"recipe", "bitmap_font"},
         {"params", {{"face", "Cars"}, {"size", 16}, {"page", "page.png"}, {"outline", 1}}}},
    }));
    const RunResult r = generate(manifests.path(), out.path());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("is another asset of the manifest"), std::string::npos) << r.output;
    // The font must not be left behind without a page of its own.
    EXPECT_FALSE(fs::exists(out.path() / "digits.fnt"));

    // Nor may two assets share an extra output.
    Scratch out2, manifests2;
    // Here shared.png is no manifest entry at all; the clash is between two fonts that would both
    // write it.
    writeManifest(manifests2.path(), "sample", nlohmann::json::array({
        {{"name", "a.fnt"}, {"recipe", "bitmap_font"},
         {"params", {{"face", "Cars"}, {"size", 16}, {"page", "shared.png"}, {"outline", 1}}}},
        {{"name", "b.fnt"}, {"recipe", "bitmap_font"},
         {"params", {{"face", "Cars"}, {"size", 20}, {"page", "shared.png"}, {"outline", 1}}}},
    }));
    const RunResult r2 = generate(manifests2.path(), out2.path());
    EXPECT_EQ(r2.exitCode, 1) << r2.output;
    // Only the shared file is checked in the message, so the test doesn't depend on which of the
    // two fonts is the one to fail.
    EXPECT_NE(r2.output.find("\"shared.png\" is also written by"), std::string::npos) << r2.output;
}

TEST(Generator, AWoffFontDecodesToTheSameGlyphTables) {
    // The display faces are shipped as TrueType decoded from the packages' WOFF files: the
    // result is a valid sfnt with the tables of the source.
    requireGenerated();
    const std::string ttf = readFile(assetsDir() / "Carter One.ttf");
    // Makes sure the header and table directory read below lie within the file.
    ASSERT_GT(ttf.size(), 1000u);
    // An sfnt header stores the table count big-endian in bytes 4 and 5: 00 0C gives 12.
    const unsigned numTables = (static_cast<unsigned char>(ttf[4]) << 8) | static_cast<unsigned char>(ttf[5]);
    const std::string woff = readFile(fs::path(PAVOLUNE_NPM_DIR) /
                                      "node_modules/@fontsource/carter-one/files/carter-one-latin-400-normal.woff");
    ASSERT_EQ(woff.substr(0, 4), "wOFF");
    // The WOFF header holds the same count in bytes 12 and 13, after its signature, flavor and
    // length.
    const unsigned woffTables = (static_cast<unsigned char>(woff[12]) << 8) | static_cast<unsigned char>(woff[13]);
    EXPECT_EQ(numTables, woffTables);
    std::set<std::string> tags;
    // The directory follows the 12-byte header in records of 16 bytes, each opening with its
    // four-letter tag, so the tag of table 2 is at 12 + 32 = 44.
    for (unsigned i = 0; i < numTables; ++i) tags.insert(ttf.substr(12 + 16 * i, 4));
    // An equal count alone could hide a wrong table, so the ones a TrueType font needs for
    // mapping, measuring and drawing glyphs are looked up by tag.
    for (const char* t : {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name"}) {
        EXPECT_TRUE(tags.count(t)) << t;
    }
}

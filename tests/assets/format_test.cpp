// The generated particle files, bitmap fonts, string table and TTF faces load through the
// engine the way the game uses them.

#include "AssetsSupport.h"

#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PlistReader.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/text/BMFontConfig.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontTable.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

#include <algorithm>
#include <set>

namespace {

using namespace assetstest;

class GeneratedFormats : public ::testing::Test {
protected:
    void SetUp() override {
        requireGenerated();
        // The root comes before the reload, so that the font table is read again against the
        // generated assets.
        engine::FileUtils::instance().setAssetsRoot(assetsDir().string());
        engine::FontTable::instance().reload();
    }
    void TearDown() override {
        // Pending autoreleased objects are let go before the texture and font caches they may use
        // are emptied.
        engine::AutoreleasePool::instance().drain();
        engine::TextureCache::instance().removeAllTextures();
        engine::BMFontConfig::purgeCache();
        engine::FontFace::purgeAll();
    }
};

// The order matters: position i names the language of text i in each array of the string table, so
// index 10 is English. Loops here run to 11 and index this list directly.
const std::vector<std::string> kLanguages = {"Chinese", "French", "German", "Spanish",
                                             "Russian", "Korean", "Japanese", "Dutch",
                                             "Arabic", "Hindi", "English"};
const std::vector<std::string> kKeys = {"Score", "High Score", "your score", "Restart",
                                        "Quit", "seconds", "Choose Your Stickers"};

}  // namespace

TEST_F(GeneratedFormats, EveryParticleFileMakesASystemThatEmits) {
    // Counts the particle entries, so that a manifest without them can't pass by skipping the
    // whole loop.
    std::size_t checked = 0;
    for (const auto& e : manifest()) {
        if (e.recipe != "particle") continue;
        SCOPED_TRACE(e.name);
        auto* ps = engine::ParticleSystem::create(e.name);
        ASSERT_NE(ps, nullptr);
        ASSERT_NE(ps->getTexture(), nullptr);
        EXPECT_GT(ps->getTotalParticles(), 0u);
        EXPECT_GT(ps->getLife(), 0.0f);
        EXPECT_GT(ps->getStartSize(), 0.0f);
        ps->resetSystem();
        // The peak is kept rather than the last count, since a short burst may already be over
        // when the second ends.
        unsigned most = 0;
        for (int i = 0; i < 60; ++i) {
            // Sixty steps of a sixtieth make one simulated second, whatever the real time taken.
            ps->update(1.0f / 60.0f);
            most = std::max(most, ps->getParticleCount());
        }
        EXPECT_GT(most, 0u) << "nothing emitted in the first second";
        // A burst ends by itself; a stream (the game stops it) runs on.
        if (ps->getDuration() > 0) {
            // 240 more steps bring the total to five simulated seconds, by which time a burst must
            // have stopped emitting and its last particle must have died.
            for (int i = 0; i < 60 * 4; ++i) ps->update(1.0f / 60.0f);
            EXPECT_EQ(ps->getParticleCount(), 0u) << "the burst does not end";
        }
        ++checked;
    }
    // The number is exact: adding or removing a particle asset means changing it here too.
    EXPECT_EQ(checked, 12u);
}

TEST_F(GeneratedFormats, AnEmbeddedTextureIsGzippedPng) {
    bool found = false;
    for (const auto& e : manifest()) {
        // An entry without "embed" counts as false and is skipped.
        if (e.recipe != "particle" || !e.params.value("embed", false)) continue;
        auto plist = engine::PlistReader::readFile(e.name);
        ASSERT_TRUE(plist.has_value()) << e.name;
        // The designers write it as base64 text.
        const std::string text = (*plist)["textureImageData"].asString();
        const auto data = engine::decodeBase64(text.data(), text.size());
        ASSERT_TRUE(data.has_value());
        // Ensures that the two bytes read next exist and that there is more than a bare gzip
        // header and trailer, which take 18 bytes together.
        ASSERT_GT(data->size(), 20u);
        // 1f 8b are the two bytes that open a gzip stream.
        EXPECT_EQ((*data)[0], 0x1f);
        EXPECT_EQ((*data)[1], 0x8b);
        // And the engine draws with it when the texture file is not there.
        const Scratch dir;
        std::string plistText = readFile(assetsDir() / e.name);
        const std::string file = e.params.at("texture");
        // The angle brackets tie the search to a whole element value, and the + 2 replaces them
        // along with the name: "a.png" is 5 characters, so 7 are replaced. If the name isn't
        // there, find returns npos and replace throws.
        plistText.replace(plistText.find(">" + file + "<"), file.size() + 2, ">absent-texture.png<");
        writeFile(dir.path() / e.name, plistText);
        // The changed copy is opened by its full path, outside the assets root.
        auto* ps = engine::ParticleSystem::create((dir.path() / e.name).string());
        ASSERT_NE(ps, nullptr);
        ASSERT_NE(ps->getTexture(), nullptr);
        // The named texture file is absent, so a width of 64 has to come from the embedded image.
        EXPECT_EQ(ps->getTexture()->getContentSize().width, 64.0f);
        found = true;
    }
    // Fails when no particle entry embeds its texture and the loop has therefore tested nothing.
    EXPECT_TRUE(found);
}

TEST_F(GeneratedFormats, BitmapFontsHoldTheCharactersTheGameShows) {
    for (const std::string font : {"MyFont.fnt", "font.fnt"}) {
        SCOPED_TRACE(font);
        auto config = engine::BMFontConfig::load(font);
        ASSERT_NE(config, nullptr);
        ASSERT_EQ(config->pages.size(), 1u);
        EXPECT_TRUE(fs::exists(assetsDir() / config->pages[0]));
        for (char c : std::string("0123456789+-:x ABCabc!?")) {
            // The cast keeps the code non-negative on platforms where char is signed.
            const auto* ch = config->find(static_cast<unsigned char>(c));
            ASSERT_NE(ch, nullptr) << "no glyph for '" << c << "'";
            EXPECT_GT(ch->xadvance, 0);
            // The glyph's rectangle must lie inside the page, or drawing would sample beyond the
            // texture.
            EXPECT_LE(ch->x + ch->width, config->scaleW);
            EXPECT_LE(ch->y + ch->height, config->scaleH);
            EXPECT_GE(ch->yoffset, 0);
            // Offset and height together must stay within the line, so glyphs don't run into the
            // line below: an offset of 4 and a height of 20 need a line height of at least 24.
            EXPECT_LE(ch->yoffset + ch->height, config->lineHeight);
        }
        auto* label = engine::LabelBMFont::create("5000", font);
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->getContentSize().width, 0.0f);
    }
}

TEST_F(GeneratedFormats, TheStringTableHasElevenTextsForEachKey) {
    auto table = engine::PlistReader::readFile("MultiLanguage.plist");
    ASSERT_TRUE(table.has_value());
    ASSERT_TRUE(table->isDict());
    for (const auto& key : kKeys) {
        SCOPED_TRACE(key);
        const auto* texts = table->find(key);
        ASSERT_NE(texts, nullptr);
        ASSERT_TRUE(texts->isArray());
        // Asserted, not expected, because the loop below indexes eleven entries.
        ASSERT_EQ(texts->size(), 11u);
        // Languages may share a word, so the texts needn't all differ; the set counts how many
        // distinct ones there are.
        std::set<std::string> distinct;
        for (std::size_t i = 0; i < 11; ++i) {
            EXPECT_FALSE((*texts)[i].asString().empty()) << kLanguages[i];
            distinct.insert((*texts)[i].asString());
        }
        // Real translations, not one text copied eleven times.
        EXPECT_GE(distinct.size(), 6u);
        EXPECT_FALSE((*texts)[10].asString().empty());
    }
}

TEST_F(GeneratedFormats, EveryFaceDrawsEveryLanguage) {
    auto table = engine::PlistReader::readFile("MultiLanguage.plist");
    ASSERT_TRUE(table.has_value());
    for (const char* face : {"Arial Black", "CHEESEBU", "Carter One", "Cars", "Brady Bunch Remastered"}) {
        const auto chain = engine::FontTable::instance().chainFor(face);
        ASSERT_GE(chain.size(), 5u) << face;
        // The chain holds paths, so each font is loaded here to show that the file opens as a
        // font.
        for (const auto& path : chain) EXPECT_NE(engine::FontFace::get(path), nullptr) << path;
        for (std::size_t lang = 0; lang < 11; ++lang) {
            const std::string text = (*table)["Choose Your Stickers"][lang].asString();
            // Every character is in some font of the chain.
            std::vector<char32_t> missing;
            // Decodes UTF-8 by hand and expects it to be well formed; i moves on by the length of
            // each character, not by one.
            for (std::size_t i = 0; i < text.size();) {
                const unsigned char c = static_cast<unsigned char>(text[i]);
                // The high bits of the lead byte give the length. For C3 A9, C3 >> 5 is 6, so n is
                // 2; the lead leaves 3, and (3 << 6) | 0x29 gives 233, which is U+00E9.
                const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
                char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
                for (int k = 1; k < n; ++k) cp = (cp << 6) | (text[i + k] & 0x3f);
                i += static_cast<std::size_t>(n);
                bool has = cp == ' ';
                for (const auto& path : chain) {
                    auto* f = engine::FontFace::get(path);
                    if (f && f->hasGlyph(cp)) has = true;
                }
                // Gathered rather than reported one by one, so a face that lacks a script fails
                // once per language.
                if (!has) missing.push_back(cp);
            }
            EXPECT_TRUE(missing.empty()) << face << " lacks characters of " << kLanguages[lang];
            auto* label = engine::LabelTTF::create(text, face, 30);
            ASSERT_NE(label, nullptr) << face << " " << kLanguages[lang];
            // Having the glyphs is not enough; the label must also come out with a real width at
            // size 30.
            EXPECT_GT(label->getContentSize().width, 10.0f) << face << " " << kLanguages[lang];
        }
    }
}

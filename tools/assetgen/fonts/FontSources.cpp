/*
 * Maps face names to font files and turns those files into bytes FreeType can open. Two fixed
 * tables name the display faces with their npm sources and the system fallback fonts. Sources are
 * read through loadFontSource, which unpacks WOFF files into plain sfnt data with decodeWoff.
 * resolveFontFace joins these steps for callers that need a path: it looks in the display table,
 * then among the system Noto files, then settles on a default, and remembers the answer behind a
 * mutex.
 */
#include "fonts/FontSources.h"

#include "Cache.h"
#include "Context.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

#include <zlib.h>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

const std::string kNoto = "/usr/share/fonts/truetype/noto/";
const std::string kNotoCjk = "/usr/share/fonts/opentype/noto/";

// Font files are big-endian. Each char passes through uint8_t first, since a signed char of 0x80
// or more would otherwise spread its sign over the higher bytes. Reading past the end throws.
std::uint32_t be32(const std::string& s, std::size_t at) {
    if (at + 4 > s.size()) throw std::runtime_error("truncated font");
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}
std::uint16_t be16(const std::string& s, std::size_t at) {
    if (at + 2 > s.size()) throw std::runtime_error("truncated font");
    return std::uint16_t((std::uint8_t(s[at]) << 8) | std::uint8_t(s[at + 1]));
}
// Writes the high byte first, the reverse of be32: 0x00010000 becomes 00 01 00 00.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, std::uint16_t v) {
    s.push_back(char(v >> 8));
    s.push_back(char(v & 0xff));
}

}  // namespace

// Built once on first use and never changed, so references into it stay valid. The helper pushes
// sources and outputs in pairs, because callers match them by index; the plain Latin file comes
// first, and resolveFontFace uses only that one.
const std::vector<FaceSource>& displayFaces() {
    static const std::vector<FaceSource> faces = [] {
        auto npm = [](std::string face, std::string family, std::string id, bool ext) {
            FaceSource f;
            f.face = face;
            f.family = family;
            f.package = "@fontsource/" + id;
            f.sources.push_back(f.package + "/files/" + id + "-latin-400-normal.woff");
            f.outputs.push_back(face + ".ttf");
            if (ext) {
                f.sources.push_back(f.package + "/files/" + id + "-latin-ext-400-normal.woff");
                f.outputs.push_back(face + " Latin Ext.ttf");
            }
            f.licence = f.package + "/LICENSE";
            return f;
        };
        return std::vector<FaceSource>{
            npm("Arial Black", "Archivo Black", "archivo-black", true),
            npm("CHEESEBU", "Luckiest Guy", "luckiest-guy", true),
            npm("Carter One", "Carter One", "carter-one", false),
            npm("Cars", "Lilita One", "lilita-one", true),
            npm("Brady Bunch Remastered", "Chewy", "chewy", false),
        };
    }();
    return faces;
}

const std::vector<std::pair<std::string, std::string>>& fallbackFonts() {
    static const std::vector<std::pair<std::string, std::string>> fonts = {
        {"NotoSans-Regular.ttf", kNoto + "NotoSans-Regular.ttf"},
        {"NotoSansArabic-Regular.ttf", kNoto + "NotoSansArabic-Regular.ttf"},
        {"NotoSansDevanagari-Regular.ttf", kNoto + "NotoSansDevanagari-Regular.ttf"},
        {"NotoSansCJK-Regular.otf", kNotoCjk + "NotoSansCJK-Regular.ttc"},  // its first face
    };
    return fonts;
}

// A WOFF holds the tables of an sfnt font, each possibly zlib-compressed, behind a 44-byte header
// and 20-byte directory entries. This unpacks every table, then writes a new sfnt header,
// directory and table data.
std::string decodeWoff(const std::string& woff) {
    if (woff.size() < 44 || woff.compare(0, 4, "wOFF") != 0) {
        throw std::runtime_error("not a WOFF font");
    }
    const std::uint32_t flavor = be32(woff, 4);
    const std::uint16_t numTables = be16(woff, 12);
    struct Table {
        std::uint32_t tag, checksum;
        std::string data;
    };
    std::vector<Table> tables;
    for (std::uint16_t i = 0; i < numTables; ++i) {
        const std::size_t at = 44 + std::size_t(i) * 20;
        Table t;
        t.tag = be32(woff, at);
        const std::uint32_t offset = be32(woff, at + 4);
        const std::uint32_t compLength = be32(woff, at + 8);
        const std::uint32_t origLength = be32(woff, at + 12);
        t.checksum = be32(woff, at + 16);
        // The sum is taken in size_t so that it does not wrap at 32 bits. The 64 MiB cap keeps a
        // damaged length from causing a huge allocation.
        if (std::size_t(offset) + compLength > woff.size() || compLength > origLength ||
            origLength > (64u << 20)) {
            throw std::runtime_error("damaged WOFF table");
        }
        // Equal lengths mean that the table is stored without compression.
        if (compLength == origLength) {
            t.data = woff.substr(offset, compLength);
        } else {
            t.data.resize(origLength);
            // Holds the buffer's capacity going in and the bytes written coming out; a table that
            // unpacks to fewer bytes than declared is refused too.
            uLongf len = origLength;
            if (uncompress(reinterpret_cast<Bytef*>(t.data.data()), &len,
                           reinterpret_cast<const Bytef*>(woff.data() + offset),
                           compLength) != Z_OK ||
                len != origLength) {
                throw std::runtime_error("damaged WOFF table data");
            }
        }
        tables.push_back(std::move(t));
    }
    // The sfnt directory is ordered by tag; tags read as big-endian numbers sort the same way as
    // their four letters.
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    // Finds the largest power of two within the table count for the header's search fields. Ten
    // tables give pow2 = 8 and log2 = 3, so the fields are 128, 3 and 160 - 128 = 32.
    std::uint16_t pow2 = 1, log2 = 0;
    while (pow2 * 2 <= numTables) {
        pow2 *= 2;
        ++log2;
    }
    std::string out;
    put32(out, flavor);
    put16(out, numTables);
    put16(out, std::uint16_t(pow2 * 16));
    put16(out, log2);
    put16(out, std::uint16_t(numTables * 16 - pow2 * 16));
    // Table data starts after the 12-byte header and 16 bytes per directory entry: 172 for ten
    // tables.
    std::uint32_t offset = 12 + 16u * numTables;
    for (const auto& t : tables) {
        put32(out, t.tag);
        put32(out, t.checksum);
        put32(out, offset);
        put32(out, std::uint32_t(t.data.size()));
        // The directory stores the true length, but the next offset is rounded up to a multiple of
        // 4 (54 counts as 56). This must match the zero padding written after each table below.
        offset += (std::uint32_t(t.data.size()) + 3) & ~3u;
    }
    for (const auto& t : tables) {
        out += t.data;
        while (out.size() % 4) out.push_back('\0');
    }
    return out;
}

// A leading slash marks an absolute system path; anything else is looked up among the npm
// packages.
std::string loadFontSource(Context& ctx, const std::string& source) {
    const bool system = !source.empty() && source.front() == '/';
    const std::string path = system ? source : ctx.npmPath(source);
    std::string bytes = readFile(path);
    if (fs::path(path).extension() == ".woff") return decodeWoff(bytes);
    return bytes;
}

// The lock is held through decoding and writing, so two jobs asking for the same face do not both
// write its file. The npm folder is part of the key because the answer depends on it.
std::string resolveFontFace(Context& ctx, const std::string& face) {
    static std::mutex mutex;
    static std::map<std::string, std::string> resolved;
    std::lock_guard<std::mutex> lock(mutex);
    const std::string memo = ctx.npmDir() + "|" + face;
    auto it = resolved.find(memo);
    if (it != resolved.end()) return it->second;

    std::string path;
    for (const auto& f : displayFaces()) {
        if (f.face == face || f.family == face) {
            const std::string dir = ctx.workDir() + "/fonts";
            fs::create_directories(dir);
            path = dir + "/" + f.outputs.front();
            const std::string bytes = loadFontSource(ctx, f.sources.front());
            bool same = false;
            if (fs::exists(path)) {
                try {
                    // A file that already has these bytes is left alone; one that cannot be read
                    // counts as different and is written again.
                    same = readFile(path) == bytes;
                } catch (const std::exception&) {
                }
            }
            if (!same) writeFileAtomic(path, bytes);
            break;
        }
    }
    if (path.empty()) {
        // System Noto faces by family name ("Noto Sans", "Noto Sans Bold") or file stem.
        std::string stem = face;
        // "Noto Sans" becomes "NotoSans" and matches NotoSans-Regular.ttf. "Noto Sans Bold"
        // becomes "NotoSansBold", which needs the extra candidate below to reach
        // NotoSans-Bold.ttf.
        stem.erase(std::remove(stem.begin(), stem.end(), ' '), stem.end());
        std::vector<std::string> candidates = {kNoto + stem + ".ttf", kNoto + stem + "-Regular.ttf",
                                               kNotoCjk + stem + ".ttc"};
        if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, "Bold") == 0) {
            candidates.push_back(kNoto + stem.substr(0, stem.size() - 4) + "-Bold.ttf");
        }
        for (const auto& c : candidates) {
            if (fs::exists(c)) {
                path = c;
                break;
            }
        }
    }
    // An unknown name gets this default instead of an error, and the default is remembered like
    // any other answer.
    if (path.empty()) path = kNoto + "NotoSans-Bold.ttf";
    resolved[memo] = path;
    return path;
}

}  // namespace assetgen

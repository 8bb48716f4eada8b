/*
 * Reads the text form of a bitmap font description and caches the parsed result by full path. load
 * fetches the file and hands it to parse, which goes line by line: parseLine splits a line into a
 * tag and values, toInt checks the numbers, and the tag decides which part of the config is
 * filled. Checks that need the whole file, such as declared counts and page references, come after
 * the last line. The first error ends parsing, so a partly filled config is never returned.
 */
#include "engine/text/BMFontConfig.h"

#include <cerrno>
#include <cstdlib>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

constexpr long kMaxCoordinate = 16384;
// These limits bound the memory a damaged or huge file can take.
constexpr size_t kMaxChars = 70000;
constexpr size_t kMaxKernings = 200000;

// One line: a tag followed by key=value pairs; values may be quoted.
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
};

// Splits "char id=65 x=10" into the tag "char" and the pairs id and x. Carriage returns count as
// spaces, so CRLF files work. An empty line gives an empty tag, and the only failure is a quote
// left open.
bool parseLine(const char* p, const char* end, Line& line) {
    auto skipSpace = [&] {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
    };
    skipSpace();
    const char* tagStart = p;
    while (p < end && *p != ' ' && *p != '\t' && *p != '\r') ++p;
    line.tag.assign(tagStart, p);
    while (true) {
        skipSpace();
        if (p >= end) return true;
        const char* keyStart = p;
        while (p < end && *p != '=' && *p != ' ' && *p != '\t' && *p != '\r') ++p;
        std::string key(keyStart, p);
        // The key, the equals sign and the value must touch: in "x = 5" the x is dropped as a bare
        // word.
        if (p >= end || *p != '=') {
            if (key.empty()) return true;
            continue;  // a bare word: ignored
        }
        ++p;
        std::string value;
        // Quotes let a value hold spaces, as in face="Open Sans". There are no escapes; the next
        // quote ends the value.
        if (p < end && *p == '"') {
            ++p;
            const char* valueStart = p;
            while (p < end && *p != '"') ++p;
            if (p >= end) return false;  // unterminated quote
            value.assign(valueStart, p);
            ++p;
        } else {
            const char* valueStart = p;
            while (p < end && *p != ' ' && *p != '\t' && *p != '\r') ++p;
            value.assign(valueStart, p);
        }
        line.values[key] = value;
    }
}

// Reads a decimal number into out, which keeps the caller's preset when the key is absent. An
// absent key is an error only if required, but a present value must be valid either way.
bool toInt(const Line& line, const char* key, long& out, bool required = true) {
    auto it = line.values.find(key);
    if (it == line.values.end()) return !required;
    const std::string& s = it->second;
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole value must be a number, so "12px" fails at the 'p'. The range of 16384 * 64 =
    // 1048576 either way makes the later casts to int lossless.
    if (*end != '\0' || errno == ERANGE || v < -kMaxCoordinate * 64 || v > kMaxCoordinate * 64) return false;
    out = v;
    return true;
}

// No lock guards this map, so load and purgeCache must not run at the same time on different
// threads.
std::map<std::string, std::shared_ptr<const BMFontConfig>>& cache() {
    static std::map<std::string, std::shared_ptr<const BMFontConfig>> map;
    return map;
}

}  // namespace

std::optional<BMFontConfig> BMFontConfig::parse(const char* text, size_t size, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<BMFontConfig> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (size > kMaxBytes) return fail("file too large");
    BMFontConfig config;
    bool haveCommon = false;
    // -1 means the file declared no count, which turns off the matching check at the end.
    long declaredChars = -1, declaredKernings = -1;
    size_t kerningLines = 0;
    long pageCount = 0;
    const char* p = text;
    const char* end = text + size;
    int lineNumber = 0;
    while (p < end) {
        const char* eol = p;
        while (eol < end && *eol != '\n') ++eol;
        ++lineNumber;
        Line line;
        if (!parseLine(p, eol, line)) return fail("line " + std::to_string(lineNumber) + ": unterminated quote");
        // Steps past the newline, or stops at the end when the last line has none.
        p = eol < end ? eol + 1 : end;
        const std::string& tag = line.tag;
        auto bad = [&](const char* what) {
            return fail("line " + std::to_string(lineNumber) + ": bad " + what);
        };
        if (tag.empty()) continue;
        if (tag == "info") {
            // A missing face reads as an empty string, since operator[] adds the key.
            config.face = line.values["face"];
            long s = 0;
            if (!toInt(line, "size", s, false)) return bad("info size");
            config.size = int(s);
        } else if (tag == "common") {
            long lh = 0, base = 0, sw = 0, sh = 0, pages = 1;
            if (!toInt(line, "lineHeight", lh) || !toInt(line, "base", base, false) ||
                !toInt(line, "scaleW", sw, false) || !toInt(line, "scaleH", sh, false) ||
                !toInt(line, "pages", pages, false))
                return bad("common line");
            if (lh <= 0 || lh > kMaxCoordinate || pages < 0 || pages > kMaxPages) return bad("common values");
            config.lineHeight = int(lh);
            config.base = int(base);
            config.scaleW = int(sw);
            config.scaleH = int(sh);
            pageCount = pages;
            haveCommon = true;
        } else if (tag == "page") {
            long id = 0;
            if (!toInt(line, "id", id) || id < 0 || id >= kMaxPages) return bad("page id");
            auto file = line.values.find("file");
            if (file == line.values.end() || file->second.empty()) return bad("page file");
            // Pages may come in any order. Growing to the id leaves empty names in between, which
            // the check after the loop finds if no line fills them: ids 0 and 2 alone leave page 1
            // empty.
            if (config.pages.size() <= size_t(id)) config.pages.resize(size_t(id) + 1);
            config.pages[size_t(id)] = file->second;
        } else if (tag == "chars") {
            if (!toInt(line, "count", declaredChars) || declaredChars < 0) return bad("chars count");
        } else if (tag == "char") {
            long v[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
            const char* keys[9] = {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page"};
            for (int k = 0; k < 9; ++k)
                if (!toInt(line, keys[k], v[k], k < 8)) return bad("char");
            if (v[0] < 0 || v[0] > 0x10FFFF || v[3] < 0 || v[4] < 0 || v[1] < 0 || v[2] < 0 || v[8] < 0 ||
                v[8] >= kMaxPages)
                return bad("char values");
            // Tested before the insert, so the table never grows past the limit.
            if (config.chars.size() >= kMaxChars) return bad("char count");
            BMFontChar c;
            c.id = uint32_t(v[0]);
            c.x = int(v[1]);
            c.y = int(v[2]);
            c.width = int(v[3]);
            c.height = int(v[4]);
            c.xoffset = int(v[5]);
            c.yoffset = int(v[6]);
            c.xadvance = int(v[7]);
            c.page = int(v[8]);
            // A repeated id replaces the earlier char.
            config.chars[c.id] = c;
        } else if (tag == "kernings") {
            if (!toInt(line, "count", declaredKernings) || declaredKernings < 0) return bad("kernings count");
        } else if (tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            if (!toInt(line, "first", first) || !toInt(line, "second", second) || !toInt(line, "amount", amount) ||
                first < 0 || second < 0 || first > 0x10FFFF || second > 0x10FFFF)
                return bad("kerning");
            // Counts lines rather than map entries, because a repeated pair overwrites its entry
            // and would otherwise look like a missing line.
            if (++kerningLines > kMaxKernings) return bad("kerning count");
            // Packs the ordered pair into one key, first in the high 32 bits: 65 then 86 gives
            // 279172874326, while 86 then 65 is a different key.
            config.kernings[(uint64_t(first) << 32) | uint64_t(second)] = int(amount);
        }
        // Other tags are ignored.
    }
    if (!haveCommon) return fail("no common line");
    if (config.pages.empty() || config.pages[0].empty()) return fail("no page 0");
    // More pages than declared are accepted; fewer mean the file was cut short.
    if (long(config.pages.size()) < pageCount) return fail("fewer pages than declared (truncated)");
    for (const std::string& page : config.pages)
        if (page.empty()) return fail("a page is missing");
    // Done only now because a char line may come before the page line it refers to.
    for (auto& [id, c] : config.chars)
        if (size_t(c.page) >= config.pages.size()) return fail("a char names a missing page");
    if (declaredChars >= 0 && long(config.chars.size()) < declaredChars) return fail("fewer chars than declared (truncated)");
    if (declaredKernings >= 0 && long(kerningLines) < declaredKernings)
        return fail("fewer kernings than declared (truncated)");
    if (config.chars.empty()) return fail("no chars");
    return config;
}

std::shared_ptr<const BMFontConfig> BMFontConfig::load(const std::string& file) {
    std::string path = FileUtils::instance().fullPathForFilename(file);
    auto& map = cache();
    // Different names that resolve to the same full path share one config.
    if (auto it = map.find(path); it != map.end()) return it->second;
    auto data = FileUtils::instance().getFileData(file);
    // Failures are not cached, so the next load of the same name reads the file again.
    if (!data) {
        log("bitmap font %s: file not found", file.c_str());
        trace::missing(file);
        return nullptr;
    }
    std::string error;
    auto config = parse(reinterpret_cast<const char*>(data->data()), data->size(), &error);
    if (!config) {
        log("bitmap font %s: %s", file.c_str(), error.c_str());
        trace::missing(file);
        return nullptr;
    }
    auto shared = std::make_shared<const BMFontConfig>(std::move(*config));
    map[path] = shared;
    return shared;
}

// Configs already handed out stay valid through their shared_ptr; the next load parses the file
// anew.
void BMFontConfig::purgeCache() { cache().clear(); }

}  // namespace engine

/*
 * Turns a font name into an ordered list of existing font files, best match first. A lookup first
 * makes sure the table is current, then takes the files listed for the name, appends the fallbacks
 * and resolves the result to full paths. The table is read lazily and kept until the assets root
 * changes or a reload is asked for. A table set from text takes the place of the assets file until
 * reload() clears that state.
 */
#include "engine/text/FontTable.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"
#include "engine/text/FontFace.h"

namespace engine {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The system's Noto fonts, used when the assets carry no font table.
const char* const kSystemFallbacks[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/system/fonts/NotoSansCJK-Regular.ttc",
    "/system/fonts/Roboto-Regular.ttf",
};

constexpr char kTableFile[] = "fonttable.json";

}  // namespace

FontTable& FontTable::instance() {
    static FontTable table;
    return table;
}

bool FontTable::isFontFileName(const std::string& name) {
    std::string n = lower(name);
    // Drops a face index before testing the extension, so "Sans.TTC#2" is tested as "sans.ttc" and
    // counts as a font file.
    size_t hash = n.rfind('#');
    if (hash != std::string::npos) n = n.substr(0, hash);
    for (const char* ext : {".ttf", ".otf", ".ttc", ".woff", ".woff2"})
        if (endsWith(n, ext)) return true;
    return false;
}

void FontTable::reload() {
    // Clearing fixed_ also ends the use of a table given through setTableJson. The old faces stay
    // in memory until the next lookup replaces them.
    reported_.clear();
    loaded_ = false;
    fixed_ = false;
}

bool FontTable::setTableJson(const std::string& json) {
    reported_.clear();
    // Set before parsing, so a text that fails to parse still leaves the assets file unread and
    // the table empty.
    fixed_ = true;
    loaded_ = true;
    return parse(json, "font table");
}

bool FontTable::parse(const std::string& text, const std::string& nameForLog) {
    faces_.clear();
    fallbacks_.clear();
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log("%s: not a JSON object", nameForLog.c_str());
        return false;
    }
    // Accepts either one file name or an array of them. Array entries that are not strings are
    // skipped, and any other type gives an empty list.
    auto files = [](const nlohmann::json& v) {
        std::vector<std::string> out;
        if (v.is_string()) out.push_back(v.get<std::string>());
        if (v.is_array())
            for (const auto& f : v)
                if (f.is_string()) out.push_back(f.get<std::string>());
        return out;
    };
    if (auto it = j.find("faces"); it != j.end() && it->is_object())
        for (auto& [name, list] : it->items()) faces_.emplace_back(name, files(list));
    if (auto it = j.find("fallbacks"); it != j.end()) fallbacks_ = files(*it);
    return true;
}

void FontTable::ensureLoaded() {
    if (fixed_) return;
    const std::string& root = FileUtils::instance().assetsRoot();
    // A changed assets root makes the loaded table stale, as the new root may hold a different
    // one.
    if (loaded_ && root == loadedRoot_) return;
    // Set before reading, so a missing or broken table is not read and logged again at each
    // lookup.
    loaded_ = true;
    loadedRoot_ = root;
    reported_.clear();
    faces_.clear();
    fallbacks_.clear();
    // Without its table (or with one that cannot be read) the assets' fonts are not found by
    // name: labels fall back to the system's fonts, and the trace says which file is at fault.
    if (auto text = FileUtils::instance().getStringFromFile(kTableFile)) {
        if (!parse(*text, kTableFile)) trace::missing(kTableFile);
    } else {
        log("%s not found", kTableFile);
        trace::missing(kTableFile);
    }
    // Also applies to a table that parsed but lists no fallbacks.
    if (fallbacks_.empty())
        for (const char* path : kSystemFallbacks) fallbacks_.emplace_back(path);
}

std::vector<std::string> FontTable::chainFor(const std::string& fontName) {
    ensureLoaded();
    std::vector<std::string> names;
    if (isFontFileName(fontName)) {
        names.push_back(fontName);
    } else {
        const std::vector<std::string>* found = nullptr;
        // An exact match is preferred; the second pass ignores case. If several names differ in
        // case alone, the last one in the table wins.
        for (auto& [name, list] : faces_)
            if (name == fontName) found = &list;
        if (!found) {
            std::string want = lower(fontName);
            for (auto& [name, list] : faces_)
                if (lower(name) == want) found = &list;
        }
        if (found) names = *found;
    }
    names.insert(names.end(), fallbacks_.begin(), fallbacks_.end());

    std::vector<std::string> chain;
    FileUtils& files = FileUtils::instance();
    for (const std::string& name : names) {
        std::string file;
        long index = 0;
        // The existence check needs the bare file name, so "file.ttc#2" is split and "#2" goes
        // back onto the resolved path.
        const std::string suffix = FontFace::splitFaceIndex(name, file, index) ? name.substr(file.size()) : "";
        if (!files.isFileExist(file)) {
            // A font the table names but the assets lack: said once.
            bool builtIn = std::find(std::begin(kSystemFallbacks), std::end(kSystemFallbacks), file) !=
                           std::end(kSystemFallbacks);
            if (!builtIn && std::find(reported_.begin(), reported_.end(), file) == reported_.end()) {
                reported_.push_back(file);
                log("font file %s not found", file.c_str());
                trace::missing(file);
            }
            continue;
        }
        std::string full = files.fullPathForFilename(file) + suffix;
        // Compared with the suffix included, so two faces of one collection both stay, while a
        // fallback that repeats a face keeps its earlier, higher place.
        if (std::find(chain.begin(), chain.end(), full) == chain.end()) chain.push_back(full);
    }
    return chain;
}

}  // namespace engine

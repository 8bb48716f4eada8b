/*
 * Turns the manifest folder's JSON files into one flat list of asset entries, then cross-checks
 * that list. Loading looks at one entry at a time and drops what it can't read, while validation
 * compares entries with each other and with the registered recipes. Both append messages to an
 * error list and go on, so one run can report many problems. Recipes must be registered before
 * validateManifest runs, and an "after" that points to an entry dropped during loading is reported
 * as unknown.
 */
#include "Manifest.h"

#include "Generator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// The empty test has to come first, because front() on an empty string is undefined. Spaces are
// accepted, so "Let me call 911.mp3" passes, while "a/b.png" is refused for its separator.
bool plainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.front() == '.') return false;  // hidden names are the generator's own
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0' || c == '\n') return false;
    }
    return true;
}

}  // namespace

Manifest loadManifest(const std::string& dir, std::vector<std::string>& errors) {
    Manifest manifest;
    std::vector<fs::path> files;
    std::error_code ec;
    // With `ec`, a folder that can't be opened gives an empty loop and an error code instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        errors.push_back("cannot read the manifest folder " + dir + ": " + ec.message());
        return manifest;
    }
    // Directory order is unspecified; sorting keeps the entries and the messages in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string where = file.filename().string();
        nlohmann::json j;
        try {
            std::ifstream in(file);
            j = nlohmann::json::parse(in);
        } catch (const std::exception& e) {
            errors.push_back(where + ": not valid JSON: " + e.what());
            continue;
        }
        if (!j.is_object() || !j.contains("assets") || !j["assets"].is_array()) {
            errors.push_back(where + ": expected an object with an \"assets\" array");
            continue;
        }
        std::string family = j.value("family", file.stem().string());
        std::size_t index = 0;
        for (const auto& a : j["assets"]) {
            // The index counts rejected entries too, so it is the zero-based place in the array:
            // the third entry is "entry 2" even if the first was dropped.
            const std::string at = where + " entry " + std::to_string(index++);
            if (!a.is_object()) {
                errors.push_back(at + ": not an object");
                continue;
            }
            AssetSpec spec;
            spec.family = family;
            if (!a.contains("name") || !a["name"].is_string()) {
                errors.push_back(at + ": missing \"name\"");
                continue;
            }
            spec.name = a["name"].get<std::string>();
            if (!a.contains("recipe") || !a["recipe"].is_string()) {
                errors.push_back(at + " (" + spec.name + "): missing \"recipe\"");
                continue;
            }
            spec.recipe = a["recipe"].get<std::string>();
            // Size is optional here: without it both numbers stay 0, which validateManifest
            // rejects for recipes that need a size. A float such as 768.0 is refused, while the
            // sign of an integer isn't looked at yet.
            if (a.contains("size")) {
                const auto& s = a["size"];
                if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() ||
                    !s[1].is_number_integer()) {
                    errors.push_back(at + " (" + spec.name + "): \"size\" must be [width, height]");
                    continue;
                }
                spec.width = s[0].get<int>();
                spec.height = s[1].get<int>();
            }
            if (a.contains("plain")) spec.plain = a["plain"].get<bool>();
            if (a.contains("params")) {
                if (!a["params"].is_object()) {
                    errors.push_back(at + " (" + spec.name + "): \"params\" must be an object");
                    continue;
                }
                spec.params = a["params"];
            }
            manifest.assets.push_back(std::move(spec));
        }
    }
    return manifest;
}

void validateManifest(const Manifest& manifest, std::vector<std::string>& errors) {
    std::map<std::string, std::string> seen;  // name -> family
    for (const auto& a : manifest.assets) {
        if (!plainFileName(a.name)) {
            errors.push_back(a.family + ": \"" + a.name + "\" is not a plain file name");
        }
        auto [it, fresh] = seen.emplace(a.name, a.family);
        if (!fresh) {
            errors.push_back("duplicate asset name \"" + a.name + "\" (families " + it->second +
                             " and " + a.family + ")");
        }
        const bool image = findImageRecipe(a.recipe) != nullptr;
        const FileRecipe* file = findFileRecipe(a.recipe);
        if (!image && !file) {
            errors.push_back(a.family + ": \"" + a.name + "\" uses the unknown recipe \"" +
                             a.recipe + "\"");
            // Past this point `file` can be null only when `image` is true, and then the || in the
            // size test stops before dereferencing it.
            continue;
        }
        if ((image || file->needsSize) && (a.width <= 0 || a.height <= 0)) {
            errors.push_back(a.family + ": \"" + a.name + "\" needs a positive \"size\"");
        }
        if (image && (a.width > 8192 || a.height > 8192)) {
            errors.push_back(a.family + ": \"" + a.name + "\" is larger than 8192 px");
        }
    }
    // This needs a second pass, because `seen` must hold the whole manifest first: an entry may
    // wait for one listed after it.
    for (const auto& a : manifest.assets) {
        if (!a.params.contains("after")) continue;
        if (!a.params["after"].is_array()) {
            errors.push_back(a.family + ": \"" + a.name + "\": \"after\" must be an array");
            continue;
        }
        for (const auto& dep : a.params["after"]) {
            if (!dep.is_string() || !seen.count(dep.get<std::string>())) {
                errors.push_back(a.family + ": \"" + a.name + "\" runs after an unknown asset " +
                                 dep.dump());
            } else if (dep.get<std::string>() == a.name) {
                errors.push_back(a.family + ": \"" + a.name + "\" runs after itself");
            }
        }
    }
    // "after" chains must end: no asset may (indirectly) wait for itself.
    std::map<std::string, const AssetSpec*> byName;
    for (const auto& a : manifest.assets) byName.emplace(a.name, &a);
    std::map<std::string, int> state;  // 1 visiting, 2 done
    // Depth-first search along "after". Meeting a name still marked 1 means the path has come back
    // to itself: with a after b, b after c and c after a, all three are 1 when c reaches a again.
    // Unknown names and self-references are skipped, since the pass above has reported them.
    std::function<bool(const AssetSpec&)> cyclic = [&](const AssetSpec& a) {
        int& st = state[a.name];
        if (st == 1) return true;
        if (st == 2) return false;
        st = 1;
        if (a.params.contains("after") && a.params["after"].is_array()) {
            for (const auto& dep : a.params["after"]) {
                if (!dep.is_string()) continue;
                auto it = byName.find(dep.get<std::string>());
                if (it != byName.end() && it->second != &a && cyclic(*it->second)) return true;
            }
        }
        state[a.name] = 2;
        return false;
    };
    for (const auto& a : manifest.assets) {
        if (state[a.name] == 0 && cyclic(a)) {
            errors.push_back(a.family + ": \"" + a.name + "\" is part of a circle of \"after\" entries");
            // After a hit the names on the path keep their mark 1, so a further search could take
            // an entry that merely leads to them for a new circle.
            break;
        }
    }
}

}  // namespace assetgen

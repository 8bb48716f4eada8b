/*
 * Turns entries of an icon set into standalone SVG documents. The set is parsed on first use and
 * kept per npm folder, then a name is followed through its aliases while flips and turns add up,
 * and the result is wrapped around the icon's body. Finished documents are stored beside the set.
 * One mutex covers loading, lookup and building, so worker threads can ask for icons at the same
 * time.
 */
#include "Emoji.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace assetgen {

namespace {

struct IconSet {
    nlohmann::json icons = nlohmann::json::object();
    nlohmann::json aliases = nlohmann::json::object();
    double width = 16;
    double height = 16;
    std::map<std::string, std::string> documents;  // built on demand
};

std::mutex gMutex;
std::map<std::string, IconSet> gSets;  // per npm folder

// The caller must hold gMutex. A missing file is remembered as an empty set, so it is not looked
// for again in this process; malformed JSON throws and stores nothing.
IconSet& loadSet(const std::string& npmDir) {
    auto it = gSets.find(npmDir);
    if (it != gSets.end()) return it->second;
    IconSet set;
    std::ifstream in(emojiSetPath(npmDir));
    if (in) {
        nlohmann::json j = nlohmann::json::parse(in);
        set.icons = j.value("icons", nlohmann::json::object());
        set.aliases = j.value("aliases", nlohmann::json::object());
        set.width = j.value("width", 16.0);
        set.height = j.value("height", 16.0);
    }
    return gSets.emplace(npmDir, std::move(set)).first->second;
}

// Default stream formatting drops trailing zeros, so 90.0 becomes "90".
std::string num(double v) {
    std::ostringstream ss;
    ss << v;
    return ss.str();
}

// Resolves aliases into the icon's data plus the transformations collected on the way.
bool resolve(const IconSet& set, const std::string& name, nlohmann::json& icon, bool& hFlip,
             bool& vFlip, int& rotate) {
    std::string current = name;
    for (int depth = 0; depth < 8; ++depth) {
        if (set.icons.contains(current)) {
            icon = set.icons[current];
            // Exclusive or makes two flips cancel out: a flipped alias of a flipped icon is drawn
            // unflipped.
            hFlip ^= icon.value("hFlip", false);
            vFlip ^= icon.value("vFlip", false);
            rotate += icon.value("rotate", 0);
            return true;
        }
        if (!set.aliases.contains(current)) return false;
        const auto& alias = set.aliases[current];
        hFlip ^= alias.value("hFlip", false);
        vFlip ^= alias.value("vFlip", false);
        rotate += alias.value("rotate", 0);
        current = alias.value("parent", std::string());
    }
    // Reached after eight names without an icon, which also ends a cycle of aliases.
    return false;
}

}  // namespace

std::string emojiSetPath(const std::string& npmDir) {
    return npmDir + "/node_modules/@iconify-json/fluent-emoji-flat/icons.json";
}

std::string emojiSvg(const std::string& npmDir, const std::string& name) {
    std::lock_guard<std::mutex> lock(gMutex);
    IconSet& set = loadSet(npmDir);
    auto cached = set.documents.find(name);
    if (cached != set.documents.end()) return cached->second;

    nlohmann::json icon;
    bool hFlip = false, vFlip = false;
    int rotate = 0;
    if (!resolve(set, name, icon, hFlip, vFlip, rotate)) return "";
    const double left = icon.value("left", 0.0);
    const double top = icon.value("top", 0.0);
    const double w = icon.value("width", set.width);
    const double h = icon.value("height", set.height);
    std::string body = icon.value("body", std::string());

    // Flips and quarter turns as the icon format defines them, applied around the view box.
    std::string transform;
    // Mirrors x within the view box: with left 2 and width 16 the shift is 20, so 2 maps to 18 and
    // 18 to 2.
    if (hFlip) transform += "translate(" + num(2 * left + w) + " 0) scale(-1 1) ";
    if (vFlip) transform += "translate(0 " + num(2 * top + h) + ") scale(1 -1) ";
    // Brings the sum into 0 to 3, negative turns included: -1 becomes 3 and 5 becomes 1.
    rotate = ((rotate % 4) + 4) % 4;
    double vw = w, vh = h;
    if (rotate != 0) {
        const double cx = left + w / 2, cy = top + h / 2;
        // SVG applies the rightmost transformation first, so putting the rotation in front turns
        // the picture after it was flipped.
        transform = "rotate(" + num(90.0 * rotate) + " " + num(cx) + " " + num(cy) + ") " + transform;
        if (rotate % 2 == 1) {
            // The view box turns with the picture.
            const double shift = (w - h) / 2;
            // Moves the turned picture back to the old top left corner. A 20 by 10 icon at 0,0
            // turned about 10,5 covers x 5 to 15 and y -5 to 15; the shift of 5 brings it to 0 to
            // 10 and 0 to 20.
            transform = "translate(" + num(-shift) + " " + num(shift) + ") " + transform;
            vw = h;
            vh = w;
        }
    }
    if (!transform.empty()) body = "<g transform=\"" + transform + "\">" + body + "</g>";

    std::string doc = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" + num(vw) +
                      "\" height=\"" + num(vh) + "\" viewBox=\"" + num(left) + " " + num(top) +
                      " " + num(vw) + " " + num(vh) + "\">" + body + "</svg>";
    set.documents.emplace(name, doc);
    return doc;
}

}  // namespace assetgen

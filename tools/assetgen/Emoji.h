#pragma once
// The Fluent Emoji Flat icon set (Iconify JSON) as standalone SVG documents.

#include <string>

namespace assetgen {

// The SVG document of the named icon (aliases followed), or "" when the set has no such icon.
// The set is read once from <npmDir>/node_modules/@iconify-json/fluent-emoji-flat/icons.json.
std::string emojiSvg(const std::string& npmDir, const std::string& icon);
std::string emojiSetPath(const std::string& npmDir);

}  // namespace assetgen

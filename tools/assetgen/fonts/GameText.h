#pragma once
// The characters the game can show, found in its own sources so that a new text anywhere needs no
// list kept by hand: every text of the string table source (assets/strings/), every string literal
// of the game's code (Classes/), the printable ASCII characters, and the spaces and replacement
// character the text engine itself draws.

#include <set>
#include <string>
#include <vector>

namespace assetgen {

class Context;

// The files whose characters count, sorted (their contents decide the subset fonts).
std::vector<std::string> gameTextFiles(Context& ctx);
// Every character of those files' texts, and the fixed ones.
std::set<char32_t> gameCharacters(Context& ctx);
// The characters as text (part of the subset fonts' cache key).
std::string characterStamp(Context& ctx);

}  // namespace assetgen

#pragma once
// Pieces of the property-list files the generator writes.

#include <string>

namespace assetgen {

// The opening of a property list whose top element is a dictionary, and its closing.
inline constexpr const char* kPlistHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";
inline constexpr const char* kPlistTail = "</dict>\n</plist>\n";

// Escapes text for a plist <key> or <string> element.
inline std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out.push_back(c);
    }
    return out;
}

}  // namespace assetgen

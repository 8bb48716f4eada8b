/*
 * Reads single values from a JSON object and returns the caller's default when the key is missing
 * or holds another type, so a wrong entry does not throw.
 */
#pragma once
// Typed reads of a recipe's manifest parameters with defaults.

#include <nlohmann/json.hpp>

#include <string>

namespace assetgen::draw {

inline std::string pstr(const nlohmann::json& p, const char* key, const std::string& def = {}) {
    auto it = p.find(key);
    return (it != p.end() && it->is_string()) ? it->get<std::string>() : def;
}

inline double pnum(const nlohmann::json& p, const char* key, double def = 0) {
    auto it = p.find(key);
    return (it != p.end() && it->is_number()) ? it->get<double>() : def;
}

inline int pint(const nlohmann::json& p, const char* key, int def = 0) {
    auto it = p.find(key);
    // Going through double cuts fractions towards zero: 2.9 gives 2. The value must fit an int.
    return (it != p.end() && it->is_number()) ? static_cast<int>(it->get<double>()) : def;
}

inline bool pbool(const nlohmann::json& p, const char* key, bool def = false) {
    auto it = p.find(key);
    return (it != p.end() && it->is_boolean()) ? it->get<bool>() : def;
}

}  // namespace assetgen::draw

// Feeds arbitrary bytes to the plist reader and walks whatever tree comes back.

#include <cstddef>
#include <cstdint>

#include "engine/particles/PlistReader.h"

namespace {

size_t walk(const engine::PlistValue& v, int depth) {
    size_t n = 1;
    // Bounds the recursion, so a deeply nested tree cannot exhaust the stack here.
    if (depth > 200) return n;
    for (const auto& [key, child] : v.dict()) n += key.size() + walk(child, depth + 1);
    for (const auto& child : v.array()) n += walk(child, depth + 1);
    // Each accessor is called whatever kind the value has; the sum just gives the results a use.
    n += v.asString().size() + v.data().size() + size_t(v.asInt(0) & 1) + size_t(v.asBool());
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto value = engine::PlistReader::parse(reinterpret_cast<const char*>(data), size, &error);
    if (value) {
        walk(*value, 0);
        (void)(*value)["maxParticles"].asFloat();
        (void)(*value)[size_t(0)].asString();
    }
    // Runs on the raw bytes even when parsing failed, so the decoder needs no valid plist around
    // its input.
    engine::decodeBase64(reinterpret_cast<const char*>(data), size);
    return 0;
}

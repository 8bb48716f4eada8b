#include "engine/particles/ParticleFiles.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

struct CachedFile {
    std::vector<uint8_t> bytes;  // what was parsed
    ParticleFile parsed;
};

// Game thread only, like the texture cache.
std::unordered_map<std::string, CachedFile>& cachedFiles() {
    static std::unordered_map<std::string, CachedFile> files;
    return files;
}

// Forgets a file and the picture decoded from its older bytes.
void forget(const std::string& plistFile) {
    cachedFiles().erase(plistFile);
    TextureCache::instance().removeTextureForKey(embeddedTextureKey(plistFile));
}

}  // namespace

std::string embeddedTextureKey(const std::string& plistFile) { return plistFile + " (textureImageData)"; }

const ParticleFile* readParticleFile(const std::string& plistFile) {
    FileUtils& files = FileUtils::instance();
    auto bytes = files.getFileData(plistFile);
    if (!bytes) {
        forget(plistFile);
        log("plist %s: file not found", plistFile.c_str());
        trace::missing(plistFile);
        return nullptr;
    }
    // The bytes, not the file's time, tell a rewritten file: a file rewritten within the clock's
    // tick at the same size keeps its time.
    auto& cache = cachedFiles();
    if (auto it = cache.find(plistFile); it != cache.end() && it->second.bytes == *bytes) return &it->second.parsed;
    forget(plistFile);
    auto root = PlistReader::parseFile(plistFile, *bytes);  // logs its own failure
    if (!root) return nullptr;
    if (!root->isDict()) {
        log("particle %s: not a dictionary", plistFile.c_str());
        trace::missing(plistFile);
        return nullptr;
    }
    CachedFile& entry = cache[plistFile];
    entry.bytes = std::move(*bytes);
    entry.parsed = {std::move(*root), FileUtils::directoryOf(files.fullPathForFilename(plistFile))};
    return &entry.parsed;
}

}  // namespace engine

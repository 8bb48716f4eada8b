#pragma once
// The per-asset cache kept in the output folder: for each asset the key its outputs were made
// from and the names of those outputs.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct CacheEntry {
    std::string key;
    std::vector<std::string> outputs;
};

class Cache {
public:
    static constexpr const char* kFileName = ".assetgen-cache.json";

    void load(const std::string& outDir);
    // Written atomically.
    void save(const std::string& outDir) const;

    const CacheEntry* find(const std::string& name) const;
    void put(const std::string& name, CacheEntry entry);
    void erase(const std::string& name);
    const std::map<std::string, CacheEntry>& entries() const { return entries_; }

private:
    std::map<std::string, CacheEntry> entries_;
};

// A 128-bit content hash as 32 hex digits (two independent 64-bit FNV-1a streams).
class Hasher {
public:
    void add(std::string_view bytes);
    void addFile(const std::string& path);  // contents, or a marker when the file is absent
    std::string hex() const;

private:
    std::uint64_t a_ = 0xcbf29ce484222325ull;
    std::uint64_t b_ = 0x84222325cbf29ce4ull;
};

std::string hashFile(const std::string& path);

// Writes bytes to a temporary file beside `path` and renames it over `path`.
void writeFileAtomic(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

}  // namespace assetgen

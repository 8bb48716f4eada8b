/*
 * Fingerprints bytes and files, replaces files by way of a rename, and keeps a JSON record of
 * which key produced which output names. A run loads the record first, compares fresh keys with it
 * through find, changes it with put and erase, and saves it last. The map in memory has no lock,
 * so threads that share one Cache must guard it themselves.
 */
#include "Cache.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <filesystem>
#include <nlohmann/json.hpp>

namespace assetgen {

namespace fs = std::filesystem;

void Hasher::add(std::string_view bytes) {
    for (unsigned char c : bytes) {
        a_ = (a_ ^ c) * 0x100000001b3ull;
        b_ = (b_ ^ static_cast<unsigned char>(c ^ 0x5a)) * 0x100000001b3ull;
    }
    // Length separator so that ("ab","c") and ("a","bc") differ.
    std::uint64_t n = bytes.size();
    // The length goes in as eight bytes, lowest first, whatever the machine's byte order: 258
    // bytes add 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) {
        unsigned char c = static_cast<unsigned char>(n >> (8 * i));
        a_ = (a_ ^ c) * 0x100000001b3ull;
        b_ = (b_ ^ c) * 0x100000001b3ull;
    }
}

void Hasher::addFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The marker keeps an absent file apart from an empty one, so creating or deleting an
        // input changes the key.
        add("<absent>");
        add(path);
        return;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    add(ss.str());
}

std::string Hasher::hex() const {
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a_),
                  static_cast<unsigned long long>(b_));
    return buf;
}

std::string hashFile(const std::string& path) {
    Hasher h;
    h.addFile(path);
    return h.hex();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFileAtomic(const std::string& path, const std::string& bytes) {
    fs::path target(path);
    std::ostringstream tmpName;
    // The thread id keeps two threads of one process from sharing a temporary file.
    tmpName << "." << target.filename().string() << ".tmp-" << std::this_thread::get_id();
    fs::path tmp = target.parent_path() / tmpName.str();
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A buffered write may fail only when flushed, so the stream is checked again before the
        // rename replaces the old file.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw std::runtime_error("cannot rename into " + path);
    }
}

void Cache::load(const std::string& outDir) {
    entries_.clear();
    fs::path file = fs::path(outDir) / kFileName;
    std::ifstream in(file);
    if (!in) return;
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        // Another version number leaves the cache empty, just as a missing file does, and the
        // assets are then made again.
        if (j.value("version", 0) != 1) return;
        for (auto& [name, e] : j.at("assets").items()) {
            CacheEntry entry;
            entry.key = e.at("key").get<std::string>();
            entry.outputs = e.at("outputs").get<std::vector<std::string>>();
            entries_[name] = std::move(entry);
        }
    } catch (const std::exception&) {
        // A damaged cache only costs a full rebuild.
        entries_.clear();
    }
}

void Cache::save(const std::string& outDir) const {
    nlohmann::json assets = nlohmann::json::object();
    for (const auto& [name, e] : entries_) {
        assets[name] = {{"key", e.key}, {"outputs", e.outputs}};
    }
    nlohmann::json j = {{"version", 1}, {"assets", assets}};
    writeFileAtomic((fs::path(outDir) / kFileName).string(), j.dump(1) + "\n");
}

const CacheEntry* Cache::find(const std::string& name) const {
    auto it = entries_.find(name);
    // The pointer refers to the stored entry: a later put under this name overwrites what it
    // shows, and erase leaves it dangling.
    return it == entries_.end() ? nullptr : &it->second;
}

void Cache::put(const std::string& name, CacheEntry entry) { entries_[name] = std::move(entry); }

void Cache::erase(const std::string& name) { entries_.erase(name); }

}  // namespace assetgen

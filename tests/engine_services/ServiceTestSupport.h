#pragma once
// Shared pieces of the service tests: a scratch folder, captured trace events and log lines.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/AssetSource.h"

namespace servicetest {

// A fresh folder under the system temp folder, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pavolune-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = mkdtemp(buffer.data());
        if (made) path_ = made;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Assets held in memory under a root no disk has, as a packaged app's are; counts its reads.
class MemoryAssets : public engine::AssetSource {
public:
    explicit MemoryAssets(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    const std::string& root() const override { return root_; }
    bool exists(const std::string& name) const override { return files_.count(name) != 0; }
    std::optional<std::vector<uint8_t>> read(const std::string& name) const override {
        std::lock_guard<std::mutex> lock(mutex_);
        ++reads_[name];
        auto it = files_.find(name);
        if (it == files_.end()) return std::nullopt;
        return std::vector<uint8_t>(it->second.begin(), it->second.end());
    }
    std::optional<std::string> version(const std::string& name) const override {
        if (!exists(name)) return std::nullopt;
        return "packaged " + name;
    }
    int reads(const std::string& name) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = reads_.find(name);
        return it == reads_.end() ? 0 : it->second;
    }

private:
    std::string root_ = "/packaged-assets/";
    std::map<std::string, std::string> files_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, int> reads_;
};

// The bytes of a file (empty when it cannot be read).
inline std::string fileBytes(const std::string& path) {
    auto data = engine::disk::read(path);
    return data ? std::string(data->begin(), data->end()) : std::string();
}

// Captures the trace in memory and the log lines, for one test.
class Capture {
public:
    Capture() {
        engine::trace::clearCaptured();
        engine::trace::setCapture(true);
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~Capture() {
        engine::setLogSink(nullptr);
        engine::trace::setCapture(false);
        engine::trace::clearCaptured();
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    size_t linesContaining(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : lines_) n += l.find(text) != std::string::npos;
        return n;
    }
    // The captured events with this "ev".
    std::vector<nlohmann::json> events(const std::string& ev) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : engine::trace::captured()) {
            if (e.value("ev", "") == ev) out.push_back(e);
        }
        return out;
    }
    void clear() {
        lines_.clear();
        engine::trace::clearCaptured();
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace servicetest

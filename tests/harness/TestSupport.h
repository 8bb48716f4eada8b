#pragma once
// Helpers shared by the player's tests: scratch folders, trace queries, a small WAV writer.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace harness_test {

// A fresh empty folder under the build tree, removed by its destructor.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// True when some event has every field of `pattern` with the same value.
bool hasEvent(const std::vector<nlohmann::json>& events, const nlohmann::json& pattern);
size_t countEvents(const std::vector<nlohmann::json>& events, const nlohmann::json& pattern);
// The events of a JSON Lines file.
std::vector<nlohmann::json> readTrace(const std::string& path);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// A short 16-bit mono PCM WAV tone.
void writeTone(const std::string& path, double seconds, double hertz);

}  // namespace harness_test

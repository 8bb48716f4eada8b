/*
 * Gives the tests folders of their own, whole-file reading and writing, queries over trace events
 * and a generated sound. A trace goes from disk through readFile and readTrace into a list of JSON
 * events, which countEvents and hasEvent then match against a pattern. The file helpers report no
 * failure: a file that cannot be opened reads as empty text, and so as a trace without events.
 */
#include "TestSupport.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace harness_test {

ScratchDir::ScratchDir(const std::string& tag) {
    // Tells apart folders with the same tag in one process; the process id does so between
    // processes.
    static std::atomic<int> counter{0};
    std::filesystem::path base = std::filesystem::path(PAVOLUNE_BINARY_DIR) / "test-scratch";
    path_ = (base / (tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++))).string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool hasEvent(const std::vector<nlohmann::json>& events, const nlohmann::json& pattern) {
    return countEvents(events, pattern) > 0;
}

size_t countEvents(const std::vector<nlohmann::json>& events, const nlohmann::json& pattern) {
    size_t n = 0;
    for (const auto& e : events) {
        bool all = true;
        // Fields missing from the pattern are ignored, so an empty pattern matches every event.
        for (auto it = pattern.begin(); it != pattern.end() && all; ++it) {
            auto f = e.find(it.key());
            all = f != e.end() && *f == it.value();
        }
        if (all) ++n;
    }
    return n;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<nlohmann::json> readTrace(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // Throws on a malformed line, which fails the test instead of hiding a broken trace.
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

void writeTone(const std::string& path, double seconds, double hertz) {
    const uint32_t rate = 22050;
    // Half a second gives 11025 frames, which is 22050 bytes of samples.
    const uint32_t frames = uint32_t(seconds * rate);
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        // Falls in a straight line from 1 towards 0, so the tone ends without a click.
        double fade = 1.0 - double(i) / frames;
        auto s = int16_t(std::lround(12000 * fade * std::sin(2 * M_PI * hertz * i / rate)));
        data.push_back(char(s & 0xff));
        data.push_back(char((s >> 8) & 0xff));
    }
    auto u32 = [](uint32_t v) {
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    // The 36 is what follows the size field before the samples: 4 bytes of "WAVE", 24 of format
    // chunk and 8 of data chunk header.
    std::string wav = "RIFF" + u32(36 + uint32_t(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) +
                      u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" +
                      u32(uint32_t(data.size())) + data;
    writeFile(path, wav);
}

}  // namespace harness_test
